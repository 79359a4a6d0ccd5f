/*
 * Passes bitmaps through a scratch file in either direction: write the bytes with
 * WriteScratchFile, read them back, compare them, then decode or return them. The RemoveFileOnExit
 * guard lives for the function's scope, so the file is removed on return and when an exception
 * leaves.
 */
#include "core/package/scratchpassage.h"

#include "core/base/platformerror.h"
#include "core/base/wholefile.h"
#include "core/bitmap/bmpcodec.h"
#include "core/package/roompackage.h"

#include <algorithm>

namespace tessaly {
namespace {

Bytes ReadBack(const std::string& scratch, std::span<const std::uint8_t> written) {
    Bytes read = ReadWholeFile(scratch, MaxBmpFileBytes);
    // Any difference in length or in any byte throws.
    if (!std::equal(read.begin(), read.end(), written.begin(), written.end())) {
        throw PlatformError("The scratch file " + scratch +
                            " did not give back the bytes written to it");
    }
    return read;
}

} // namespace

SlotPicture LoadThroughScratch(std::span<const std::uint8_t> bitmap, const std::string& scratch) {
    const RemoveFileOnExit file = WriteScratchFile(scratch, Bytes(bitmap.begin(), bitmap.end()));
    return DecodeBmp(ReadBack(scratch, bitmap));
}

Bytes EncodeThroughScratch(const SlotPicture& picture, const std::string& scratch) {
    const Bytes bitmap = EncodeBmp(PictureForPackage(picture));
    const RemoveFileOnExit file = WriteScratchFile(scratch, bitmap);
    try {
        return ReadBack(scratch, bitmap);
    } catch (const FileOpenError& error) {
        // Only a failure to open the file again becomes ScratchReopenError; a mismatch stays a
        // PlatformError.
        throw ScratchReopenError(error);
    }
}

} // namespace tessaly
