#include "platform/MemoryPolicy.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

using Platform::MemoryPolicy;

#if defined(__GLIBC__)
namespace {
// Allocates, touches and frees a block; returns the bytes in blocks of their own while it was held.
std::size_t OwnPagesWhileHeld(std::size_t bytes) {
    void* block = std::malloc(bytes);
    EXPECT_NE(block, nullptr);
    std::memset(block, 1, bytes);
    const std::size_t own = mallinfo2().hblkhd;
    std::free(block);
    return own;
}
} // namespace

// Left alone, glibc serves the second block from the heap once the first, larger one was freed, and
// the heap then keeps those pages.
TEST(MemoryPolicy, BigBlocksKeepPagesOfTheirOwnAfterALargerOneWasFreed) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's allocator stands in for glibc's";
#endif
    ASSERT_TRUE(MemoryPolicy::Apply());
    const std::size_t before = mallinfo2().hblkhd;
    EXPECT_GE(OwnPagesWhileHeld(24u << 20), before + (24u << 20));
    EXPECT_GE(OwnPagesWhileHeld(MemoryPolicy::LARGE_BLOCK_BYTES * 2),
              before + MemoryPolicy::LARGE_BLOCK_BYTES * 2);
    EXPECT_GE(OwnPagesWhileHeld(MemoryPolicy::LARGE_BLOCK_BYTES), before + MemoryPolicy::LARGE_BLOCK_BYTES);
    // Small blocks stay in the heap, where they are cheap.
    EXPECT_LT(OwnPagesWhileHeld(64u << 10), before + (64u << 10));
}
#endif
