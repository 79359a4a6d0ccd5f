#include "core/slots/drawing.h"
