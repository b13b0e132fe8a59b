#include "sound/openal/openal_device.h"


#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <pthread.h>
#include <thread>

#include "base/error.h"
#include "sound/openal/openal_functions.h"
#include "sound/openal/wav_file_writer.h"

namespace sound {
namespace {

constexpr int kChunkFrames = 256;  // about 5.8 ms at 44.1 kHz
constexpr int kMinRate = 100;      // the rates a buffer accepts, in samples per second
constexpr int kMaxRate = 200000;

void SaysNothing(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints its complaints to the terminal when OpenAL Soft tries it on a
// machine with no sound card; its error handler is made silent (when ALSA is
// installed at all: OpenAL Soft loads the same library).
void SilenceAlsa() {
  void* alsa = ::dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
  if (alsa == nullptr) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(::dlsym(alsa, "snd_lib_error_set_handler"))) {
    set(&SaysNothing);
  }
}

}  // namespace

struct OpenAlDevice::State {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  bool loopback = false;
  std::chrono::milliseconds pause_after{1000};
  bool paused = false;  // guarded by mutex: the output is paused
  std::unique_ptr<WavFileWriter> wav;
  std::function<void(const std::int16_t*, int)> on_rendered;
  std::thread renderer;
  std::mutex mutex;
  std::condition_variable wake;
  bool stopping = false;
  // Guarded by mutex: the sources and streams started since the renderer last
  // found them stopped, and a count of the starts, which wakes it when it sleeps.
  std::vector<ALuint> started;
  std::uint64_t starts = 0;

  ~State() {
    StopRenderer();
    if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
    if (context != nullptr) alcDestroyContext(context);
    if (device != nullptr) alcCloseDevice(device);
  }

  void MixInto(std::vector<std::int16_t>& block, int frames) {
    block.assign(static_cast<std::size_t>(frames) * kOutputChannels, 0);
    alcRenderSamplesSOFT(device, block.data(), frames);
    if (wav) wav->Append(block.data(), block.size());
    if (on_rendered) on_rendered(block.data(), frames);
  }

  // Mixes a block every few milliseconds while something plays. When nothing
  // does, it sleeps until a source is played or a block queued. The silence
  // it sleeps through still goes into the recording, at its true length, a
  // quarter of a second at a time, so that the file keeps up with the clock.
  void RenderInRealTime() {
    pthread_setname_np(pthread_self(), "audio render");
    using Clock = std::chrono::steady_clock;
    const auto chunk = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(double(kChunkFrames) / kOutputRate));
    std::vector<std::int16_t> block;
    auto next = Clock::now();
    std::unique_lock lock(mutex);
    while (!stopping) {
      const std::uint64_t seen = starts;
      if (!AnythingPlays()) {
        const auto woken = [&] { return stopping || starts != seen; };
        bool awake = false;
        while (!awake) {
          if (wav) {
            awake = wake.wait_for(lock, std::chrono::milliseconds(250), woken);
          } else {
            wake.wait(lock, woken);
            awake = true;
          }
          const auto now = Clock::now();
          if (now > next) {
            lock.unlock();
            next += RecordSilence(now - next);  // whole frames: no drift over a long wait
            lock.lock();
          }
        }
        if (stopping) break;
      }
      lock.unlock();
      MixInto(block, kChunkFrames);
      lock.lock();
      next += chunk;
      if (Clock::now() - next > std::chrono::milliseconds(100)) next = Clock::now();  // fell behind
      wake.wait_until(lock, next, [this] { return stopping; });
    }
  }

  // With an output: pauses it once nothing has sounded for a while, and
  // sleeps until something is played again (Started resumes it). While
  // something sounds it looks a few times a second whether it still does.
  void PauseWhenQuiet() {
    pthread_setname_np(pthread_self(), "audio pause");
    std::unique_lock lock(mutex);
    while (!stopping) {
      if (AnythingPlays()) {
        wake.wait_for(lock, std::chrono::milliseconds(100), [this] { return stopping; });
        continue;
      }
      const std::uint64_t seen = starts;
      // Quiet: if it stays so for a while, the output is paused.
      if (wake.wait_for(lock, pause_after, [&] { return stopping || starts != seen; })) continue;
      alcDevicePauseSOFT(device);
      paused = true;
      wake.wait(lock, [&] { return stopping || starts != seen; });
    }
  }

  // Called with the mutex held: forgets the started sources that have stopped.
  bool AnythingPlays() {
    started.erase(std::remove_if(started.begin(), started.end(),
                                 [](ALuint source) {
                                   ALint state = AL_STOPPED;
                                   alGetSourcei(source, AL_SOURCE_STATE, &state);
                                   return state != AL_PLAYING;
                                 }),
                  started.end());
    return !started.empty();
  }

  // The silence of a sleep, in the recording only (nothing is mixed): the
  // whole frames that fit in the length; returns the time they stand for.
  std::chrono::steady_clock::duration RecordSilence(std::chrono::steady_clock::duration length) {
    const std::int64_t frames =
        std::chrono::duration_cast<std::chrono::nanoseconds>(length).count() * kOutputRate /
        1000000000;
    if (wav) {
      const std::vector<std::int16_t> silence(std::size_t{4096} * kOutputChannels);
      for (std::int64_t left = frames; left > 0; left -= 4096) {
        const std::int64_t part = std::min<std::int64_t>(left, 4096);
        wav->Append(silence.data(), static_cast<std::size_t>(part) * kOutputChannels);
      }
    }
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::nanoseconds(frames * 1000000000 / kOutputRate));
  }

  // A source was played or a stream given a block: a sleeping renderer wakes,
  // a paused output is resumed.
  void Started(ALuint source) {
    {
      std::lock_guard lock(mutex);
      if (std::find(started.begin(), started.end(), source) == started.end()) {
        started.push_back(source);
      }
      ++starts;
      if (paused) {
        alcDeviceResumeSOFT(device);
        paused = false;
      }
    }
    wake.notify_all();
  }
  // Before a source is deleted.
  void Forget(ALuint source) {
    std::lock_guard lock(mutex);
    started.erase(std::remove(started.begin(), started.end(), source), started.end());
  }

  void StopRenderer() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    wake.notify_all();
    if (renderer.joinable()) renderer.join();
    if (wav) wav->Close();
  }
};

namespace {

// An AL buffer, shared by the master source and its copies.
struct SharedBuffer {
  ALuint id = 0;
  ~SharedBuffer() {
    if (id != 0) alDeleteBuffers(1, &id);
  }
};

class OpenAlSource : public SoundBuffer {
 public:
  OpenAlSource(std::shared_ptr<OpenAlDevice::State> device, std::shared_ptr<SharedBuffer> buffer,
               int recording_rate)
      : device_(std::move(device)), buffer_(std::move(buffer)), recording_rate_(recording_rate) {
    alGetError();
    alGenSources(1, &source_);
    if (alGetError() != AL_NO_ERROR) throw base::Error("Sound Buffer cannot be made");
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer_->id));
    alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);  // no distance or direction effects
    alSource3f(source_, AL_POSITION, 0, 0, 0);
  }
  ~OpenAlSource() override {
    device_->Forget(source_);
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);  // the buffer can go once no source holds it
    alDeleteSources(1, &source_);
  }

  void Play(bool looping) override {
    alSourcei(source_, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
    alSourcePlay(source_);
    device_->Started(source_);
  }
  void Stop() override { alSourceStop(source_); }
  void Rewind() override { alSourceRewind(source_); }
  bool SetFrequency(int rate) override {
    if (rate != 0 && (rate < kMinRate || rate > kMaxRate)) return false;
    alSourcef(source_, AL_PITCH, rate == 0 ? 1.0f : static_cast<float>(rate) / recording_rate_);
    return true;
  }
  bool SetPan(int) override { return true; }  // the system keeps every sound centred
  bool SetVolume(int hundredths_of_db) override {
    if (hundredths_of_db < -10000 || hundredths_of_db > 0) return false;
    const float gain =
        hundredths_of_db <= -10000 ? 0.0f : std::pow(10.0f, hundredths_of_db / 2000.0f);
    alSourcef(source_, AL_GAIN, gain);
    return true;
  }
  bool IsPlaying() const override {
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
  }

  const std::shared_ptr<SharedBuffer>& Buffer() const { return buffer_; }
  int RecordingRate() const { return recording_rate_; }

 private:
  std::shared_ptr<OpenAlDevice::State> device_;
  std::shared_ptr<SharedBuffer> buffer_;
  int recording_rate_;
  ALuint source_ = 0;
};

class OpenAlStream : public AudioStream {
 public:
  OpenAlStream(std::shared_ptr<OpenAlDevice::State> device, int rate)
      : device_(std::move(device)), rate_(rate) {
    alGenSources(1, &source_);
    alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
  }
  ~OpenAlStream() override {
    device_->Forget(source_);
    Reset();
    alDeleteSources(1, &source_);
  }

  void Queue(const std::int16_t* samples, std::size_t count) override {
    Recycle();
    if (count == 0) return;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, samples, static_cast<ALsizei>(count * 2), rate_);
    alSourceQueueBuffers(source_, 1, &buffer);
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) alSourcePlay(source_);  // first block, or resumed after running dry
    device_->Started(source_);
  }

  void Reset() override {
    alSourceStop(source_);
    Recycle();
    alSourcei(source_, AL_BUFFER, 0);
  }

  bool Playing() override {
    Recycle();
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
  }

 private:
  // Deletes the blocks that have been heard (all of them once stopped).
  void Recycle() {
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
      ALuint buffer = 0;
      alSourceUnqueueBuffers(source_, 1, &buffer);
      alDeleteBuffers(1, &buffer);
    }
  }

  std::shared_ptr<OpenAlDevice::State> device_;
  int rate_;
  ALuint source_ = 0;
};

ALenum AlFormat(const WaveFormat& format) {
  if (format.format_tag != 1) return AL_NONE;
  if (format.channels == 1 && format.bits_per_sample == 8) return AL_FORMAT_MONO8;
  if (format.channels == 1 && format.bits_per_sample == 16) return AL_FORMAT_MONO16;
  if (format.channels == 2 && format.bits_per_sample == 8) return AL_FORMAT_STEREO8;
  if (format.channels == 2 && format.bits_per_sample == 16) return AL_FORMAT_STEREO16;
  return AL_NONE;
}

}  // namespace

bool OpenAlDevice::CanPlay(const WaveFormat& format, const std::string& samples) {
  return AlFormat(format) != AL_NONE && format.samples_per_second != 0 && !samples.empty();
}

std::unique_ptr<OpenAlDevice> OpenAlDevice::Open(const OpenAlOptions& options) {
  if (!LoadOpenAl()) return nullptr;  // OpenAL Soft is not installed
  auto state = std::make_shared<State>();
  state->pause_after = options.pause_after;
  if (!options.loopback && options.wav_path.empty()) {
    // Whatever the desktop offers, as OpenAL Soft chooses: PipeWire's or
    // PulseAudio's server, or ALSA.
    SilenceAlsa();
    state->device = alcOpenDevice(nullptr);
    if (state->device != nullptr) state->context = alcCreateContext(state->device, nullptr);
  }
  if (state->context == nullptr) {
    if (state->device != nullptr) alcCloseDevice(state->device);
    state->device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (state->device == nullptr) return nullptr;
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT,
                                 ALC_FREQUENCY,
                                 kOutputRate,
                                 0};
    state->context = alcCreateContext(state->device, attributes);
    if (state->context == nullptr) return nullptr;
    state->loopback = true;
  }
  alcMakeContextCurrent(state->context);
  if (state->loopback) {
    if (!options.wav_path.empty()) {
      state->wav = std::make_unique<WavFileWriter>(options.wav_path, kOutputChannels, kOutputRate);
      if (options.timeline_start) {
        state->RecordSilence(std::chrono::steady_clock::now() - *options.timeline_start);
      }
    }
    state->on_rendered = options.on_rendered;
    if (options.realtime)
      state->renderer = std::thread([raw = state.get()] { raw->RenderInRealTime(); });
  } else {
    state->renderer = std::thread([raw = state.get()] { raw->PauseWhenQuiet(); });
  }
  return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(std::move(state)));
}

OpenAlDevice::OpenAlDevice(std::shared_ptr<State> state) : state_(std::move(state)) {}

OpenAlDevice::~OpenAlDevice() { Shutdown(); }

void OpenAlDevice::Shutdown() { state_->StopRenderer(); }

bool OpenAlDevice::IsLoopback() const { return state_->loopback; }

bool OpenAlDevice::Paused() const {
  std::lock_guard lock(state_->mutex);
  return state_->paused;
}

std::unique_ptr<AudioStream> OpenAlDevice::CreateStream(int samples_per_second) {
  return std::make_unique<OpenAlStream>(state_, samples_per_second);
}

std::vector<std::int16_t> OpenAlDevice::Render(int frames) {
  std::vector<std::int16_t> block;
  if (state_->loopback && !state_->renderer.joinable()) state_->MixInto(block, frames);
  return block;
}

std::unique_ptr<SoundBuffer> OpenAlDevice::CreateBuffer(const WaveFormat& format,
                                                        const std::string& samples) {
  if (!CanPlay(format, samples)) throw base::Error("Sound Buffer cannot be made");
  const ALenum al_format = AlFormat(format);
  auto buffer = std::make_shared<SharedBuffer>();
  alGetError();
  alGenBuffers(1, &buffer->id);
  const std::size_t frame_bytes = format.channels * format.bits_per_sample / 8;
  alBufferData(buffer->id, al_format, samples.data(),
               static_cast<ALsizei>(samples.size() / frame_bytes * frame_bytes),
               static_cast<ALsizei>(format.samples_per_second));
  if (alGetError() != AL_NO_ERROR) throw base::Error("Sound Buffer cannot be made");
  return std::make_unique<OpenAlSource>(state_, std::move(buffer),
                                        static_cast<int>(format.samples_per_second));
}

namespace {

class SharedDevice : public SoundDevice {
 public:
  explicit SharedDevice(std::shared_ptr<OpenAlDevice> device) : device_(std::move(device)) {}
  std::unique_ptr<SoundBuffer> CreateBuffer(const WaveFormat& format,
                                            const std::string& samples) override {
    return device_->CreateBuffer(format, samples);
  }
  std::unique_ptr<SoundBuffer> Duplicate(SoundBuffer& master) override {
    return device_->Duplicate(master);
  }

 private:
  std::shared_ptr<OpenAlDevice> device_;
};

}  // namespace

std::unique_ptr<SoundDevice> ShareDevice(std::shared_ptr<OpenAlDevice> device) {
  if (!device) return nullptr;
  return std::make_unique<SharedDevice>(std::move(device));
}

std::unique_ptr<SoundBuffer> OpenAlDevice::Duplicate(SoundBuffer& master) {
  auto& original = static_cast<OpenAlSource&>(master);
  return std::make_unique<OpenAlSource>(state_, original.Buffer(), original.RecordingRate());
}

}  // namespace sound
