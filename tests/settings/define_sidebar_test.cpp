/*
 * Checks define_sidebar, which turns quenth01.sidebar_list into slot arrays read back here:
 * SideBarBlocks with count NbSideBarBlocks, and SideBarFntSiz, SideBarTxtCol and SideBarBgdCol.
 * quenth00 supplies the colour scheme and the base font size, and my_task.qflap decides whether a
 * flap item is kept. Each test sets those inputs through lay_out, calls define_sidebar, and
 * compares the arrays. Colour rows are read as rgb triples within 1e-6.
 */
#include "settings/define_sidebar.h"

#include "navigation/task_progress_records.h"
#include "settings/settings_records.h"
#include "state/shared_mod.h"
#include "support/colours.h"
#include "tests/fixtures/message_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct rgb {
  float r, g, b;
};

rgb text_of(int i) { return {SideBarTxtCol[i][0], SideBarTxtCol[i][1], SideBarTxtCol[i][2]}; }
rgb back_of(int i) { return {SideBarBgdCol[i][0], SideBarBgdCol[i][1], SideBarBgdCol[i][2]}; }

void expect_rgb(rgb got, rgb want, const std::string& what) {
  EXPECT_NEAR(got.r, want.r, 1e-6f) << what;
  EXPECT_NEAR(got.g, want.g, 1e-6f) << what;
  EXPECT_NEAR(got.b, want.b, 1e-6f) << what;
}

// Copies only the first NbSideBarBlocks codes, so slots left over from a longer earlier list are
// ignored.
std::vector<int> sidebar_codes() { return {SideBarBlocks, SideBarBlocks + NbSideBarBlocks}; }

class define_sidebar_test : public ::testing::Test {
protected:
  void SetUp() override {
    quenth00 = {};
    quenth01 = {};
    my_task = {};
  }
  void lay_out(const std::string& list, int scheme = 0, bool flaps = false) {
    quenth01.sidebar_list = list;
    quenth00.sidebarcol = scheme;
    my_task.qflap = flaps;
    define_sidebar();
  }
  message_capture messages_;
};

TEST_F(define_sidebar_test, DefaultListGivesEighteenSlotsWithTheTargetBlockLarger) {
  define_sidebar();
  EXPECT_EQ(sidebar_codes(), (std::vector<int>{7010, 7020, 7030, 7040, 7050, 7060, 7070, 7080, 7090, 7100, 7110, 7120, 7130,
                                       7140, 7150, 7160, 7170, 7190}));
  for (int i = 0; i < NbSideBarBlocks; ++i) {
    // Next-turnpoint blocks get 18 points, while every other block gets 14.
    EXPECT_EQ(SideBarFntSiz[i], SideBarBlocks[i] == sb_nxtp ? 18 : 14) << i;
    expect_rgb(text_of(i), {0.0f, 0.25f, 0.5f}, "default text colour");
    expect_rgb(back_of(i), {1, 1, 1}, "scheme 0 is white");
  }
  EXPECT_EQ(sidebar_code(32), sb_ddhf);
  EXPECT_EQ(sidebarnames[17], "PRGB");
}

TEST_F(define_sidebar_test, ItemsNamesBracketsAndFlaps) {
  struct list_case {
    std::string list;
    bool flaps;
    std::vector<int> codes;
    std::vector<int> sizes;
  };
  // A flap item is kept only while qflap is set. Only the first four letters decide, so FLAPS and
  // FLAP[F=X] are dropped too. An unknown name still takes a slot as sb_none.
  const list_case cases[] = {
      {"FLAP,ALT", false, {sb_alt}, {14}},
      {"FLAP,ALT", true, {sb_flap, sb_alt}, {14, 14}},
      {"FLAP[F=X],ALT", false, {sb_alt}, {14}},   // the first four letters decide
      {"FLAPS,ALT", false, {sb_alt}, {14}},
      {"alt,ALT   ,  SPD", false, {sb_none, sb_alt, sb_spd}, {14, 14, 14}},
      {"ALT[F=L,ALT[F=L]x", false, {sb_none, sb_none}, {14, 14}}, // no bracket form: whole names
      {"[F=X],ALT", false, {sb_none, sb_alt}, {14, 14}},           // no name before the bracket: no options
      {"NXTP[F=M],NXTP[F=S],ALT[F=X],SPD[F=L]", false, {sb_nxtp, sb_nxtp, sb_alt, sb_spd}, {14, 12, 18, 16}},
      {"ALT[F=Q],SPD[G=1;F=S;F=X]", false, {sb_alt, sb_spd}, {14, 18}}, // unknown step, unknown key, later wins
      {"ALT,,SPD", false, {sb_alt}, {14}},                              // an empty item ends the list
      {"   ", false, {}, {}},
  };
  for (const list_case& c : cases) {
    lay_out(c.list, 0, c.flaps);
    EXPECT_EQ(sidebar_codes(), c.codes) << c.list;
    EXPECT_EQ(std::vector<int>(SideBarFntSiz, SideBarFntSiz + NbSideBarBlocks), c.sizes) << c.list;
  }
}

TEST_F(define_sidebar_test, ColourSchemes) {
  lay_out("ALT,BLNK,SPD,HDG", 1);
  expect_rgb(back_of(0), {1, 1, 1}, "scheme 1 ALT");
  expect_rgb(back_of(1), {1, 1, 1}, "scheme 1 BLNK");
  expect_rgb(back_of(2), {0.8f, 0.8f, 0.8f}, "scheme 1 SPD");
  expect_rgb(back_of(3), {1, 1, 1}, "scheme 1 HDG");

  lay_out("ALT,SPD,BLNK,HDG,CLMB", 2);
  // In scheme 2 the hue advances 126 degrees per non-blank item. CLMB is the fourth such item, so
  // its hue is 3 × 126 = 378, which wraps to 18. BLNK stays white and is not counted.
  const int hues[] = {0, 126, -1, 252, 18};
  for (int i = 0; i < 5; ++i) {
    if (hues[i] < 0) {
      expect_rgb(back_of(i), {1, 1, 1}, "scheme 2 BLNK");
      continue;
    }
    int h = hues[i], v = 77, c = 20, r = 0, g = 0, b = 0;
    // The expected colour comes from the same tsthvc and hvcrgb calls, with value 77 and chroma
    // 20, scaled from 0–255 to 0–1.
    tsthvc(h, v, c, true);
    hvcrgb(h, v, c, r, g, b);
    expect_rgb(back_of(i), {r / 255.0f, g / 255.0f, b / 255.0f}, "scheme 2 hue " + std::to_string(hues[i]));
  }
  EXPECT_FALSE(back_of(0).r == back_of(0).g && back_of(0).g == back_of(0).b) << "hue 0 is not a grey";

  // Only scheme 3 reads B and T, as a hex code or a colour name. An unreadable value gives grey
  // 127.
  lay_out("SPD[B=#FFFF00;T=red],ALT[T=#zz],HDG", 3);
  expect_rgb(back_of(0), {1, 1, 0}, "scheme 3 background");
  expect_rgb(text_of(0), {1, 0, 0}, "scheme 3 text");
  expect_rgb(text_of(1), {127 / 255.0f, 127 / 255.0f, 127 / 255.0f}, "an unreadable colour is grey");
  expect_rgb(back_of(2), {1, 1, 1}, "scheme 3 without B");
  expect_rgb(text_of(2), {0.0f, 0.25f, 0.5f}, "scheme 3 without T");

  lay_out("SPD[B=#FFFF00;T=red]", 0);
  expect_rgb(back_of(0), {1, 1, 1}, "B and T count only in scheme 3");
  expect_rgb(text_of(0), {0.0f, 0.25f, 0.5f}, "B and T count only in scheme 3");

  for (int scheme : {-1, 4, 99}) {
    // Scheme 1 greys slot 1 first, so white afterwards shows that an unknown scheme overwrites the
    // background.
    lay_out("ALT,SPD", 1); // leaves grey in slot 1
    lay_out("ALT,SPD", scheme);
    expect_rgb(back_of(1), {1, 1, 1}, "unknown scheme " + std::to_string(scheme) + " gives white");
  }
}

TEST_F(define_sidebar_test, ReReadLeavesNothingOfTheEarlierList) {
  lay_out("SPD[B=#FFFF00;T=red;F=X],HDG,CLMB", 3);
  lay_out("xx[F=S],ALT", 0);
  EXPECT_EQ(sidebar_codes(), (std::vector<int>{sb_none, sb_alt}));
  // The unknown item keeps its F=S, giving 14 − 2 = 12. Its colours return to the defaults of
  // scheme 0.
  EXPECT_EQ(SideBarFntSiz[0], 12);
  expect_rgb(back_of(0), {1, 1, 1}, "reset background");
  expect_rgb(text_of(0), {0.0f, 0.25f, 0.5f}, "reset text");
}

TEST_F(define_sidebar_test, SixtyFiveItemsKeepSixtyFourWithOneLogLine) {
  std::string list = "BLNK";
  for (int i = 1; i < 65; ++i) list += ",ALT";
  const int before = SideBarListVersion;
  lay_out(list);
  // The 65th item is dropped with one log line, and each define raises SideBarListVersion by one.
  EXPECT_EQ(NbSideBarBlocks, 64);
  EXPECT_EQ(SideBarBlocks[63], sb_alt);
  EXPECT_EQ(messages_.logged("beyond 64"), 1);
  EXPECT_EQ(SideBarListVersion, before + 1);
}

TEST_F(define_sidebar_test, FontSizesStayWithinTheKitsRange) {
  quenth00.txtfontsize = 0;
  lay_out("ALT[F=S],SPD,NXTP");
  // A base of 0 is first raised to 1, so F=S cannot go below 1. NXTP then adds its usual 4, giving
  // 5.
  EXPECT_EQ(SideBarFntSiz[0], 1);
  EXPECT_EQ(SideBarFntSiz[1], 1);
  EXPECT_EQ(SideBarFntSiz[2], 5) << "the base is held at 1 first";
  quenth00.txtfontsize = 5000;
  lay_out("ALT[F=X],SPD");
  // A base of 5000 is capped at 1000, even for F=X.
  EXPECT_EQ(SideBarFntSiz[0], 1000);
  EXPECT_EQ(SideBarFntSiz[1], 1000);
}

} // namespace
