#pragma once

#include "core/base/bytes.h"

#include <cstddef>
#include <span>
#include <string>

namespace tessaly {

// A regular file's bytes for reading, mapped rather than copied: the page cache's own
// pages are shown, so reading a large input takes no fresh memory (whose pages, on a
// virtual machine, can cost a short command more than its own work). A file that
// shrinks or fails while it is mapped cannot crash the program: the pages lost read as
// zeros from then on, and Verify reports it. A file that cannot be mapped (an empty one,
// one whose size the system does not report) is read as ReadWholeFile reads it.
class MappedFile {
  public:
    // Throws as ReadWholeFile does.
    MappedFile(const std::string& path, std::size_t maxBytes);
    MappedFile(MappedFile&& other) noexcept;
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    MappedFile& operator=(MappedFile&&) = delete;

    std::span<const std::uint8_t> Contents() const { return contents_; }
    // Throws FileOpenError (the cannot-open text, reason EIO) when part of the file could
    // not be read while it was mapped, so that what was made from the bytes is not taken
    // for the file's. Called once the bytes are used, before what was made is written.
    void Verify() const;

  private:
    std::string path_;
    Bytes read_;                             // the bytes, when the file was read
    std::span<const std::uint8_t> contents_; // into the mapping or into read_
    int guard_ = -1;                         // the mapping's guard, -1 when read
};

} // namespace tessaly
