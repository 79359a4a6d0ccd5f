/*
 * Moves a RoomPackage to and from a folder that holds one BMP per slot, three text files and,
 * optionally, one PNG per picture slot. WriteRoomFolder gathers every file into an OutputSet and
 * commits them together, then removes leftover PNGs when it wrote none. ReadRoomFolder reads each
 * slot's BMP in turn, checking the running pixel total after each one, and then reads the texts.
 * TakeRoomFolderPngs runs afterwards on the room that was read and replaces a part and its mask
 * wherever a PNG is present. Every file access runs inside the caller's step, so an error can be
 * tied to its path.
 */
#include "core/package/roomfolder.h"

#include "core/base/outputset.h"
#include "core/base/paths.h"
#include "core/base/platformerror.h"
#include "core/base/wholefile.h"
#include "core/bitmap/bmpcodec.h"
#include "core/pictures/partwithmask.h"
#include "core/pictures/picturereaders.h"

#include <cerrno>
#include <cstdio>
#include <optional>

namespace tessaly {
namespace {

std::string& TextOf(RoomTexts& texts, int field) {
    std::string* fields[3] = {&texts.name, &texts.comment, &texts.copyright};
    return *fields[field];
}

// The slot number is zero-padded to two digits, so slot 5 gives "05-" followed by its catalogue
// component. The four-byte buffer holds up to three digits plus the terminator.
std::string SlotFileStem(PartSlot slot) {
    char number[4];
    std::snprintf(number, sizeof number, "%02d", slot);
    return std::string(number) + "-" + std::string(SlotCatalogue(slot).component);
}

// Sums width times height over the first `slots` pictures in 64 bits, so no product overflows.
// Because ReadRoomFolder passes a growing count, the limit trips at the first picture that crosses
// it, before the next file is read.
void CheckPackagePixels(const RoomPackage& room, int slots) {
    std::int64_t pixels = 0;
    for (PartSlot slot = 0; slot < slots; ++slot) {
        pixels += std::int64_t{room.pictures[slot].width} * room.pictures[slot].height;
    }
    if (pixels > MaxPackagePixels) {
        throw PlatformError(PackagePixelsProblem(pixels));
    }
}

// The file's bytes, none when there is no such file.
std::optional<Bytes> ReadIfThere(const std::string& path) {
    // Only a FileOpenError whose reason is ENOENT counts as an absent file. Other open errors, and
    // every other exception, propagate unchanged.
    try {
        return ReadWholeFile(path);
    } catch (const FileOpenError& error) {
        if (error.Reason() == ENOENT) {
            return std::nullopt;
        }
        throw;
    }
}

} // namespace

std::string SlotFileName(PartSlot slot) {
    return SlotFileStem(slot) + ".bmp";
}

std::string SlotPngFileName(PartSlot pictureSlot) {
    return SlotFileStem(pictureSlot) + ".png";
}

// The default step ignores the path and adds no wrapping, so errors reach the caller as thrown.
void PlainRoomFolderStep(const std::string&, const std::function<void()>& action) {
    action();
}

namespace {

// The parts' PNG pictures an earlier export left: read back, they would win over the BMP
// files just written.
void RemoveStalePngs(const std::string& folder) {
    // Every picture slot's PNG is removed. A file that is already missing (ENOENT) is accepted;
    // any other removal failure throws FileCreateError with the path.
    for (PartSlot slot = 0; slot < PictureSlotCount; ++slot) {
        const std::string path = JoinPath(folder, SlotPngFileName(slot));
        if (std::remove(path.c_str()) != 0 && errno != ENOENT) {
            throw FileCreateError(path, errno);
        }
    }
}

} // namespace

void WriteRoomFolder(const std::string& folder, RoomPackage room, const RoomFolderStep& step,
                     bool pngs) {
    // The whole write is a single step reported against the folder.
    step(folder, [&] {
        OutputSet output;
        output.CreateFolder(folder);
        // The PNGs are added before the BMP loop because that loop clears each picture once it is
        // encoded, and each PNG needs both the part and its MaskOf(slot) picture.
        for (PartSlot slot = 0; pngs && slot < PictureSlotCount; ++slot) {
            output.Add(JoinPath(folder, SlotPngFileName(slot)),
                       EncodePngWithAlpha(
                           PartWithMaskPicture(room.pictures[slot], room.pictures[MaskOf(slot)])));
        }
        for (PartSlot slot = 0; slot < SlotCount; ++slot) {
            output.Add(JoinPath(folder, SlotFileName(slot)), EncodeBmp(room.pictures[slot]));
            // Frees the picture's memory as soon as its encoded bytes are held in the output set.
            room.pictures[slot] = {};
        }
        for (int field = 0; field < 3; ++field) {
            const std::string& text = TextOf(room.texts, field);
            output.Add(JoinPath(folder, RoomTextFileNames[field]), Bytes(text.begin(), text.end()));
        }
        // Stale-PNG removal runs only after a successful commit, so a failed write leaves the
        // earlier PNGs in place.
        output.Commit();
        if (!pngs) {
            RemoveStalePngs(folder);
        }
    });
}

RoomPackage ReadRoomFolder(const std::string& folder, const RoomFolderStep& step) {
    RoomPackage room;
    for (PartSlot slot = 0; slot < SlotCount; ++slot) {
        const std::string path = JoinPath(folder, SlotFileName(slot));
        // The pixel check uses slot + 1 pictures: after slot 0 only picture 0 is counted, and
        // after the last slot all of them are.
        step(path, [&] { room.pictures[slot] = ReadBmpFile(path); });
        step(folder, [&] { CheckPackagePixels(room, slot + 1); });
    }
    for (int field = 0; field < 3; ++field) {
        const std::string path = JoinPath(folder, RoomTextFileNames[field]);
        step(path, [&] {
            const Bytes text = ReadWholeFile(path, MaxRoomTextFileBytes);
            // The file's bytes are copied into the field verbatim, with no conversion.
            TextOf(room.texts, field).assign(text.begin(), text.end());
        });
    }
    return room;
}

std::vector<PartSlot> TakeRoomFolderPngs(const std::string& folder, RoomPackage& room,
                                         const RoomFolderStep& step) {
    std::vector<PartSlot> changed;
    for (PartSlot slot = 0; slot < PictureSlotCount; ++slot) {
        const std::string path = JoinPath(folder, SlotPngFileName(slot));
        SlotPicture& part = room.pictures[slot];
        SlotPicture& mask = room.pictures[MaskOf(slot)];
        step(path, [&] {
            // With no PNG, the part and mask stay as their BMPs gave them, and the slot is not
            // listed.
            const std::optional<Bytes> png = ReadIfThere(path);
            if (!png) {
                return;
            }
            PartAndMask taken = TakeIntoOwnTables(DecodePng(*png), part, mask);
            // The comparison runs before the move, against the pictures the BMPs produced.
            if (taken.part != part || taken.mask != mask) {
                changed.push_back(slot);
            }
            part = std::move(taken.part);
            mask = std::move(taken.mask);
        });
        // Checks all SlotCount pictures because the PNG may have enlarged any part or mask. The
        // check runs after every PNG step, including steps that found no file.
        step(folder, [&] { CheckPackagePixels(room, SlotCount); });
    }
    return changed;
}

} // namespace tessaly
