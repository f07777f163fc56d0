// The stream worker: asleep while the rings are full, woken when a ring has been half played,
// refilling it with every frame in order, and ending cleanly. Judged by what the worker did
// (its wake-ups, the frames in the ring), never by how long anything took.
#include <gtest/gtest.h>

#include "engine/audio/stream.hpp"
#include "tests/audio/audio_fixtures.hpp"

namespace {

using engine::audio_detail::StreamData;
using engine::audio_detail::StreamWorker;

constexpr int rate = 48000;
constexpr int64_t fileFrames = 200000;  // several rings long

struct StreamWorkerTest : ::testing::Test {
  audio_testing::TempFolder folder;
  int64_t nextFrame = 0;  // of the file, the next the "audio thread" expects to read

  std::shared_ptr<StreamData> openRamp(const std::string& name) {
    const auto path = folder.file(name);
    EXPECT_TRUE(audio_testing::writeSoundFile(path, audio_testing::ramp(fileFrames, 1e-6f), 1, rate));
    std::string error;
    auto stream = StreamData::open(path, rate, error);
    EXPECT_TRUE(stream) << error;
    return stream;
  }

  // Plays `frames` as the audio thread does: reads them from the ring, checks each is the next
  // frame of the file, and asks for a refill.
  void play(StreamData& stream, uint64_t frames) {
    while (frames > 0) {
      uint64_t contiguous = 0;
      const float* in = stream.ring.peek(contiguous);
      ASSERT_GT(contiguous, 0u) << "the ring ran dry at frame " << nextFrame;
      const uint64_t n = std::min(frames, contiguous);
      for (uint64_t i = 0; i < n; ++i, ++nextFrame)
        ASSERT_FLOAT_EQ(in[2 * i], float(nextFrame + 1) * 1e-6f) << "frame " << nextFrame;
      stream.ring.consume(n);
      stream.askForRefill();
      frames -= n;
    }
  }
};

TEST_F(StreamWorkerTest, SleepsWhileTheRingIsFullAndRefillsItOnceHalfHasBeenPlayed) {
  auto stream = openRamp("song.wav");
  const uint64_t capacity = stream->ring.capacity();
  StreamWorker worker;
  ASSERT_TRUE(worker.waitUntilIdle());  // asleep before the stream comes, so it wakes for it
  worker.add(stream);
  ASSERT_TRUE(worker.waitUntilIdle());
  const uint64_t full = stream->ring.readable();
  EXPECT_GT(full, capacity - 256) << "a stream that is added is filled up";
  const long woken = worker.wakeUps();

  play(*stream, capacity / 4);
  ASSERT_TRUE(worker.waitUntilIdle());
  EXPECT_EQ(worker.wakeUps(), woken) << "a quarter played is no reason to wake";
  EXPECT_EQ(stream->ring.readable(), full - capacity / 4);

  play(*stream, capacity / 4);
  ASSERT_TRUE(worker.waitUntilIdle());
  EXPECT_EQ(worker.wakeUps(), woken + 1) << "half played: one wake-up";
  EXPECT_GT(stream->ring.readable(), capacity - 256) << "and the ring is full again";
}

TEST_F(StreamWorkerTest, KeepsSeveralStreamsGoingToTheirEndWithoutALostFrameAndFewWakeUps) {
  auto music = openRamp("music.wav");
  auto other = openRamp("other.wav");  // added, never played: it must not keep the worker awake
  StreamWorker worker;
  ASSERT_TRUE(worker.waitUntilIdle());
  worker.add(music);
  worker.add(other);
  ASSERT_TRUE(worker.waitUntilIdle());
  const long woken = worker.wakeUps();
  constexpr uint64_t block = 1024;  // what a sound card asks for at a time
  const uint64_t played = 176 * block;  // most of the file, short of its end
  for (uint64_t done = 0; done < played; done += block) {
    ASSERT_NO_FATAL_FAILURE(play(*music, block));
    ASSERT_TRUE(worker.waitUntilIdle());
  }
  EXPECT_EQ(nextFrame, int64_t(played));
  const long halfRings = long(played / (music->ring.capacity() / 2));
  EXPECT_LE(worker.wakeUps() - woken, halfRings + 1) << "one wake-up per half ring played";
  EXPECT_GE(worker.wakeUps() - woken, halfRings - 1);
}

TEST_F(StreamWorkerTest, EndsWhileStreamsWaitAndLeavesThemUsable) {
  auto stream = openRamp("song.wav");
  {
    StreamWorker worker;
    worker.add(stream);
    ASSERT_TRUE(worker.waitUntilIdle());
    play(*stream, stream->ring.capacity() / 2);  // a refill asked for just before the end
  }
  // The signal outlives the worker: an audio thread still reading the stream may ask again.
  const uint64_t left = stream->ring.readable();
  play(*stream, stream->ring.capacity() / 4);
  EXPECT_EQ(stream->ring.readable(), left - stream->ring.capacity() / 4);
}

}  // namespace
