// Any bytes as a sound file, read the two ways the mixer reads one: decoded whole at the device
// rate (effects, decoded ahead on the workers) and streamed through the rate converter into a
// frame ring (the songs), round the end of the file and back to its start. Either way the file
// gives stereo frames or a reason, never more than a small file can hold, and never a crash.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

#include "engine/audio/decoded_sound.hpp"
#include "engine/audio/stream.hpp"
#include "fuzz/common/fuzz_support.hpp"

namespace {

namespace fs = std::filesystem;

using fuzz::require;

constexpr int kDeviceRate = 48000;
fs::path file;

}  // namespace

// libvorbis keeps what it read of a broken Ogg header (the codec's own leak, not ours).
extern "C" const char* __lsan_default_suppressions() { return "leak:libvorbis.so\n"; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quietLog();
  file = fuzz::scratchFolderInMemory("tinsel-sound-fuzz") / "sound.wav";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  const engine::DecodedSound whole = engine::decodeSound(file.string(), kDeviceRate);
  require(whole.ok() == whole.error.empty());
  require(whole.stereo.size() % 2 == 0);

  std::string error;
  auto stream = engine::audio_detail::StreamData::open(file.string(), kDeviceRate, error);
  require((stream == nullptr) == !error.empty());
  if (!stream) return 0;
  require(stream->ring.readable() > 0);
  // Played as the audio thread plays it, a chunk at a time with the pass ends taken off, long
  // enough for a short file to come round to its start again; then rewound, as a restart does.
  std::lock_guard lock(stream->decodeMutex);
  for (int step = 0; step < 48; ++step) {
    uint64_t contiguous = 0;
    if (stream->ring.peek(contiguous)) stream->ring.consume(contiguous);
    while (stream->ring.nextPassEnd() != engine::audio_detail::FrameRing::noPassEnd &&
           stream->ring.nextPassEnd() <= stream->ring.readPosition())
      stream->ring.popPassEnd();
    if (!stream->decodeStepLocked() && stream->broken) break;
  }
  stream->rewindLocked();
  return 0;
}
