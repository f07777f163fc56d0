#include "engine/core/memory.hpp"

#include <new>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace engine {

void keepLargeBlocksApart() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  mallopt(M_ARENA_MAX, 1);
#endif
}

namespace {
// From this size on a block is a mapping of its own (the heap's own threshold, keepLargeBlocksApart).
constexpr std::size_t kOwnMappingBytes = 256 * 1024;
}  // namespace

void* allocateBlock(std::size_t bytes) {
#if defined(__linux__)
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
#if defined(__linux__)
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
