#include "platform/audio/sdl/sdl_backend.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "platform/audio/sdl/mixer.h"

namespace audio {

namespace {
// What the game asks of a device: SDL may grant another rate or channel count.
constexpr int kRate = 48000;
constexpr int kChannels = 2;

// Keeps the audio thread out while the voices change (there is none before the device opens).
class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) {
    if (device_) SDL_LockAudioDevice(device_);
  }
  ~DeviceLock() {
    if (device_) SDL_UnlockAudioDevice(device_);
  }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

// Without a sound card ALSA explains so on stderr in eight lines of its own while SDL looks for a
// device; the one line our caller writes from SDL's error says the same. Stderr points at
// /dev/null for that while.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    int null = ::open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};
}  // namespace

struct SdlBackend::Impl {
  SDL_AudioDeviceID device = 0;
  bool sdlAudio = false;  // SDL's audio part was started for this back end
  Mixer mixer{kRate, kChannels};

  ~Impl() {
    if (device) SDL_CloseAudioDevice(device);
    if (!sdlAudio) return;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // The last part of SDL in use takes SDL's own state with it.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  }

  // SDL holds the device lock while it calls this.
  static void fill(void* self, Uint8* stream, int bytes) {
    auto* impl = static_cast<Impl*>(self);
    int frames = bytes / static_cast<int>(sizeof(float)) / impl->mixer.channels();
    impl->mixer.mix(reinterpret_cast<float*>(stream), frames);
  }
};

SdlBackend::SdlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlBackend::~SdlBackend() = default;

std::unique_ptr<SdlBackend> SdlBackend::open(std::string& error) {
  auto backend = create();
  if (!backend->openDevice(error)) return nullptr;
  return backend;
}

std::unique_ptr<SdlBackend> SdlBackend::create() {
  return std::unique_ptr<SdlBackend>(new SdlBackend(std::make_unique<Impl>()));
}

bool SdlBackend::openDevice(std::string& error) {
  Impl& impl = *impl_;
  if (impl.device) return true;
  QuietStderr quiet;
  if (!impl.sdlAudio) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = std::string("no sound: ") + SDL_GetError();
      return false;
    }
    impl.sdlAudio = true;
  }
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = kChannels;
  want.samples = 1024;  // about 20 ms: short enough that a bounce is heard with the bounce
  want.callback = &Impl::fill;
  want.userdata = &impl;
  SDL_AudioSpec have{};
  SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                                 SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (device == 0) {
    error = std::string("no sound device: ") + SDL_GetError();
    return false;
  }
  // The device starts paused, so its thread is not mixing yet.
  impl.mixer.setOutput(have.freq, have.channels);
  impl.device = device;
  SDL_PauseAudioDevice(device, 0);
  return true;
}

VoiceId SdlBackend::start(const ClipRef& clip, float volume, float pitch, bool loop) {
  DeviceLock lock(impl_->device);
  return impl_->mixer.start(clip, volume, pitch, loop);
}

void SdlBackend::stop(VoiceId voice) {
  DeviceLock lock(impl_->device);
  impl_->mixer.stop(voice);
}

void SdlBackend::setVolume(VoiceId voice, float volume) {
  DeviceLock lock(impl_->device);
  impl_->mixer.setVolume(voice, volume);
}

void SdlBackend::setPitch(VoiceId voice, float pitch) {
  DeviceLock lock(impl_->device);
  impl_->mixer.setPitch(voice, pitch);
}

int SdlBackend::outputRate() const { return impl_->mixer.outputRate(); }
int SdlBackend::channels() const { return impl_->mixer.channels(); }

}  // namespace audio
