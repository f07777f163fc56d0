#include "engine/core/memory.hpp"

#include <new>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace engine {

namespace {
// From this size on a block is a mapping of its own, in the heap (keepLargeBlocksApart) and for
// pixel blocks (allocateBlock) alike.
constexpr std::size_t kOwnMappingBytes = 256 * 1024;
}  // namespace

void keepLargeBlocksApart() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(kOwnMappingBytes));
  mallopt(M_ARENA_MAX, 1);
#endif
}

// The address sanitizer checks only what comes through the allocator it replaces: under it the
// blocks stay in the heap so that a write past a picture's end is still caught.
#if defined(__SANITIZE_ADDRESS__)
#define TINSEL_OWN_MAPPINGS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TINSEL_OWN_MAPPINGS 0
#endif
#endif
#if !defined(TINSEL_OWN_MAPPINGS) && defined(__linux__)
#define TINSEL_OWN_MAPPINGS 1
#endif
#if !defined(TINSEL_OWN_MAPPINGS)
#define TINSEL_OWN_MAPPINGS 0
#endif

void* allocateBlock(std::size_t bytes) {
#if TINSEL_OWN_MAPPINGS
  if (bytes >= kOwnMappingBytes) {
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    return p;
  }
#endif
  return ::operator new(bytes);
}

void freeBlock(void* block, std::size_t bytes) {
  if (!block) return;
#if TINSEL_OWN_MAPPINGS
  if (bytes >= kOwnMappingBytes) {
    munmap(block, bytes);
    return;
  }
#endif
  ::operator delete(block);
}

void returnFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace engine
