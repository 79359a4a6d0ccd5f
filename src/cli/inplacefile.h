#pragma once

#include "core/base/bytes.h"

#include <string>

namespace tessaly::cli {

// Writes the bytes into the file itself, for a caller that holds it open and reads it
// back through its own handle (a file manager's thumbnailer): a new file renamed over
// it would go unseen. The bytes are complete before the file is opened, without
// truncation; its room is reserved first, so that a full disk fails before a byte is
// overwritten (where the file system can reserve); then it is written, cut to the new
// length and synced, with SIGINT, SIGTERM, SIGHUP and SIGALRM held back until it is cut.
// A file this call made is removed again on failure, and one it grew gets its old
// length back. Throws FileCreateError naming the file when the user may not write it (a
// file no one may write counts as read-only for the administrator too), when it is not
// a regular file, or when writing fails.
void WriteInPlace(const std::string& path, const Bytes& bytes);

} // namespace tessaly::cli
