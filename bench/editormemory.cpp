// The editor's peak memory with a package open, its history at its bound and the
// largest conversion done: the figure docs/robustness.md promises.
//   tessaly_editormemory PROGRAM PACKAGE PICTURE
// PROGRAM is the editor beside its data files, PACKAGE the room opened, PICTURE the file
// converted for the room slot. Prints the peak resident size after each stage. Run it
// with QT_QPA_PLATFORM=offscreen and a private HOME (it writes the editor's settings).
#include "core/base/wholefile.h"
#include "core/pictures/paletteconversion.h"
#include "ui/app/startup.h"
#include "ui/document/roomdocument.h"
#include "ui/pictures/imageconversion.h"
#include "ui/shell/qtdesktop.h"
#include "ui/shell/settingsstore.h"
#include "ui/shell/tmainform.h"

#include <QApplication>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

// VmHWM of /proc/self/status: the most memory the process has held.
std::string PeakResident() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return line.substr(6);
        }
    }
    return "?";
}

void Report(const char* stage) {
    std::printf("%-40s %s\n", stage, PeakResident().c_str());
}

// Changes every pixel of the room picture, as one step each, until the history holds as
// many bytes as its bound allows.
void FillHistory(tessaly::TMainForm& form) {
    using namespace tessaly;
    for (int step = 0; step < 64; ++step) {
        SlotPicture picture = form.Document->Picture(Slot::Room);
        for (std::uint8_t& pixel : picture.pixels) {
            pixel = static_cast<std::uint8_t>(pixel + 1);
        }
        form.Document->ChangePicture(Slot::Room, std::move(picture), QStringLiteral("Fill"));
    }
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: tessaly_editormemory PROGRAM PACKAGE PICTURE\n");
        return 2;
    }
    using namespace tessaly;
    QApplication application(argc, argv);
    QtDesktop desktop;
    SettingsStore settings;
    Report("started");
    const std::unique_ptr<TMainForm> form =
        CreateMainForm(desktop, settings, QString::fromLocal8Bit(argv[1]));
    if (!form) {
        return 1;
    }
    form->show();
    QApplication::processEvents();
    Report("window shown");
    form->ReadRoomPackage(argv[2]);
    QApplication::processEvents();
    Report("package open");
    FillHistory(*form);
    QApplication::processEvents();
    Report("history full");
    const ConversionTarget target{Slot::Room, &form->SlotPictureOf(Slot::Room)};
    const ConvertedPicture converted = ConvertImageFileForSlot(ReadWholeFile(argv[3]), target);
    Report("largest conversion");
    return converted.picture.width > 0 ? 0 : 1;
}
