/*
 * Replaces global operator new and delete so that a test can make large allocations on one thread
 * fail once a set count runs out; under AddressSanitizer only AllocationsCanFail is built.
 */
#include "ui/support/failingallocation.h"

#include <cstdlib>
#include <new>

namespace {

thread_local long allocationsLeft = -1;

} // namespace

namespace tessaly::test {

void FailAllocationsAfter(long count) {
    allocationsLeft = count;
}

} // namespace tessaly::test

#if defined(__SANITIZE_ADDRESS__)

bool tessaly::test::AllocationsCanFail() {
    return false;
}

#else

bool tessaly::test::AllocationsCanFail() {
    return true;
}

namespace {

void* Allocate(std::size_t size) {
    // With FailAllocationsAfter(1), the first large allocation passes and drops the count to 0,
    // and the next one throws; a negative count never changes.
    if (size >= tessaly::test::FailingSize && allocationsLeft == 0) {
        throw std::bad_alloc();
    }
    if (size >= tessaly::test::FailingSize && allocationsLeft > 0) {
        --allocationsLeft;
    }
    // Size 0 asks for one byte, as malloc(0) may return null.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}

void* operator new[](std::size_t size) {
    return Allocate(size);
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete[](void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}

#endif
