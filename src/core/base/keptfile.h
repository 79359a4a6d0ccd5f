#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tessaly {

// Whether the regular file holds exactly these bytes, read in pieces so that a file of
// any size costs no more memory than one piece. False when it cannot be read.
bool FileHolds(const std::string& path, std::span<const std::uint8_t> bytes);

// Moves a file to a path where nothing is yet, without reading it into memory: renamed
// when both are on one file system, else copied in pieces to a file made exclusively,
// synced, and the source then removed. Throws FileCreateError naming the target (with
// the reason) when that fails, and PlatformError's exists reason (EEXIST) when the target
// is taken; the source then stays as it was and no part of a copy is left.
void MoveToNewFile(const std::string& source, const std::string& target);

} // namespace tessaly
