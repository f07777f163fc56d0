#pragma once
// Giving freed memory back to the system. The allocator keeps freed blocks for reuse; after a
// scene with big pictures has gone, most of them would sit idle in the process for good.

namespace engine {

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
