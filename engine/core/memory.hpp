#pragma once
// Giving freed memory back to the system. The allocator keeps freed blocks for reuse; after a
// scene with big pictures has gone, most of them would sit idle in the process for good.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// Memory of its own from the system for a large block, given back the moment it is freed; small
/// ones come from the heap. Pictures' pixels live here: a scene's decoded pictures are freed as
/// soon as the graphics card has them, and in the heap they left holes that the next allocations
/// (the rasteriser's textures among them) filled, so the heap grew and kept its free pages.
void* allocateBlock(std::size_t bytes);
void freeBlock(void* block, std::size_t bytes);

/// The allocator of pixel buffers (`allocateBlock`).
template <class T>
struct BlockAllocator {
  using value_type = T;
  BlockAllocator() = default;
  template <class U>
  BlockAllocator(const BlockAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(allocateBlock(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { freeBlock(p, n * sizeof(T)); }
  friend bool operator==(const BlockAllocator&, const BlockAllocator&) { return true; }
};

/// Bytes of pixels, 4 to a pixel.
using PixelBytes = std::vector<std::uint8_t, BlockAllocator<std::uint8_t>>;

/// Makes every large block (pictures, decoded sounds: from 256 KB) a mapping of its own, given
/// back to the system the moment it is freed. Left to itself, glibc raises that threshold after
/// each big free, and a scene's pictures then stay in the heap (and in worker threads' arenas)
/// long after the scene has gone. All threads share one heap: with an arena per thread (the
/// software rasteriser alone starts one thread per core) each kept its own free space, tens of
/// MB that a trim could not reach while the thread lived. Process-wide; the runtime sets it when
/// it starts.
void keepLargeBlocksApart();

/// Returns the allocator's free memory to the system where the C library can (glibc's
/// malloc_trim); nothing elsewhere. Costs a few ms with a large heap: call it when a scene has
/// been removed, not every frame. Event thread.
void returnFreedMemory();

}  // namespace engine
