// The event-thread half of the mixer: sources, channel commands and completion delivery.
#include "engine/audio/mixer.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/audio/decode.hpp"
#include "engine/audio/stream.hpp"
#include "engine/core/log.hpp"

namespace engine {

using audio_detail::SoundData;
using audio_detail::SourceData;
using audio_detail::StreamData;

Mixer::Mixer(MixerConfig config)
    : config_(config),
      limiter_(config.sampleRate, config.limiterCeiling),
      worker_(std::make_unique<audio_detail::StreamWorker>()) {
  pending_.reserve(64);
}

Mixer::~Mixer() = default;

AudioSource Mixer::adopt(std::shared_ptr<SourceData> data) {
  return AudioSource(std::move(data));
}

namespace {

// One spelling per file, so that "a/./b.wav" held is found for "a/b.wav".
std::string heldKey(const std::string& path) {
  return std::filesystem::path(path).lexically_normal().string();
}

}  // namespace

AudioSource Mixer::loadSound(const std::string& path) {
  // A held decode serves one load: it leaves the map here, even if it failed, and the next load of
  // that path decodes the file again.
  if (auto held = held_.find(heldKey(path)); held != held_.end()) {
    DecodedSound decoded = std::move(held->second);
    held_.erase(held);
    // The held entry may spell the path differently; the name and any log line follow this
    // caller's spelling.
    decoded.path = path;
    return loadSound(std::move(decoded));
  }
  return loadSound(decodeSound(path, config_.sampleRate));
}

AudioSource Mixer::loadSound(DecodedSound decoded) {
  if (!decoded.ok()) {
    log("audio: cannot load sound " + decoded.path + ": " + decoded.error);
    return {};
  }
  if (decoded.sampleRate != config_.sampleRate)
    decoded.stereo = audio_detail::convertRate(std::move(decoded.stereo), decoded.sampleRate, config_.sampleRate);
  return adopt(std::make_shared<SoundData>(decoded.path, config_.sampleRate, std::move(decoded.stereo)));
}

void Mixer::holdDecoded(DecodedSound decoded) {
  // The key is built before the move empties decoded. Holding the same file twice keeps the later
  // decode.
  std::string key = heldKey(decoded.path);
  held_.insert_or_assign(std::move(key), std::move(decoded));
}

void Mixer::dropDecoded(const std::string& path) {
  held_.erase(heldKey(path));
}

std::vector<std::string> Mixer::heldDecoded() const {
  std::vector<std::string> paths;
  for (const auto& [key, decoded] : held_) paths.push_back(decoded.path);
  return paths;
}

AudioSource Mixer::openStream(const std::string& path) {
  std::string error;
  auto stream = StreamData::open(path, config_.sampleRate, error);
  if (!stream) {
    log("audio: cannot open stream " + path + ": " + error);
    return {};
  }
  // The worker gets the stream first, because the move below leaves the local pointer null.
  worker_->add(stream);
  return adopt(std::move(stream));
}

AudioSource Mixer::soundFromSamples(std::string name, const std::vector<float>& interleaved, int channels,
                                    int rate) {
  if ((channels != 1 && channels != 2) || rate <= 0 || interleaved.size() < size_t(channels)) {
    log("audio: cannot make sound " + name + ": needs mono or stereo frames");
    return {};
  }
  // Integer division drops an incomplete last frame: 5 stereo floats make 2 frames.
  const int64_t frames = static_cast<int64_t>(interleaved.size()) / channels;
  std::vector<float> stereo(static_cast<size_t>(frames * 2));
  for (int64_t i = 0; i < frames; ++i) {
    stereo[size_t(2 * i)] = interleaved[size_t(i * channels)];
    // For mono this is the same index as on the left, so the sample is doubled; for stereo, frame
    // 3 reads samples 6 and 7.
    stereo[size_t(2 * i + 1)] = interleaved[size_t(i * channels + channels - 1)];
  }
  stereo = audio_detail::convertRate(std::move(stereo), rate, config_.sampleRate);
  if (stereo.empty()) return {};
  return adopt(std::make_shared<SoundData>(std::move(name), config_.sampleRate, std::move(stereo)));
}

// Stops every channel that holds the source, then gives up the caller's reference. Callbacks of
// plays cut short are queued for dispatchCompletions with completed false, not called from here.
void Mixer::release(AudioSource& source) {
  if (!source.data_) return;
  Dropped dropped;
  {
    std::lock_guard lock(mutex_);
    for (int number = 1; number <= channelCount; ++number)
      if (channel(number).keepAlive == source.data_) stopLocked(number, dropped);
    source.data_->released = true;
  }
  source.data_.reset();
}

void Mixer::rewind(const AudioSource& source) {
  if (!source.valid()) return;
  if (source.data_->kind == SourceData::Kind::sound) {
    std::lock_guard lock(mutex_);
    // One sound may play on several channels, and each of them restarts. A channel that holds the
    // source without playing it is left alone.
    for (auto& ch : channels_)
      if (ch.keepAlive == source.data_ && ch.source) ch.cursor = 0;
    return;
  }
  // The ring is emptied while the audio thread is kept off it, without holding the mixer lock
  // through the decoding of the first frames.
  auto setPaused = [&](bool paused) {
    std::lock_guard lock(mutex_);
    for (auto& ch : channels_)
      if (ch.keepAlive == source.data_) ch.paused = paused;
  };
  setPaused(true);
  auto& stream = static_cast<StreamData&>(*source.data_);
  {
    std::lock_guard decode(stream.decodeMutex);
    stream.rewindLocked();
  }
  setPaused(false);
}

int Mixer::play(const AudioSource& source, PlayOptions options) {
  return playVoice(source, std::move(options)).channel;
}

Voice Mixer::playVoice(const AudioSource& source, PlayOptions options) {
  // Declared before the lock on purpose: locals are destroyed in reverse, so the mutex is free
  // again before the last reference to a replaced source can go and its memory is given back.
  Dropped dropped;
  std::lock_guard lock(mutex_);
  return playLocked(source, options, dropped);
}

// Starts a play with the mutex already held. An invalid source, a channel number out of range or
// no free channel gives an empty Voice; the first two are checked before any channel is touched.
Voice Mixer::playLocked(const AudioSource& source, PlayOptions& options, Dropped& dropped) {
  if (!source.valid()) return {};
  if (options.channel != 0 && !validChannel(options.channel)) return {};
  if (source.data_->kind == SourceData::Kind::stream) {
    // A stream has one read position, so it plays on one channel at a time.
    for (int number = 1; number <= channelCount; ++number)
      if (channel(number).keepAlive == source.data_ && channel(number).source) stopLocked(number, dropped);
  }
  // Searched after the stream's old channel was stopped, so that channel can be picked again. A
  // channel named by the caller may be a reserved one; the search skips those.
  const int number = options.channel != 0 ? options.channel : findFreeChannelLocked();
  if (number == 0) return {};
  // Needed even when the channel is silent: an earlier play may have ended without being reported,
  // and its callback must be queued before playId and onComplete are overwritten.
  stopLocked(number, dropped);
  Channel& ch = channel(number);
  ch.keepAlive = source.data_;
  ch.source = source.data_.get();
  // A fresh id for each play makes a Voice kept from an earlier play on this channel stop
  // matching.
  ch.playId = nextPlayId_++;
  ch.cursor = 0;
  ch.loopsLeft = options.loops < 0 ? forever : options.loops;
  ch.onComplete = std::move(options.onComplete);
  ch.ramp = {};
  // 500 ms at 48000 Hz is 24000 frames. The ramp climbs to the channel's volume without changing
  // it; a fade that rounds to no frames starts at full volume.
  const int64_t fadeFrames = std::llround(options.fadeInMs * config_.sampleRate / 1000.0);
  if (fadeFrames > 0)
    ch.ramp = {.active = true, .stopAtEnd = false, .from = 0.0f, .to = ch.volume, .total = fadeFrames};
  return {.channel = number, .playId = ch.playId};
}

// The id must match as well as the channel, so a late stop or fade for an old voice cannot hit the
// sound that replaced it.
bool Mixer::isVoiceLocked(Voice voice) const {
  if (!validChannel(voice.channel)) return false;
  const Channel& ch = channel(voice.channel);
  return ch.source != nullptr && ch.playId == voice.playId;
}

void Mixer::stop(Voice voice) {
  Dropped dropped;
  std::lock_guard lock(mutex_);
  if (isVoiceLocked(voice)) stopLocked(voice.channel, dropped);
}

void Mixer::fadeOut(Voice voice, double ms) {
  Dropped dropped;
  std::lock_guard lock(mutex_);
  if (isVoiceLocked(voice)) fadeOutLocked(voice.channel, ms, dropped);
}

bool Mixer::isPlaying(Voice voice) const {
  std::lock_guard lock(mutex_);
  return isVoiceLocked(voice);
}

void Mixer::stop(int number) {
  if (!validChannel(number)) return;
  Dropped dropped;
  std::lock_guard lock(mutex_);
  stopLocked(number, dropped);
}

void Mixer::stopAll() {
  Dropped dropped;
  std::lock_guard lock(mutex_);
  for (int number = 1; number <= channelCount; ++number) stopLocked(number, dropped);
}

void Mixer::fadeOut(int number, double ms) {
  if (!validChannel(number)) return;
  Dropped dropped;
  std::lock_guard lock(mutex_);
  fadeOutLocked(number, ms, dropped);
}

void Mixer::fadeOutLocked(int number, double ms, Dropped& dropped) {
  Channel& ch = channel(number);
  const int64_t frames = std::llround(std::max(ms, 0.0) * config_.sampleRate / 1000.0);
  // Nothing to fade, so the channel goes silent at once. The volume is zeroed after stopLocked,
  // which may itself set it from a running ramp.
  if (!ch.source || frames == 0) {
    stopLocked(number, dropped);
    ch.ramp = {};
    ch.volume = 0.0f;
    return;
  }
  // Starting from the momentary gain avoids a jump: a fade-in to 0.8 caught halfway fades out from
  // 0.4. The total is above zero here, as currentGainLocked divides by it.
  ch.ramp = {.active = true, .stopAtEnd = true, .from = currentGainLocked(ch), .to = 0.0f, .total = frames};
}

void Mixer::setVolume(int number, double volume) {
  if (!validChannel(number)) return;
  std::lock_guard lock(mutex_);
  Channel& ch = channel(number);
  // Dropping the ramp also cancels a fade-out with its stop at the end, so the sound plays on at
  // the new volume.
  ch.ramp = {};
  ch.volume = static_cast<float>(std::clamp(volume, 0.0, 1.0));
}

// During a fade this is the gain reached so far, not the volume the fade leads to.
double Mixer::getVolume(int number) const {
  if (!validChannel(number)) return 0.0;
  std::lock_guard lock(mutex_);
  return currentGainLocked(channel(number));
}

bool Mixer::isChannelPlaying(int number) const {
  if (!validChannel(number)) return false;
  std::lock_guard lock(mutex_);
  return channel(number).source != nullptr;
}

std::string Mixer::playingName(int number) const {
  if (!validChannel(number)) return {};
  std::lock_guard lock(mutex_);
  const Channel& ch = channel(number);
  return ch.source && ch.keepAlive ? ch.keepAlive->name : std::string();
}

int Mixer::findFreeChannel() const {
  std::lock_guard lock(mutex_);
  return findFreeChannelLocked();
}

void Mixer::reserveChannels(int count) {
  std::lock_guard lock(mutex_);
  // Changes only where the free-channel search begins; sounds already on reserved channels play
  // on.
  reserved_ = std::clamp(count, 0, channelCount);
}

int Mixer::reservedChannels() const {
  std::lock_guard lock(mutex_);
  return reserved_;
}

// Collects finished plays under the mutex and calls their callbacks after letting it go, so a
// callback may start or stop sounds, which takes the mutex again. Completions queued by a callback
// wait for the next call, because this batch was already swapped out.
int Mixer::dispatchCompletions() {
  std::vector<Pending> due;
  Dropped dropped;
  {
    std::lock_guard lock(mutex_);
    for (auto& ch : channels_) {
      if (!ch.ended.pending) continue;
      harvestLocked(ch);
      // The reference belongs to the play that ended: stopLocked clears the pending flag before a
      // new play takes the channel.
      dropped.push_back(std::move(ch.keepAlive));
    }
    due.swap(pending_);
    // The swap left an empty vector without room; reserving again keeps the next 64 entries from
    // allocating.
    pending_.reserve(64);
  }
  dropped.clear();
  // Callbacks run in the order of the frames their plays ended at; equal frames keep the order
  // they were queued in.
  std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) { return a.at < b.at; });
  for (auto& item : due) item.callback(item.event);
  return static_cast<int>(due.size());
}

bool Mixer::hasPendingCompletions() const {
  std::lock_guard lock(mutex_);
  // Counts ends still noted on a channel too, since they reach the queue only when harvested.
  return !pending_.empty() || std::any_of(channels_.begin(), channels_.end(), [](const Channel& ch) {
    return ch.ended.pending && ch.onComplete;
  });
}

int64_t Mixer::renderedFrames() const {
  std::lock_guard lock(mutex_);
  return renderedFrames_;
}

int64_t Mixer::streamUnderruns() const {
  std::lock_guard lock(mutex_);
  return underruns_;
}

void Mixer::waitForStreams(int64_t frames) {
  std::vector<std::shared_ptr<StreamData>> streams;
  {
    // Shared references are copied so that the wait happens with the mutex free and each stream
    // stays alive through it. A stream that is late is logged, and the others are still waited
    // for.
    std::lock_guard lock(mutex_);
    for (auto& ch : channels_)
      if (ch.source && ch.source->kind == SourceData::Kind::stream)
        streams.push_back(std::static_pointer_cast<StreamData>(ch.keepAlive));
  }
  // One frame more than asked, so that a pass end falling on the block boundary is already marked.
  for (auto& stream : streams)
    if (!worker_->waitReadable(*stream, static_cast<uint64_t>(frames) + 1))
      log("audio: stream " + stream->name + " did not decode in time");
}

// Turns the end noted on a channel into a queued completion. The callback is moved out and
// cleared, so one play cannot report twice.
void Mixer::harvestLocked(Channel& ch) {
  if (!ch.ended.pending) return;
  ch.ended.pending = false;
  if (ch.ended.playId == ch.playId && ch.onComplete) {
    // Channel numbers start at 1: the element at index 2 is channel 3.
    const int number = static_cast<int>(&ch - channels_.data()) + 1;
    pending_.push_back({std::move(ch.onComplete), {ch.ended.completed, number}, ch.ended.at});
  }
  ch.onComplete = nullptr;
}

void Mixer::stopLocked(int number, Dropped& dropped) {
  Channel& ch = channel(number);
  // Must come first: a play that already ended reports its own result and frame here, and would
  // otherwise count as stopped.
  harvestLocked(ch);
  if (ch.source) {
    if (ch.onComplete) pending_.push_back({std::move(ch.onComplete), {false, number}, renderedFrames_});
    // Settles an interrupted fade at its goal: a fade-in to 0.8 leaves the volume at 0.8, a
    // fade-out leaves 0 for the next play on this channel.
    if (ch.ramp.active) ch.volume = ch.ramp.stopAtEnd ? 0.0f : ch.ramp.to;
    ch.ramp = {};
    ch.source = nullptr;
    ch.paused = false;
  }
  ch.onComplete = nullptr;
  // Outside the block above because a play that has ended can leave its reference behind with no
  // source set.
  if (ch.keepAlive) dropped.push_back(std::move(ch.keepAlive));
}

int Mixer::findFreeChannelLocked() const {
  // With 4 reserved the search begins at channel 5; with all of them reserved it finds none and
  // returns 0.
  for (int number = reserved_ + 1; number <= channelCount; ++number)
    if (!channel(number).source) return number;
  return 0;
}

float Mixer::currentGainLocked(const Channel& ch) {
  if (!ch.ramp.active) return ch.volume;
  // Linear between the two ends: 12000 of 24000 frames from 0 to 0.8 gives 0.4.
  return ch.ramp.from + (ch.ramp.to - ch.ramp.from) * float(double(ch.ramp.done) / double(ch.ramp.total));
}

}  // namespace engine
