#include "core/package/roomfolder.h"

#include "core/base/outputset.h"
#include "core/base/paths.h"
#include "core/base/platformerror.h"
#include "core/base/wholefile.h"
#include "core/bitmap/bmpcodec.h"

#include <cstdio>

namespace tessaly {
namespace {

std::string& TextOf(RoomTexts& texts, int field) {
    std::string* fields[3] = {&texts.name, &texts.comment, &texts.copyright};
    return *fields[field];
}

} // namespace

std::string SlotFileName(PartSlot slot) {
    char number[4];
    std::snprintf(number, sizeof number, "%02d", slot);
    return std::string(number) + "-" + std::string(SlotCatalogue(slot).component) + ".bmp";
}

void PlainRoomFolderStep(const std::string&, const std::function<void()>& action) {
    action();
}

void WriteRoomFolder(const std::string& folder, RoomPackage room, const RoomFolderStep& step) {
    step(folder, [&] {
        OutputSet output;
        output.CreateFolder(folder);
        for (PartSlot slot = 0; slot < SlotCount; ++slot) {
            output.Add(JoinPath(folder, SlotFileName(slot)), EncodeBmp(room.pictures[slot]));
            room.pictures[slot] = {};
        }
        for (int field = 0; field < 3; ++field) {
            const std::string& text = TextOf(room.texts, field);
            output.Add(JoinPath(folder, RoomTextFileNames[field]), Bytes(text.begin(), text.end()));
        }
        output.Commit();
    });
}

RoomPackage ReadRoomFolder(const std::string& folder, const RoomFolderStep& step) {
    RoomPackage room;
    std::int64_t pixels = 0;
    for (PartSlot slot = 0; slot < SlotCount; ++slot) {
        const std::string path = JoinPath(folder, SlotFileName(slot));
        step(path, [&] { room.pictures[slot] = ReadBmpFile(path); });
        pixels += std::int64_t{room.pictures[slot].width} * room.pictures[slot].height;
        step(folder, [&] {
            if (pixels > MaxPackagePixels) {
                throw PlatformError(PackagePixelsProblem(pixels));
            }
        });
    }
    for (int field = 0; field < 3; ++field) {
        const std::string path = JoinPath(folder, RoomTextFileNames[field]);
        step(path, [&] {
            const Bytes text = ReadWholeFile(path, MaxRoomTextFileBytes);
            TextOf(room.texts, field).assign(text.begin(), text.end());
        });
    }
    return room;
}

} // namespace tessaly
