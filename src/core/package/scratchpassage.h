#pragma once

#include "core/base/bytes.h"
#include "core/base/platformerror.h"
#include "core/slots/slotpicture.h"

#include <span>
#include <stdexcept>
#include <string>

namespace tessaly {

// The editor moves every picture between a package and a slot through a scratch bitmap
// file; these are the two directions of that passage. Each pass makes a fresh file
// (see WriteScratchFile), reads it back, checks that it gave back exactly the bytes
// written, and removes it on every path.

// Loads the bitmap as a picture through the scratch file. Throws PlatformError when the
// file cannot be made or read, when it gives back other bytes, or when the bitmap is
// refused.
SlotPicture LoadThroughScratch(std::span<const std::uint8_t> bitmap, const std::string& scratch);

// The scratch file could not be opened again after a picture was written to it: the
// platform's error, with the file and the reason.
class ScratchReopenError : public std::runtime_error {
  public:
    explicit ScratchReopenError(const PlatformError& cause)
        : std::runtime_error(cause.what()), path_(cause.Subject()), reason_(cause.Reason()) {}
    const std::string& Path() const { return path_; }
    int Reason() const { return reason_; }

  private:
    std::string path_;
    int reason_;
};

// Writes the picture (as a package stores it) to the scratch file and reads the bytes
// back. Throws PlatformError when writing fails or other bytes come back,
// ScratchReopenError when reading fails.
Bytes EncodeThroughScratch(const SlotPicture& picture, const std::string& scratch);

} // namespace tessaly
