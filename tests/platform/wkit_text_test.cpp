// Faces and text measures of the window kit, without a display.

#include "platform/wkit/text.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using namespace platform::wkit;

// Only the file name of the found path is compared, so any font folder passes; the upper-case name
// must find the same file as the lower-case one.
TEST(WkitText, WindowsFaceNamesFindTheirMetricTwins) {
  struct Case {
    const char* name;
    const char* file;
  };
  for (const Case& c : {Case{"arial.ttf", "LiberationSans-Regular.ttf"},
                        Case{"arialbd.ttf", "LiberationSans-Bold.ttf"},
                        Case{"cour.ttf", "LiberationMono-Regular.ttf"},
                        Case{"ARIAL.TTF", "LiberationSans-Regular.ttf"}}) {
    std::string error;
    const std::string path = find_font_file(c.name, &error);
    EXPECT_EQ(fs::path(path).filename(), c.file) << c.name << ": " << error;
  }
}

TEST(WkitText, MissingFaceIsNullWithAReason) {
  std::string error;
  EXPECT_EQ(load_font("nosuchface.ttf", &error), nullptr);
  EXPECT_NE(error.find("nosuchface.ttf"), std::string::npos) << error;
  // An empty name is refused the same way.
  EXPECT_EQ(load_font("", &error), nullptr);
  // A name from a settings or form file never leads to another folder.
  for (const char* name : {"/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
                           "../arial.ttf", "fonts\\arial.ttf", ".."})
    EXPECT_EQ(load_font(name, &error), nullptr) << name;
  // A null face measures as zero width instead of failing.
  EXPECT_EQ(text_box(nullptr, "text").width, 0);
}

TEST(WkitText, ProgramFolderComesBeforeTheSystemFonts) {
  std::string error;
  const fs::path system = find_font_file("cour.ttf", &error);
  // The running test binary's path; its folder is the program folder that is searched first.
  const fs::path exe = fs::read_symlink("/proc/self/exe");
  const fs::path local = exe.parent_path() / "Wkit_Test_Face.ttf";
  fs::copy_file(system, local, fs::copy_options::overwrite_existing);
  // A copy of a real face under a mixed-case name, looked up in lower case, is removed before the
  // expectation so a failure does not leave it behind.
  const std::string found = find_font_file("wkit_test_face.ttf", &error);
  fs::remove(local);
  EXPECT_EQ(found, local.string()) << "any letter case";
}

TEST(WkitText, WidthsGrowWithSizeAndText) {
  std::string error;
  Font* font = load_font("arial.ttf", &error);
  ASSERT_NE(font, nullptr) << error;
  // Loading the same file again gives back the same Font pointer.
  EXPECT_EQ(load_font("arial.ttf", &error), font) << "one face per file";
  int last = 0;
  for (int size : {8, 12, 16, 24, 72, 144}) {
    set_font_size(size);
    // Widths must rise strictly with every larger size.
    const int w = text_box(font, "Waiting for NMEA data").width;
    EXPECT_GT(w, last) << size;
    last = w;
  }
  set_font_size(16);
  last = 0;
  for (const char* text : {"W", "Wa", "Wai", "Wait"}) {
    const TextBox box = text_box(font, text);
    EXPECT_GT(box.width, last) << text;
    EXPECT_GT(box.height, 0) << text;
    last = box.width;
  }
  EXPECT_LT(text_box(font, "_").y_offset, 0) << "the underscore sits below the baseline";
  // Spaces advance but leave no ink, so the box has width and no height.
  EXPECT_EQ(text_box(font, "   ").height, 0);
  EXPECT_GT(text_box(font, "   ").width, 0);
}

TEST(WkitText, WindowsLettersAreDecodedForTheGlyphs) {
  std::string error;
  Font* font = load_font("arial.ttf", &error);
  ASSERT_NE(font, nullptr) << error;
  set_font_size(40);
  const TextBox plain = text_box(font, "E");
  const TextBox accented = text_box(font, "\xC9"); // E with acute
  EXPECT_EQ(accented.width, plain.width);
  EXPECT_GT(accented.height, plain.height + 3) << "the accent stands above the capital";
  EXPECT_EQ(accented.y_offset, plain.y_offset);
  // The euro glyph must have ink and a width different from the byte 0x7F, which serves as the
  // reference for a glyph the face lacks.
  const TextBox euro = text_box(font, "\x80");
  EXPECT_GT(euro.height, 0);
  EXPECT_NE(euro.width, text_box(font, "\x7F").width) << "the euro sign, not a missing glyph";
}

} // namespace
