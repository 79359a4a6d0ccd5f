#pragma once

#include "core/package/roompackage.h"

#include <functional>
#include <string>
#include <vector>

namespace tessaly {

// A room as a folder of files: NN-ComponentName.bmp for each of the forty slots (written
// as "Save to bitmapfile" writes them) and name.txt, comment.txt and copyright.txt with
// the texts' bytes.

// The slot's file name inside the folder, "NN-ComponentName.bmp".
std::string SlotFileName(PartSlot slot);
// A picture slot's part with its mask as one PNG with transparency,
// "NN-ComponentName.png" beside the part's BMP.
std::string SlotPngFileName(PartSlot pictureSlot);
// The three texts' file names, in the order name, comment, copyright.
inline constexpr const char* RoomTextFileNames[3] = {"name.txt", "comment.txt", "copyright.txt"};
// A text file longer than this is refused.
inline constexpr std::size_t MaxRoomTextFileBytes = 1024;

// Runs the action that reads or writes one file (or, for the whole folder, the folder),
// so that the caller can say which file an error belongs to. The plain step just runs it.
using RoomFolderStep =
    std::function<void(const std::string& path, const std::function<void()>& action)>;
void PlainRoomFolderStep(const std::string& path, const std::function<void()>& action);

// Writes the folder's files all together or not at all (see OutputSet), the folder and
// any missing folder above it made; files already there are replaced. The pictures are
// released as they are written. With pngs, each picture slot's part with its mask is
// written as one PNG with transparency too (SlotPngFileName, PartWithMaskPicture). Throws
// PlatformError; one step covers the whole folder.
void WriteRoomFolder(const std::string& folder, RoomPackage room,
                     const RoomFolderStep& step = PlainRoomFolderStep, bool pngs = false);

// Reads the folder's files: every one must be there, each picture a BMP file of 1 or 8
// bits per pixel, uncompressed (ReadBmpFile), all of them within a package's pixel limit,
// each text within MaxRoomTextFileBytes. Throws PlatformError on the first file refused,
// one step for each file and one for the folder's pixel limit.
RoomPackage ReadRoomFolder(const std::string& folder,
                           const RoomFolderStep& step = PlainRoomFolderStep);

// Where the folder holds a picture slot's PNG, takes it in place of the part and its mask
// read from their BMPs (TakeIntoOwnTables: their tables, depths and carried values kept):
// the PNG wins where the two disagree. Returns the picture slots whose part or mask then
// differ from their BMPs, in slot order. A PNG that cannot be read, or pictures beyond a
// package's pixel limit, throw PlatformError; one step for each PNG and one for the limit.
std::vector<PartSlot> TakeRoomFolderPngs(const std::string& folder, RoomPackage& room,
                                         const RoomFolderStep& step = PlainRoomFolderStep);

} // namespace tessaly
