/*
 * Loads the landscape's map bitmap into image1 and the map texture, and checks what follows a
 * failure: a first failure falls back to relief shading, and a second one to wind shading. It also
 * checks how the shading kinds reuse image2 and how the map-file command picks a file. Before each
 * test, the fixture opens a small window for the GL texture calls, resets the background state,
 * and copies the colour table. It then sets the landscape window from the small fixture world,
 * stores its map names and sizes, and frees both images, since these are globals shared by every
 * test. Results are read from globals such as ReliefShading, load_map_error, ShadingDone and
 * checks, and from the captured message boxes.
 */
#include "display/map_background.h"

#include "support/program_state.h"
#include "tests/display/background_test_support.h"
#include "tests/fixtures/hostile_images.h"
#include "tests/fixtures/world_fixture.h"
#include "tests/platform/wkit_gui_support.h"

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace wkit = platform::wkit;
using namespace background_test;

// Reads the width of level 0 of map_texture; 64 means the 64-column landscape was uploaded. It
// leaves map_texture bound.
int texture_width() {
  GLint w = 0;
  glBindTexture(GL_TEXTURE_2D, map_texture);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
  return w;
}

// Counts each box once if its text contains the phrase anywhere.
int warnings_about(const message_capture& m, const std::string& what) {
  int n = 0;
  for (const auto& b : m.boxes()) n += b.text.find(what) != std::string::npos;
  return n;
}

class map_background_gui_test : public wkit_test::WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    open(200, 150);
    ASSERT_TRUE(world_.ok()) << world_.error();
    reset_background();
    copy_colour_table(messages_);
    set_landscape_window(world_.options().landscape);
    const landscape_options& l = world_.options().landscape;
    // These sizes are what a map must match: in the first test, a map one pixel narrower is
    // refused.
    store_map_names(demo_bmp(), "Demo.trn", l.columns, l.rows, l.cell * l.columns, l.cell * l.rows);
    wkit::free_image(image1);
    wkit::free_image(image2);
  }
  void TearDown() override {
    set_check_menu_entry_hook(nullptr);
    WindowTest::TearDown();
  }
  std::string demo_bmp() const { return (landscape_dir(world_.options(), 3) / "Demo.bmp").string(); }

  temp_world world_{small_world()};
  message_capture messages_;
};

TEST_F(map_background_gui_test, SimulatorMapOfTheTerrainSizeLoadsAndAnotherSizeIsRefused) {
  ASSERT_EQ(load_map(demo_bmp()), 1);
  EXPECT_EQ(CurMapFile, demo_bmp());
  EXPECT_EQ(image1.width, 64);
  EXPECT_EQ(texture_width(), 64);

  // The same picture one pixel narrower.
  wkit::Image narrow;
  narrow.width = 63, narrow.height = 48, narrow.depth = 3;
  narrow.pixels.assign(63 * 48 * 3, 90);
  const std::string narrow_bmp = messages_.folder().at("Narrow.bmp");
  ASSERT_TRUE(wkit::save_image(narrow_bmp, narrow, wkit::ImageFormat::bmp, nullptr));
  ReliefShading = 0;
  // A wrong size is refused without switching the shading kind and without counting in
  // load_map_error, unlike a missing file. image1 is emptied, but the texture keeps its last
  // upload.
  EXPECT_EQ(load_map(narrow_bmp), 0);
  EXPECT_EQ(warnings_about(messages_, "map size"), 1);
  EXPECT_NE(messages_.boxes().back().text.find("(63x48)"), std::string::npos);
  EXPECT_EQ(ReliefShading, 0) << "the kind stays";
  EXPECT_TRUE(image1.empty());
  EXPECT_EQ(texture_width(), 64) << "the texture keeps the previous upload";
  EXPECT_EQ(load_map_error, 0);
}

TEST_F(map_background_gui_test, TheStartKeepsTheShownMapAndAChosenNonAsciiFolderLoads) {
  reload_map("");
  EXPECT_TRUE(image1.empty()) << "no map file, nothing loaded";
  reload_map(demo_bmp());
  ASSERT_EQ(image1.width, 64);
  image1.pixels[0] ^= 0xFF; // a mark a new load would wipe out
  const unsigned char marked = image1.pixels[0];
  // reload_map skips loading when the image already shown has the terrain's size, so the flipped
  // byte survives.
  reload_map(demo_bmp());
  EXPECT_EQ(image1.pixels[0], marked) << "the image shown at the terrain's size stays";

  // The dialog answers in Windows-1252; the folder on disk is spelled in UTF-8.
  const std::string folder = messages_.folder().at("Cartes \xC3\xA9t\xC3\xA9");
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(demo_bmp(), folder + "/Demo.bmp");
  messages_.folder().write("dialogs.txt", "text " + messages_.folder().path() + "/Cartes \xE9t\xE9/Demo.bmp\n");
  ReliefShading = 1;
  wkit::free_image(image1);
  // The dialog's Windows-1252 answer must be turned into the UTF-8 path on disk, as CurMapFile
  // shows. A successful load also resets ReliefShading from 1 to 0.
  get_Condor_map();
  EXPECT_EQ(ReliefShading, 0);
  EXPECT_EQ(image1.width, 64);
  EXPECT_EQ(CurMapFile, folder + "/Demo.bmp");
  EXPECT_EQ(warnings_about(messages_, "Image not loaded"), 0);
}

TEST_F(map_background_gui_test, UnloadableMapFallsBackToReliefThenWindAndTheMapEntryGoesInert) {
  const std::string missing = messages_.folder().at("Missing.bmp");
  const int warnings = cmndta001.nbwarn;
  EXPECT_EQ(load_map(missing), 0);
  EXPECT_EQ(ReliefShading, 1);
  EXPECT_EQ(quenth00.nrelsha, 1);
  EXPECT_EQ(ShadingDone, 1);
  EXPECT_EQ(Computing, 0);
  EXPECT_EQ(load_map_error, 1);
  // One box, the path as it is: once two, the first showing each "/" as "\/".
  ASSERT_EQ(messages_.boxes().size(), 1u);
  EXPECT_EQ(messages_.boxes()[0].text, missing + " \nImage not loaded");
  EXPECT_EQ(messages_.boxes()[0].icon, "warning");
  EXPECT_EQ(cmndta001.nbwarn, warnings + 1) << "counted once";
  EXPECT_EQ(checks[menu_map_relief], 1);
  EXPECT_EQ(checks[menu_map_condor], 0);
  // The fallback shaded and uploaded the relief of the 64-cell window.
  EXPECT_EQ(texture_width(), 64) << "the relief of the 64-cell window";

  // load_map_error now counts to 2, and the second failure chooses wind shading (2).
  EXPECT_EQ(load_map(missing), 0);
  EXPECT_EQ(ReliefShading, 2) << "a second failure falls back to wind shading";
  EXPECT_EQ(load_map_error, 2);

  // The simulator-map entry does nothing now.
  const std::size_t boxes = messages_.boxes().size();
  checks.clear();
  ReliefShading = 0;
  // With two failures behind it, change_map ticks no menu entry, shows no box and loads nothing.
  change_map();
  EXPECT_TRUE(checks.empty());
  EXPECT_EQ(messages_.boxes().size(), boxes);
  EXPECT_TRUE(image1.empty());
}

// Damaged pictures as the landscape's map (the loader's own test reads the
// same files): each is refused with the usual box and the map falls back to
// the relief; a run-length PIC once crashed the map at start. A sound PNG of
// the terrain's size is refused too: landscapes bring their map as a bitmap.
TEST_F(map_background_gui_test, HostileMapImagesAreRefusedWithTheBox) {
  std::vector<testkit::hostile_image> cases = testkit::hostile_images();
  wkit::Image picture;
  picture.width = 64, picture.height = 48, picture.depth = 3;
  picture.pixels.assign(64 * 48 * 3, 90);
  ASSERT_TRUE(wkit::save_image(messages_.folder().at("sound.png"), picture, wkit::ImageFormat::png, nullptr));
  const std::string sound = testkit::ScratchFolder::read(messages_.folder().at("sound.png"));
  cases.push_back({"sound.png", {sound.begin(), sound.end()}, "not a bitmap (BMP) file"});
  for (const testkit::hostile_image& c : cases) {
    const std::string file =
        messages_.folder().write("maps/" + c.name, std::string(c.bytes.begin(), c.bytes.end()));
    const std::size_t boxes = messages_.boxes().size();
    const int logged = messages_.logged(c.name + ": ");
    // Each case resets load_map_error to 0, so every failure counts as a first one and falls back
    // to relief (1), not wind.
    load_map_error = 0;
    ReliefShading = 0;
    EXPECT_EQ(load_map(file), 0) << c.name;
    ASSERT_EQ(messages_.boxes().size(), boxes + 1) << c.name;
    EXPECT_EQ(messages_.boxes().back().text, file + " \nImage not loaded") << c.name;
    EXPECT_EQ(messages_.boxes().back().icon, "warning") << c.name;
    EXPECT_EQ(messages_.logged(c.name + ": "), logged + 1) << c.name << ": the reason is logged";
    EXPECT_EQ(ReliefShading, 1) << c.name;
    EXPECT_TRUE(image1.empty()) << c.name;
  }
  EXPECT_EQ(messages_.logged("sound.png: not a bitmap (BMP) file"), 1);
}

TEST_F(map_background_gui_test, ShadingKindsReuseTheBufferOfTheSameWindow) {
  ReliefShading = 1;
  change_map();
  ASSERT_EQ(ShadingDone, 1);
  EXPECT_EQ(checks[menu_map_relief], 1);
  // X_Dim is the window's width in metres: 64 columns of 90 m.
  EXPECT_EQ(X_Dim, 64 * 90.0f);
  EXPECT_EQ(ReliefShading_0, 0) << "a new buffer keeps the older kind";
  const unsigned char* buffer = image2.pixels.data();
  // The byte offset of column 20 in row 10 of the 64-wide RGB buffer: (10 * 64 + 20) * 3 = 1980.
  const std::size_t inside = (10 * 64 + 20) * 3;

  // So the next relief request shades once more, and the one after only uploads.
  image2.pixels[inside] = 1;
  // ReliefShading_0 still differs from the requested kind, so this call shades again and then
  // records 1. The next call finds them equal and only uploads, leaving the marked byte.
  load_relief();
  EXPECT_NE(image2.pixels[inside], 1);
  EXPECT_EQ(ReliefShading_0, 1);
  const std::vector<unsigned char> relief = image2.pixels;
  image2.pixels[inside] = 1;
  load_relief();
  EXPECT_EQ(image2.pixels[inside], 1);
  image2.pixels[inside] = relief[inside];

  ReliefShading = 3;
  change_map();
  // The sun kind (3) re-shades into the same allocation: the pointer is unchanged.
  EXPECT_EQ(image2.pixels.data(), buffer) << "relief to sun re-shades into the same buffer";
  EXPECT_NE(image2.pixels, relief);
  EXPECT_EQ(ReliefShading_0, 3);
  EXPECT_EQ(checks[menu_map_sun], 1);
  EXPECT_EQ(checks[menu_map_relief], 0);

  // The timer's refresh shades the same kind again.
  image2.pixels[inside] = 1;
  // RecomputeShading forces a re-shade even though the kind is unchanged, and is cleared by it.
  RecomputeShading = 1;
  load_relief();
  EXPECT_NE(image2.pixels[inside], 1);
  EXPECT_EQ(RecomputeShading, 0);
}

TEST_F(map_background_gui_test, ShadingThatCannotBeHadKeepsThePreviousPicture) {
  ReliefShading = 1;
  change_map();
  ASSERT_EQ(ShadingDone, 1);
  const std::vector<unsigned char> relief = image2.pixels;
  const int ni = trn001.ni_00, nj = trn001.nj_00;

  // The allocation fails: load_relief logs the failure and keeps the previous pixels and texture.
  trn001.ni_00 = trn001.nj_00 = 2000000000; // far beyond any memory
  ShadingDone = 0;
  load_relief();
  EXPECT_EQ(ShadingDone, 0);
  EXPECT_EQ(image2.pixels, relief);
  EXPECT_EQ(texture_width(), 64);
  EXPECT_EQ(messages_.logged("No memory for the shading image"), 1);

  trn001.ni_00 = trn001.nj_00 = 0; // no window yet
  load_relief();
  EXPECT_EQ(ShadingDone, 0);
  // Puts back the window's sizes, which the shading code reads from trn001.
  trn001.ni_00 = ni, trn001.nj_00 = nj;
}

TEST_F(map_background_gui_test, PickingAMapFile) {
  DEM = 1;
  messages_.folder().write("dialogs.txt", "text " + demo_bmp() + "\n");
  // With an elevation grid (DEM = 1), the command opens no dialog.
  get_Condor_map();
  EXPECT_TRUE(messages_.boxes().empty()) << "nothing on an elevation grid";

  DEM = 0;
  UseMenu = 1;
  ReliefShading = 2;
  load_map_error = 1;
  DefaultMap = 3;
  CurMapFile.clear();
  // A picked file clears the error count, the relief kind and DefaultMap, and ticks the
  // simulator-map entry instead of the wind entry.
  get_Condor_map();
  ASSERT_EQ(messages_.boxes().size(), 1u);
  EXPECT_EQ(messages_.boxes()[0].kind, "open_file");
  EXPECT_EQ(CurMapFile, demo_bmp());
  EXPECT_EQ(load_map_error, 0);
  EXPECT_EQ(ReliefShading, 0);
  EXPECT_EQ(quenth00.nrelsha, 0);
  EXPECT_EQ(DefaultMap, 0);
  EXPECT_EQ(checks[menu_map_condor], 1);
  EXPECT_EQ(checks[menu_map_wind], 0);
}

} // namespace
