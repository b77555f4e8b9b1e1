/*
 * Replaces the plain and the aligned `operator new` of the whole program with ones that count each
 * call before passing it to the C allocator. Callers read the count before and after the work they
 * measure and take the difference.
 */
#include "allocations.hpp"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {
// Work handed to other threads does not show in the caller's count.
thread_local std::size_t allocationCount = 0;
}

std::size_t jigsaw::AllocationCount() {
    return allocationCount;
}

void* operator new(std::size_t size) {
    ++allocationCount;
    // `malloc(0)` may answer null, which would pass for a failure here.
    if (void* memory = std::malloc(size > 0 ? size : 1)) return memory;
    throw std::bad_alloc();
}

// Over-aligned types have allocators of their own, and count the same.
void* operator new(std::size_t size, std::align_val_t alignment) {
    ++allocationCount;
    // 100 bytes aligned to 64 give (100 + 63) / 64 = 2 units, so 128 bytes; a size of 0 still gets
    // 64.
    const auto align = static_cast<std::size_t>(alignment);
    // The size has to be a whole number of alignments.
    const std::size_t rounded = std::max<std::size_t>((size + align - 1) / align, 1) * align;
    if (void* memory = std::aligned_alloc(align, rounded)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
