// A side-bar line fitted to its column, measured at 10 px a character.

#include "display/sidebar_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

int ten_px_a_character(const std::string& text) { return 10 * static_cast<int>(text.size()); }

TEST(sidebar_fit, NamesGiveWayToWholeLimitsThenTheEndIsCut) {
  const std::string e(1, ellipsis);
  struct fit_case {
    const char* text;
    int room;
    bool keep_limits;
    std::string shown;
  };
  const fit_case cases[] = {
      {"DEMO TMA:1981m-2896m", 200, true, "DEMO TMA:1981m-2896m"},   // fits as it is
      {"DEMO TMA:1981m-2896m", 190, true, "DEMO T" + e + ":1981m-2896m"},
      {"DEMO TMA:1981m-2896m", 180, true, "DEMO" + e + ":1981m-2896m"}, // the blank before the cut dropped
      {"DEMO TMA:1981m-2896m", 130, true, e + ":1981m-2896m"},
      {"DEMO TMA:1981m-2896m", 120, true, "1981m-2896m"},             // the limits alone
      {"DEMO TMA:1981m-2896m", 100, true, "DEMO TMA:" + e},            // not even those: the end cut
      {"A:B:GND-1000ft AGL", 170, true, "A" + e + ":GND-1000ft AGL"},  // the last colon starts the limits
      {"+2:3-Ridge Top", 100, false, "+2:3-Ridg" + e},                 // a name without limits
      {"No cunimb data", 5, false, ""},                                // no room at all
      {":1981m-2896m", 100, true, ":1981m-28" + e},                   // no name to shorten
  };
  for (const fit_case& c : cases) {
    const std::string shown = fit_to_column(c.text, c.room, c.keep_limits, ten_px_a_character);
    EXPECT_EQ(shown, c.shown) << c.text << " in " << c.room << " px";
    EXPECT_LE(ten_px_a_character(shown), c.room) << c.text;
  }
}

} // namespace
