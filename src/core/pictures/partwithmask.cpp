#include "core/pictures/partwithmask.h"
