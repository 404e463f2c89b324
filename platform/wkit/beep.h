#pragma once
// A short tone for the error and warning messages. A beep returns at once:
// the tone plays on SDL's audio thread while the loop goes on. The sound
// card's device is opened at the first beep; without an audio device every
// beep is silent, and only the call that found out reports why.

#include <memory>
#include <string>
#include <vector>

namespace platform::wkit {

struct Tone {
  int frequency_hz = 0; // 1..20000
  int duration_ms = 0;  // 1..10000; a new tone cuts the one still playing
};

class Beeper {
public:
  virtual ~Beeper() = default;
  // False when nothing sounds; error is set only by the call that found the
  // sound card missing (so the caller logs it once), or for a tone out of range.
  virtual bool beep(const Tone& tone, std::string* error) = 0;
};

// A beeper of its own on the sound card (SDL audio); closes its device when destroyed.
std::unique_ptr<Beeper> make_sound_card_beeper();

// The beeper beep() uses; nullptr restores the shared sound-card beeper.
// Not thread-safe: set before use.
void set_beeper(Beeper* beeper);
bool beep(const Tone& tone, std::string* error);

// Closes the shared sound-card beeper's device (window kit shutdown).
void close_beep_audio();

// Test double: keeps every tone, sounds nothing.
class RecordingBeeper : public Beeper {
public:
  bool beep(const Tone& tone, std::string*) override {
    tones.push_back(tone);
    return true;
  }
  std::vector<Tone> tones;
};

} // namespace platform::wkit
