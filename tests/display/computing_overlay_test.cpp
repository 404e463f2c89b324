// The computing overlay's line and bar from the progress values.

#include "display/write_computing.h"

#include <gtest/gtest.h>

namespace {

// The overlay texts are reset before each test, so each test starts from the default line.
class computing_overlay_test : public ::testing::Test {
protected:
  void SetUp() override { reset_computing_texts(); }
};

// Each negative code from -1 to -6 selects a stage text, returns 0 for the bar, and ends the line
// with one space. The French flag swaps the text but leaves it full length.
TEST_F(computing_overlay_test, StageTextsInBothLanguages) {
  const struct {
    int progress;
    const char *english, *french;
  } cases[] = {
      {-1, "Computing: ", "Calcul en cours :"},
      {-2, "Topography computing", "Calcul de la topographie"},
      {-3, "Reading files", "Lecture des fichiers"},
      {-4, "Relief shading", "Ombrage"},
      {-5, "Downloading, please wait", "T\xE9l\xE9" "chargement en cours, veuillez patienter"},
      {-6, "Pre-computing Airspace", "Pr\xE9-calcul de l'Espace A\xE9rien"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(update_computing_texts(c.progress, false, ""), 0);
    EXPECT_EQ(computing_line(), std::string(c.english) + " ") << c.progress;
    update_computing_texts(c.progress, true, "");
    EXPECT_EQ(computing_line(), std::string(c.french) + " ") << c.progress << ": whole, never cut";
  }
}

// Before any stage the line reads "Computing... 100%". After a stage, a percentage is returned as
// given and is shown right-aligned in five places after the stage text.
TEST_F(computing_overlay_test, PercentagesFollowTheStage) {
  EXPECT_EQ(computing_line(), "Computing... 100%");
  update_computing_texts(-2, false, "");
  EXPECT_EQ(update_computing_texts(7, false, ""), 7);
  EXPECT_EQ(computing_line(), "Topography computing    7%");
  update_computing_texts(100, false, "");
  EXPECT_EQ(computing_line(), "Topography computing  100%");
}

// reach_stage shows the given text and a full bar of 100. An unknown code returns 0 and leaves the
// last line unchanged.
TEST_F(computing_overlay_test, ReachStageFullBarUnknownCodeKeepsTheLine) {
  EXPECT_EQ(update_computing_texts(reach_stage, false, "360 m grid - pass: 0"), 100);
  EXPECT_EQ(computing_line(), "360 m grid - pass: 0 ");
  update_computing_texts(-3, false, "");
  update_computing_texts(40, false, "");
  EXPECT_EQ(update_computing_texts(-42, false, ""), 0) << "no bar";
  EXPECT_EQ(computing_line(), "Reading files   40%") << "the line stays";
}

// The bar starts at a quarter of the width and runs to width / 4 + p * width / 200. For a width of
// 801 at 33 that is 200 + 132 = 332. Progress above 100 stops at three quarters of the width.
TEST_F(computing_overlay_test, BarSpansTheMiddleHalfAtFullProgress) {
  EXPECT_EQ(computing_bar_right(800, 0), 200);
  EXPECT_EQ(computing_bar_right(800, 100), 600);
  EXPECT_EQ(computing_bar_right(801, 33), 200 + 33 * 801 / 200);
  EXPECT_EQ(computing_bar_right(800, 250), 600);
}

} // namespace
