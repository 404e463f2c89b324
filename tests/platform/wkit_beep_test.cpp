// The message beep: it never holds the caller for the tone, and without an
// audio device it stays silent and says so once.

#include "platform/wkit/beep.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

namespace wkit = platform::wkit;

class audio_driver {
public:
  explicit audio_driver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
  ~audio_driver() { unsetenv("SDL_AUDIODRIVER"); }
};

TEST(wkit_beep, WithoutAudioDeviceSilentAndReportedOnce) {
  audio_driver none("no_such_driver");
  auto beeper = wkit::make_sound_card_beeper();
  std::string first, second;
  EXPECT_FALSE(beeper->beep({880, 500}, &first));
  EXPECT_FALSE(first.empty());
  EXPECT_FALSE(beeper->beep({440, 250}, &second));
  EXPECT_TRUE(second.empty()) << "the missing device is reported by the first beep only";
}

// A tone plays on the audio thread; a new one cuts the one still playing.
TEST(wkit_beep, ANewToneCutsTheOneStillPlaying) {
  audio_driver dummy("dummy"); // SDL's silent driver consumes samples in real time
  auto beeper = wkit::make_sound_card_beeper();
  std::string error;
  const bool played = beeper->beep({880, 10000}, &error);
  if (!played) GTEST_SKIP() << "SDL has no dummy audio driver here: " << error;
  EXPECT_TRUE(beeper->beep({440, 250}, &error)) << error;
}

TEST(wkit_beep, ToneOutOfRangeRefused) {
  auto beeper = wkit::make_sound_card_beeper();
  for (wkit::Tone t : {wkit::Tone{0, 100}, wkit::Tone{440, 0}, wkit::Tone{-5, 100}, wkit::Tone{440, 60000}}) {
    std::string error;
    EXPECT_FALSE(beeper->beep(t, &error)) << t.frequency_hz << " Hz " << t.duration_ms << " ms";
    EXPECT_EQ(error, "tone out of range");
  }
}

TEST(wkit_beep, RecordingDoubleTakesTheSharedBeep) {
  wkit::RecordingBeeper recorder;
  wkit::set_beeper(&recorder);
  EXPECT_TRUE(wkit::beep({880, 500}, nullptr));
  wkit::set_beeper(nullptr);
  ASSERT_EQ(recorder.tones.size(), 1u);
  EXPECT_EQ(recorder.tones[0].frequency_hz, 880);
  EXPECT_EQ(recorder.tones[0].duration_ms, 500);
}

} // namespace
