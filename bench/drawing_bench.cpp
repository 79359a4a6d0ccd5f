// The cost of drawing in the editor: one pencil segment applied to the room picture at
// 1x, its step recorded in the history and the live room's picture brought up to date
// (the repaint itself follows at the next paint). Runs the editor's own window, slot view
// and live room under Qt's offscreen platform, with Qt's test-mode folders for the
// settings and the recovery files.
#include "core/preview/roomcomposition.h"
#include "core/slots/catalogue.h"
#include "ui/app/startup.h"
#include "ui/document/roomdocument.h"
#include "ui/preview/previewcommands.h"
#include "ui/preview/tliveroom.h"
#include "ui/shell/qtdesktop.h"
#include "ui/shell/settingsstore.h"
#include "ui/shell/tmainform.h"
#include "ui/slotview/slotcanvas.h"
#include "ui/slotview/slottools.h"
#include "ui/slotview/tslotview.h"

#include <QAction>
#include <QApplication>
#include <QStandardPaths>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace tessaly;

// The points a stroke goes through: back and forth over a 40 x 40 area, so that the
// gesture's step keeps a bounded rectangle however long the benchmark runs.
QPoint StrokePoint(int step) {
    const int x = 20 + step % 40;
    const int y = 20 + (step / 40 % 2 == 0 ? step % 37 : 36 - step % 37);
    return {x, y};
}

// Arg 0: the part alone; 1: with "Paint the mask too".
void BM_PencilSegmentWithLiveRoom(benchmark::State& state) {
    QtDesktop desktop;
    SettingsStore settings;
    const std::unique_ptr<TMainForm> form =
        CreateMainForm(desktop, settings, QCoreApplication::applicationFilePath());
    if (!form) {
        state.SkipWithError("the main window cannot be made");
        return;
    }
    form->show();
    QAction* liveRoom = form->Item(Command::ShowLiveRoom);
    if (!liveRoom->isChecked()) {
        liveRoom->trigger();
    }
    auto* view = new TSlotView(*form, Slot::Room);
    view->show();
    view->Tools->SetTool(DrawTool::Pencil);
    view->Tools->SetMaskToo(state.range(0) == 1);
    QApplication::processEvents();
    emit view->Canvas->Pressed(StrokePoint(0), Qt::LeftButton);
    int step = 1;
    for (auto _ : state) {
        emit view->Canvas->Dragged(StrokePoint(step++));
    }
    emit view->Canvas->Released(StrokePoint(step));
    // The figure counts only if the strokes were drawn, as one step, and followed.
    const auto* room = form->findChild<TLiveRoom*>();
    SlotPicture composed = BlankPreview();
    RoomSlots pictures = form->Room();
    ComposeRoom(composed, pictures, room->ChosenState());
    if (form->Document->History().count() != 1 || !room->isVisible() ||
        room->PreviewPicture() != composed) {
        state.SkipWithError("the stroke was not one step, or the live room did not follow it");
    }
}
BENCHMARK(BM_PencilSegmentWithLiveRoom)->Arg(0)->Arg(1);

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
