/*
 * Plays square-wave tones through SDL audio. beep() checks the tone's range, opens the device on
 * first use, then, under the device lock, resets the state that SDL's fill callback consumes
 * sample by sample, and unpauses the device. The free beep() sends each tone to the beeper given
 * to set_beeper, or else to one shared sound_card_beeper made on first use, whose device
 * close_beep_audio closes.
 */
#include "platform/wkit/beep.h"

#include <SDL.h>

#include <cmath>

namespace platform::wkit {

namespace {

constexpr int sample_rate = 44100;  // Hz
// 512 / 44100 Hz is about 11.6 ms per callback.
constexpr int buffer_samples = 512; // about 12 ms of latency
constexpr double amplitude = 8000.0; // of 32767: a moderate square wave
constexpr int max_frequency_hz = 20000, max_duration_ms = 10000;

class sound_card_beeper final : public Beeper {
public:
  ~sound_card_beeper() override { close(); }

  bool beep(const Tone& tone, std::string* error) override {
    if (tone.frequency_hz < 1 || tone.frequency_hz > max_frequency_hz || tone.duration_ms < 1 ||
        tone.duration_ms > max_duration_ms) {
      if (error) *error = "tone out of range";
      return false;
    }
    if (!open(error)) return false;
    SDL_LockAudioDevice(device_);
    // Half a period in samples, e.g. 440 Hz gives 44100 / 880, about 50.1 samples high, then as
    // many low.
    half_period_ = sample_rate / (2.0 * tone.frequency_hz);
    phase_ = 0.0;
    // E.g. 250 ms gives 11025 samples. Resetting phase_ and samples_left_ here cuts off any tone
    // still playing.
    samples_left_ = static_cast<long>(sample_rate) * tone.duration_ms / 1000;
    SDL_UnlockAudioDevice(device_);
    // An opened SDL device starts paused; unpausing on every beep is harmless once it runs.
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  void close() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (audio_started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
    // Clearing tried_ lets the next beep try to open the device again.
    audio_started_ = tried_ = false;
  }

private:
  // Opens the device once; a failure is reported by that call only.
  bool open(std::string* error) {
    if (device_ != 0) return true;
    // After a failed attempt, later calls fail without setting error, so a missing card is
    // reported only once.
    if (tried_) return false;
    tried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      if (error) *error = std::string("no audio: ") + SDL_GetError();
      return false;
    }
    audio_started_ = true;
    SDL_AudioSpec want{}, have{};
    want.freq = sample_rate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = buffer_samples;
    want.callback = &sound_card_beeper::fill;
    want.userdata = this;
    // With no allowed changes, SDL converts to the wanted format itself, so fill may always write
    // mono 16-bit samples.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
      if (error) *error = std::string("no audio device: ") + SDL_GetError();
      // Undoes the init, so close() never quits the subsystem for a device that was never opened.
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      audio_started_ = false;
      return false;
    }
    return true;
  }

  // The audio thread: the rest of the tone, then silence.
  static void fill(void* self, Uint8* stream, int bytes) {
    auto* b = static_cast<sound_card_beeper*>(self);
    auto* out = reinterpret_cast<Sint16*>(stream);
    const int n = bytes / static_cast<int>(sizeof(Sint16));
    for (int i = 0; i < n; ++i) {
      if (b->samples_left_ <= 0) {
        out[i] = 0;
        continue;
      }
      // High while the phase within one full period is under half of it, e.g. with a half period
      // of 50.1, samples 0 to 50 are high and 51 to 100 are low.
      const bool high = std::fmod(b->phase_, 2.0 * b->half_period_) < b->half_period_;
      out[i] = static_cast<Sint16>(high ? amplitude : -amplitude);
      b->phase_ += 1.0;
      --b->samples_left_;
    }
  }

  SDL_AudioDeviceID device_ = 0;
  bool tried_ = false, audio_started_ = false;
  // Shared with the audio thread under the device lock.
  double half_period_ = 1.0, phase_ = 0.0; // samples
  long samples_left_ = 0;
};

std::unique_ptr<sound_card_beeper>& shared_sound_card() {
  // Made on the first call; destroyed at program exit, where the destructor calls close().
  static std::unique_ptr<sound_card_beeper> b = std::make_unique<sound_card_beeper>();
  return b;
}

Beeper* current_beeper = nullptr;

} // namespace

std::unique_ptr<Beeper> make_sound_card_beeper() { return std::make_unique<sound_card_beeper>(); }

void set_beeper(Beeper* beeper) { current_beeper = beeper; }

bool beep(const Tone& tone, std::string* error) {
  Beeper* b = current_beeper ? current_beeper : shared_sound_card().get();
  return b->beep(tone, error);
}

void close_beep_audio() { shared_sound_card()->close(); }

} // namespace platform::wkit
