#pragma once

#include "core/preview/roomcomposition.h"

#include <QImage>

namespace tessaly {
class Desktop;
class TMainForm;
} // namespace tessaly

namespace tessaly::pictures {

// The main window as it is shown, with each slot's number over its picture.
QImage NumberedMainWindow(TMainForm& form);
// The main window as it is shown.
QImage MainWindow(TMainForm& form);
// The preview window (File > Check) of the main window's room, showing the state.
QImage PreviewWindow(TMainForm& form, Desktop& desktop, const PreviewState& state);

} // namespace tessaly::pictures
