// The message beep: it never holds the caller for the tone, and without an
// audio device it stays silent and says so once.

#include "platform/wkit/beep.h"

#include "tests/fixtures/scratch_folder.h"
#include "tests/fixtures/wait_until.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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

// What SDL's disk driver played into its file (16-bit mono samples).
std::vector<std::int16_t> played_samples(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::int16_t> samples(bytes.size() / sizeof(std::int16_t));
  if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
  return samples;
}

// The stretch of sound in the samples, once a tenth of a second of silence
// follows it: first and one past the last sounding sample.
bool sound_ended(const std::vector<std::int16_t>& s, std::size_t& first, std::size_t& end) {
  const auto sounding = [](std::int16_t v) { return v != 0; };
  const auto f = std::find_if(s.begin(), s.end(), sounding);
  if (f == s.end()) return false;
  const auto l = std::find_if(s.rbegin(), s.rend(), sounding);
  first = static_cast<std::size_t>(f - s.begin());
  end = s.size() - static_cast<std::size_t>(l - s.rbegin());
  return s.size() - end >= 4410;
}

// A tone plays on the audio thread; a new one cuts the one still playing.
// SDL's disk driver plays in real time into a file: there the ten-second
// 880 Hz tone stops when the 440 Hz one starts, which sounds its 250 ms
// (11025 samples, 110 periods) and leaves silence.
TEST(wkit_beep, ANewToneCutsTheOneStillPlaying) {
  testkit::ScratchFolder folder;
  const std::string raw = folder.at("played.raw");
  setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
  audio_driver disk("disk");
  auto beeper = wkit::make_sound_card_beeper();
  std::string error;
  const bool played = beeper->beep({880, 10000}, &error);
  if (!played) {
    unsetenv("SDL_DISKAUDIOFILE");
    GTEST_SKIP() << "SDL has no disk audio driver here: " << error;
  }
  EXPECT_TRUE(beeper->beep({440, 250}, &error)) << error;
  std::vector<std::int16_t> s;
  std::size_t first = 0, end = 0;
  const bool ended = testkit::wait_until([&] {
    s = played_samples(raw);
    return sound_ended(s, first, end);
  }, std::chrono::milliseconds(20));
  beeper.reset();
  unsetenv("SDL_DISKAUDIOFILE");
  ASSERT_TRUE(ended) << s.size() << " samples";
  ASSERT_GE(end - first, 11025u);
  const std::size_t second = end - 11025;
  EXPECT_LT(second - first, 44100u * 5) << "the first tone played out instead of being cut by the second";
  int changes = 0;
  for (std::size_t k = second + 1; k < end; ++k) {
    ASSERT_NE(s[k], 0) << "the second tone sounds throughout: " << k - second;
    changes += (s[k] > 0) != (s[k - 1] > 0);
  }
  EXPECT_NEAR(changes, 219, 1) << "440 Hz for 250 ms";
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
