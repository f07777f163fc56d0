// Mixer semantics on the null device with small synthetic sounds: sums, volumes, channels,
// completions, the limiter and releasing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/log.hpp"
#include "tests/audio/audio_fixtures.hpp"
#include "tests/audio/null_mixer.hpp"

namespace {

using engine::AudioSource;
using engine::CompletionEvent;
using engine::Mixer;

// Drives a mixer through its public calls and checks the frames that come out when the null device
// is pulled. The usual path is to build a small sound, play it, pull a chosen number of frames and
// compare samples, channel states, completion events or log lines. Pulled output is interleaved
// stereo, so frame i sits at indices 2i and 2i + 1. Playback advances by the frames pulled, not by
// a wall clock: a sound of 100 frames is over after a pull of 200. Callbacks run inside
// dispatchCompletions, so recorded events are looked at only after a dispatch.
constexpr int rate = audio_testing::NullMixerTest::rate;

struct MixerTest : audio_testing::NullMixerTest {
  // `frames` counts stereo frames, not floats: 100 frames make 200 interleaved samples. The sound
  // is already at the device rate, so its values can be compared directly with the output.
  AudioSource constant(float left, float right, int64_t frames) {
    std::vector<float> samples;
    for (int64_t i = 0; i < frames; ++i) samples.insert(samples.end(), {left, right});
    return mixer.soundFromSamples("constant", samples, 2, rate);
  }
  // Takes the largest magnitude over both sides together, and gives 0 for an empty buffer.
  float peakOf(const std::vector<float>& frames) {
    float peak = 0;
    for (float s : frames) peak = std::max(peak, std::fabs(s));
    return peak;
  }
};

TEST_F(MixerTest, SumsChannelsSampleExactlyWithTheirVolumes) {
  // The ramp steps by 1/256 and the constants are powers of two, so the expected sums are exact in
  // a float. At most they reach 64/256 + 0.125 = 0.375, far below the level where the limiter
  // acts.
  const auto a = mixer.soundFromSamples("ramp", audio_testing::ramp(64, 1.0f / 256), 1, rate);
  const auto b = constant(0.25f, -0.5f, 64);
  const int first = mixer.play(a);
  const int second = mixer.play(b);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
  // Only the second sound is halved: its 0.25 and -0.5 become 0.125 and -0.25, the offsets
  // expected below.
  mixer.setVolume(second, 0.5);

  // Pulls 16 frames more than the sounds hold, so the tail must be silent and both channels must
  // have been given back.
  const auto out = device.pull(80);
  for (int i = 0; i < 64; ++i) {
    // The mono ramp is added to both sides. Frame 0 gives 1/256 + 0.125 on the left and 1/256 -
    // 0.25 on the right.
    const float ramp = float(i + 1) / 256;
    ASSERT_FLOAT_EQ(out[size_t(2 * i)], ramp + 0.125f) << "frame " << i;
    ASSERT_FLOAT_EQ(out[size_t(2 * i + 1)], ramp - 0.25f) << "frame " << i;
  }
  for (int i = 64; i < 80; ++i) EXPECT_EQ(out[size_t(2 * i)], 0.0f);
  EXPECT_FALSE(mixer.isChannelPlaying(first));
  EXPECT_FALSE(mixer.isChannelPlaying(second));
}

TEST_F(MixerTest, VolumeChangesApplyFromTheNextFrameAndAreClamped) {
  const auto tone = constant(0.5f, 0.5f, 1000);
  const int ch = mixer.play(tone);
  EXPECT_FLOAT_EQ(device.pull(10)[0], 0.5f);
  mixer.setVolume(ch, 0.25);
  EXPECT_FLOAT_EQ(device.pull(10)[0], 0.125f);
  // Volumes outside 0 to 1 are clamped and not refused: 7.0 reads back as 1.0, and -1.0 below as
  // 0.0.
  mixer.setVolume(ch, 7.0);
  EXPECT_DOUBLE_EQ(mixer.getVolume(ch), 1.0);
  mixer.setVolume(ch, -1.0);
  EXPECT_DOUBLE_EQ(mixer.getVolume(ch), 0.0);
  EXPECT_EQ(device.pull(10)[0], 0.0f);
  // Volume 0 mutes but does not stop. Only 30 of the 1000 frames have been pulled, so the channel
  // is still taken.
  EXPECT_TRUE(mixer.isChannelPlaying(ch));
}

TEST_F(MixerTest, FreeChannelsSkipReservationsFromChannelOneUp) {
  const auto tone = constant(0.01f, 0.01f, 1000);
  EXPECT_EQ(mixer.findFreeChannel(), 1);
  // Keeps channels 1 to 3 out of the automatic choice, which then starts at 4.
  mixer.reserveChannels(3);
  EXPECT_EQ(mixer.findFreeChannel(), 4);
  EXPECT_EQ(mixer.play(tone), 4);
  EXPECT_EQ(mixer.play(tone, {.channel = 2}), 2) << "a named channel may be reserved";
  mixer.reserveChannels(1);
  // Channel 1 is reserved, and 2 and 4 are busy with the plays above, so 3 is the lowest one left.
  EXPECT_EQ(mixer.findFreeChannel(), 3);
  mixer.reserveChannels(0);
  EXPECT_EQ(mixer.findFreeChannel(), 1);

  // Two of the 32 channels are already busy, so 40 plays fill the other 30 and the surplus ones
  // find nothing free.
  for (int i = 0; i < 40; ++i) mixer.play(tone);
  EXPECT_EQ(mixer.findFreeChannel(), 0);
  EXPECT_EQ(mixer.play(tone), 0) << "no free channel";
  // One past the last channel: a number out of range is answered with 0, the same as having no
  // free channel.
  EXPECT_EQ(mixer.play(tone, {.channel = 33}), 0);
  EXPECT_EQ(mixer.play(AudioSource{}), 0) << "an empty sound plays nothing";
}

TEST_F(MixerTest, CompletionsWaitForDispatchAndCarryChannelAndReason) {
  // The pull of 200 frames below outlasts this sound but hardly touches the long one, giving one
  // natural end and one sound that is still there to be stopped.
  const auto shortSound = constant(0.1f, 0.1f, 100);
  const auto longSound = constant(0.1f, 0.1f, 100000);
  std::vector<std::pair<int, bool>> heard;
  auto record = [&](const CompletionEvent& e) { heard.emplace_back(e.channel, e.completed); };
  mixer.play(shortSound, {.channel = 5, .onComplete = record});
  mixer.play(longSound, {.channel = 9, .onComplete = record});

  device.pull(200);
  EXPECT_TRUE(heard.empty()) << "never from the rendering side";
  EXPECT_FALSE(mixer.isChannelPlaying(5)) << "the channel is free at once";
  EXPECT_TRUE(mixer.hasPendingCompletions());
  mixer.stop(9);
  EXPECT_TRUE(heard.empty());

  EXPECT_EQ(mixer.dispatchCompletions(), 2);
  // Events come in the order they happened: the natural end on channel 5 with completed true, then
  // the stop on channel 9 with false.
  EXPECT_EQ(heard, (std::vector<std::pair<int, bool>>{{5, true}, {9, false}}));
  EXPECT_EQ(mixer.dispatchCompletions(), 0) << "each event once";
  mixer.stop(9);
  EXPECT_EQ(mixer.dispatchCompletions(), 0) << "stopping an idle channel reports nothing";
}

TEST_F(MixerTest, ReplacingAChannelAndStopAllReportStops) {
  const auto tone = constant(0.1f, 0.1f, 100000);
  std::vector<std::pair<int, bool>> heard;
  auto record = [&](const CompletionEvent& e) { heard.emplace_back(e.channel, e.completed); };
  mixer.play(tone, {.channel = 5, .onComplete = record});
  // Playing on a busy channel cuts off what was there, and the sound cut off reports a stop. That
  // is why channel 5 appears twice in the expected list: once for this replacement and once for
  // stopAll.
  mixer.play(tone, {.channel = 5, .onComplete = record});
  mixer.play(tone, {.channel = 6, .onComplete = record});
  mixer.stopAll();
  mixer.dispatchCompletions();
  EXPECT_EQ(heard, (std::vector<std::pair<int, bool>>{{5, false}, {5, false}, {6, false}}));
  for (int ch = 1; ch <= Mixer::channelCount; ++ch) EXPECT_FALSE(mixer.isChannelPlaying(ch));
}

TEST_F(MixerTest, CallbacksMayPlayAgainAndTheirStopsWaitForTheNextDispatch) {
  const auto shortSound = constant(0.1f, 0.1f, 10);
  int ends = 0;
  // Declared as a std::function and not with auto, because the lambda has to name itself. It is
  // captured by reference, so it must outlive the last dispatch.
  std::function<void(const CompletionEvent&)> again = [&](const CompletionEvent&) {
    // The first two ends start the sound again from inside the callback and the third does not, so
    // three plays give three ends.
    if (++ends < 3) mixer.play(shortSound, {.channel = 4, .onComplete = again});
  };
  mixer.play(shortSound, {.channel = 4, .onComplete = again});
  // Each pull of 64 frames outlasts the 10-frame sound, so the first three steps deliver one end
  // each. The last two would show an end reported twice or a play too many.
  for (int step = 0; step < 5; ++step) {
    device.pull(64);
    mixer.dispatchCompletions();
  }
  EXPECT_EQ(ends, 3);
}

TEST_F(MixerTest, LimiterKeepsThirtyTwoFullScaleChannelsUnderMinusOneDecibel) {
  // A full-scale square wave on every channel sums to 32 times full scale before the limiter.
  std::vector<float> square;
  // Fifty samples at -1 followed by fifty at +1. The channels all start together, so they stay in
  // phase and their sum really swings between -32 and 32.
  for (int i = 0; i < rate; ++i) square.push_back((i / 50) % 2 ? 1.0f : -1.0f);
  const auto loud = mixer.soundFromSamples("square", square, 1, rate);
  for (int ch = 1; ch <= Mixer::channelCount; ++ch) ASSERT_EQ(mixer.play(loud), ch);

  // Half the length of the sound, so no channel runs out while the peak is measured.
  const auto out = device.pull(rate / 2);
  // One decibel below full scale as an amplitude is 10^(-1/20), about 0.891. With the next check,
  // the peak has to lie between 0.8 and that.
  EXPECT_LE(peakOf(out), std::pow(10.0f, -1.0f / 20.0f));
  EXPECT_GT(peakOf(out), 0.8f) << "limited, not silenced";
  // The limiter works on the mix and leaves the volumes that callers set as they were.
  for (int ch = 1; ch <= Mixer::channelCount; ++ch) EXPECT_DOUBLE_EQ(mixer.getVolume(ch), 1.0);
}

TEST_F(MixerTest, LimiterLeavesQuietMixesUntouchedAndRecovers) {
  const auto loud = constant(1.0f, 1.0f, 4800);
  // Four channels at 1.0 add up to 4.0, which forces the gain down. The pull then consumes all
  // 4800 frames, so only the lowered gain is left when the quiet sound starts.
  for (int i = 0; i < 4; ++i) mixer.play(loud);
  device.pull(4800);
  const auto quiet = constant(0.3f, 0.3f, 48000);
  mixer.play(quiet);
  const auto out = device.pull(48000);
  EXPECT_LT(out[0], 0.3f) << "still recovering right after the loud part";
  EXPECT_FLOAT_EQ(out[out.size() - 1], 0.3f) << "back to unity gain a second later";
}

TEST_F(MixerTest, ReleaseStopsTheSourceWhereverItPlays) {
  auto tone = constant(0.2f, 0.2f, 100000);
  const AudioSource copy = tone;
  std::vector<bool> completed;
  auto record = [&](const CompletionEvent& e) { completed.push_back(e.completed); };
  mixer.play(tone, {.channel = 3, .onComplete = record});
  mixer.play(tone, {.channel = 7, .onComplete = record});
  device.pull(100);

  mixer.release(tone);
  EXPECT_FALSE(tone.valid());
  EXPECT_FALSE(copy.valid()) << "copies share the released source";
  EXPECT_FALSE(mixer.isChannelPlaying(3));
  EXPECT_FALSE(mixer.isChannelPlaying(7));
  // A released source is treated like an empty one: play answers 0 and takes no channel.
  EXPECT_EQ(mixer.play(copy), 0);
  EXPECT_EQ(device.pull(10)[0], 0.0f);
  mixer.dispatchCompletions();
  EXPECT_EQ(completed, (std::vector<bool>{false, false}));
  mixer.release(tone);  // twice: nothing left to do
}

TEST_F(MixerTest, DroppedHandlesKeepPlayingToTheirEnd) {
  bool done = false;
  {
    const auto tone = constant(0.2f, 0.2f, 500);
    mixer.play(tone, {.onComplete = [&](const CompletionEvent& e) { done = e.completed; }});
  }
  // Index 998 is the left sample of frame 499, the last of the 500, so the sound was heard right
  // to its end.
  EXPECT_FLOAT_EQ(device.pull(600)[998], 0.2f);
  mixer.dispatchCompletions();
  EXPECT_TRUE(done);
}

TEST_F(MixerTest, UnreadableFilesGiveEmptySourcesAndOneLogLine) {
  audio_testing::TempFolder folder;
  std::FILE* junk = std::fopen(folder.file("junk.wav").c_str(), "wb");
  std::fputs("RIFF but not really a wave file at all", junk);
  std::fclose(junk);
  std::filesystem::create_directory(folder.file("folder.wav"));

  // Three bad paths go through both loadSound and openStream, and each failure writes one line.
  // That makes six in all and two for each cause.
  engine::LogCapture log;
  EXPECT_FALSE(mixer.loadSound(folder.file("missing.mp3")).valid());
  EXPECT_FALSE(mixer.openStream(folder.file("missing.mp3")).valid());
  EXPECT_FALSE(mixer.loadSound(folder.file("junk.wav")).valid());
  EXPECT_FALSE(mixer.openStream(folder.file("junk.wav")).valid());
  EXPECT_FALSE(mixer.loadSound(folder.file("folder.wav")).valid());
  EXPECT_FALSE(mixer.openStream(folder.file("folder.wav")).valid());
  EXPECT_EQ(log.count("audio: cannot"), 6);
  EXPECT_EQ(log.count("missing.mp3: no such file"), 2);
  EXPECT_EQ(log.count("junk.wav: not a readable WAV or MP3 file"), 2);
  EXPECT_EQ(log.count("folder.wav: a folder, not a sound file"), 2);
}

// A file's rate must be one the converter can bring to the device's: a header claiming 84 MHz
// (a damaged file) used to load as one frame and, streamed, to spin its worker for ever.
TEST_F(MixerTest, FilesAtRatesTheConverterCannotReachAreRefusedWithTheirRate) {
  audio_testing::TempFolder folder;
  struct Case {
    int fileRate;
    bool plays;
  };
  // The values sit on both sides of the accepted range: 1000 and 768000 still play, 999 and 768001
  // do not.
  for (const Case c : {Case{999, false}, Case{1000, true}, Case{768000, true}, Case{768001, false},
                       Case{83930180, false}}) {
    SCOPED_TRACE(c.fileRate);
    const std::string path = folder.file("rate" + std::to_string(c.fileRate) + ".wav");
    ASSERT_TRUE(audio_testing::writeSoundFile(path, audio_testing::sine(2000, 440, 8000), 1, 8000));
    {  // the rate field of the format chunk, as a damaged header would have it
      std::FILE* file = std::fopen(path.c_str(), "r+b");
      ASSERT_NE(file, nullptr);
      // In a plain WAV header the rate follows 12 bytes of RIFF header, 8 of chunk header, 2 of
      // format tag and 2 of channel count, hence offset 24. It is stored low byte first: 768000
      // becomes 00 B8 0B 00.
      std::fseek(file, 24, SEEK_SET);
      const unsigned char bytes[4] = {static_cast<unsigned char>(c.fileRate), static_cast<unsigned char>(c.fileRate >> 8),
                                      static_cast<unsigned char>(c.fileRate >> 16),
                                      static_cast<unsigned char>(c.fileRate >> 24)};
      std::fwrite(bytes, 1, 4, file);
      std::fclose(file);
    }
    engine::LogCapture log;
    ASSERT_EQ(mixer.loadSound(path).valid(), c.plays);
    EXPECT_EQ(mixer.openStream(path).valid(), c.plays);
    if (!c.plays) {
      EXPECT_EQ(log.count("a sample rate of " + std::to_string(c.fileRate) + " Hz"), 2);
    }
  }
}

// A file whose end is damaged cannot say how long it is (libsndfile's SF_COUNT_MAX): that is no
// count to make room for. Taken as one, the room for it overflowed and the load threw.
TEST_F(MixerTest, AFileThatCannotTellItsLengthLoadsWhatItHas) {
  audio_testing::TempFolder folder;
  const std::string path = folder.file("damaged.ogg");
  {
    SF_INFO info{.frames = 0, .samplerate = 22050, .channels = 1, .format = SF_FORMAT_OGG | SF_FORMAT_VORBIS,
                 .sections = 0, .seekable = 0};
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    const auto samples = audio_testing::sine(441, 440, 22050);
    sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(file);
  }
  {  // four stray bytes in the last page: its check sum fails, and with it the length
    std::ifstream in(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // The insertion point is size() - 40 in unsigned arithmetic, which would wrap round on a
    // shorter file.
    ASSERT_GT(bytes.size(), 100u);
    bytes.insert(bytes.size() - 40, "fact");
    // The temporary stream is closed at the end of this statement, so the damaged bytes are on
    // disk before the file is probed.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  SF_INFO info{};
  SNDFILE* probe = sf_open(path.c_str(), SFM_READ, &info);
  ASSERT_NE(probe, nullptr);
  sf_close(probe);
  // Guards the test's own setup: if libsndfile could still tell the length, the checks below would
  // not reach the case they are meant for.
  ASSERT_EQ(info.frames, SF_COUNT_MAX) << "the damage should leave the length unknown";

  engine::LogCapture log;
  AudioSource sound, stream;
  ASSERT_NO_THROW(sound = mixer.loadSound(path));
  ASSERT_NO_THROW(stream = mixer.openStream(path));
  EXPECT_FALSE(sound.valid());
  EXPECT_FALSE(stream.valid());
  EXPECT_EQ(log.count("damaged.ogg: no audio frames"), 2);
}

TEST_F(MixerTest, LoadsConvertFileRatesAndChannelsOnce) {
  audio_testing::TempFolder folder;
  ASSERT_TRUE(audio_testing::writeSoundFile(folder.file("tone.wav"), audio_testing::sine(44100, 440, 44100),
                                            1, 44100));
  ASSERT_TRUE(audio_testing::writeSoundFile(folder.file("tone.mp3"), audio_testing::sine(44100, 440, 44100),
                                            1, 44100, true));
  for (const char* name : {"tone.wav", "tone.mp3"}) {
    const auto sound = mixer.loadSound(folder.file(name));
    ASSERT_TRUE(sound.valid()) << name;
    // MP3 is coded in blocks of 1152 samples, about 26 ms at this rate, so its length need not
    // come back to the exact frame.
    EXPECT_NEAR(sound.durationMs(), 1000.0, 40.0) << name;
    mixer.play(sound);
    const auto out = device.pull(24000);
    EXPECT_NEAR(peakOf(out), 0.5f, 0.05f) << name;
    EXPECT_EQ(out[1000], out[1001]) << "mono is heard on both sides";
    // Only half of the sound has been pulled; left playing, it would mix into the next file's
    // peak.
    mixer.stopAll();
  }
}

TEST_F(MixerTest, ASoundDecodedAheadIsTakenByTheFirstLoadOfItsFile) {
  audio_testing::TempFolder folder;
  const std::string file = folder.file("note.wav");
  ASSERT_TRUE(audio_testing::writeSoundFile(file, audio_testing::sine(4800, 440, rate), 1, rate));
  engine::DecodedSound decoded = engine::decodeSound(file, rate);
  ASSERT_TRUE(decoded.ok());
  // Decoding already yields stereo: 4800 mono frames become 9600 floats.
  EXPECT_EQ(decoded.stereo.size(), 2u * 4800);
  // From here on the file is not needed: the load takes what was decoded.
  std::filesystem::remove(file);
  mixer.holdDecoded(std::move(decoded));
  EXPECT_EQ(mixer.heldDecoded(), std::vector<std::string>{file});

  engine::LogCapture log;
  const auto sound = mixer.loadSound((folder.path() / "." / "note.wav").string());  // spelt otherwise
  ASSERT_TRUE(sound.valid());
  EXPECT_EQ(sound.frames(), 4800);
  mixer.play(sound);
  EXPECT_NEAR(peakOf(device.pull(4800)), 0.5f, 0.01f);
  EXPECT_TRUE(mixer.heldDecoded().empty()) << "taken once";
  // The held copy was used up by the first load and the file is deleted, so this load goes to the
  // disk and fails.
  EXPECT_FALSE(mixer.loadSound(file).valid());
  EXPECT_EQ(log.count("note.wav: no such file"), 1);

  // One that nobody loads can be dropped; a failed decode logs where it is loaded, as a file does.
  mixer.holdDecoded({.path = file, .sampleRate = rate, .stereo = {0.1f, 0.1f}, .error = {}});
  mixer.dropDecoded(file);
  EXPECT_TRUE(mixer.heldDecoded().empty());
  // A failed decode carries its error along without logging. The line is written only when the
  // result is handed to loadSound, so the count goes from 0 to 1.
  engine::DecodedSound failed = engine::decodeSound(folder.file("missing.wav"), rate);
  EXPECT_FALSE(failed.ok());
  EXPECT_EQ(log.count("missing.wav"), 0);
  EXPECT_FALSE(mixer.loadSound(std::move(failed)).valid());
  EXPECT_EQ(log.count("audio: cannot load sound " + folder.file("missing.wav") + ": no such file"), 1);
}

TEST_F(MixerTest, ASoundDecodedAtAnotherRateIsConvertedOnLoad) {
  audio_testing::TempFolder folder;
  ASSERT_TRUE(audio_testing::writeSoundFile(folder.file("low.wav"), audio_testing::sine(2400, 440, rate / 2), 1,
                                            rate / 2));
  // Decoded at the file's own 24 kHz, so the 2400 frames stay as they are. Loading then converts
  // them to the device's 48 kHz, which doubles them to 4800 for the same tenth of a second.
  engine::DecodedSound decoded = engine::decodeSound(folder.file("low.wav"), rate / 2);
  EXPECT_EQ(decoded.stereo.size(), 2u * 2400);
  EXPECT_EQ(mixer.loadSound(std::move(decoded)).frames(), 4800);
}

}  // namespace

namespace {

// A voice names one play: once its sound has ended and another took the channel, stopping or
// fading the old voice must leave the newcomer alone.
TEST_F(MixerTest, AVoiceReachesOnlyThePlayItStarted) {
  const auto shortSound = constant(0.1f, 0.1f, 100);
  const auto longSound = constant(0.2f, 0.2f, 100000);
  const engine::Voice old = mixer.playVoice(shortSound);
  ASSERT_TRUE(old);
  EXPECT_TRUE(mixer.isPlaying(old));
  device.pull(200);
  mixer.dispatchCompletions();
  EXPECT_FALSE(mixer.isPlaying(old)) << "the one-shot has ended";

  const engine::Voice newcomer = mixer.playVoice(longSound);
  // The old voice and the new one must share a channel, or the fade and stop below would miss the
  // newcomer for the wrong reason.
  ASSERT_EQ(newcomer.channel, old.channel) << "the freed channel is taken again";
  EXPECT_NE(newcomer, old);
  mixer.fadeOut(old, 250);
  mixer.stop(old);
  EXPECT_TRUE(mixer.isPlaying(newcomer));
  EXPECT_DOUBLE_EQ(mixer.getVolume(newcomer.channel), 1.0) << "no fade reached the newcomer";
  const auto frames = device.pull(64);
  EXPECT_NEAR(frames[126], 0.2f, 1e-6);

  // The voice's own fade works as the channel's does, and a stop after it finds nothing.
  mixer.fadeOut(newcomer, 1);
  EXPECT_TRUE(mixer.isPlaying(newcomer)) << "a fading voice still plays";
  device.pull(rate / 100);
  EXPECT_FALSE(mixer.isPlaying(newcomer));
  EXPECT_FALSE(mixer.playVoice(AudioSource{})) << "nothing played: an empty voice";
  mixer.stop(engine::Voice{});  // harmless
  EXPECT_EQ(mixer.play(longSound), old.channel) << "play still answers with the channel";
}

}  // namespace
