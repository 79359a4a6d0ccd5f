#pragma once

#include <cstddef>

namespace tessaly::test {

// After this many more large allocations (pictures and their parts, FailingSize bytes
// or more) of this thread's operator new, each further one throws std::bad_alloc; a
// negative count lets every allocation through again. The window tests replace the
// global operator new for this, so that a test can make each large allocation of a
// command fail in turn. Small ones always succeed: Qt's own objects are not made to
// survive a failed allocation, and this program's data is what must.
inline constexpr std::size_t FailingSize = 4096;
void FailAllocationsAfter(long count);
// False in a build under AddressSanitizer, which keeps operator new for itself: there
// FailAllocationsAfter does nothing.
bool AllocationsCanFail();

} // namespace tessaly::test
