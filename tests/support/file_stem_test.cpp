#include "support/file_stem.h"

#include <gtest/gtest.h>

TEST(FileStem, SplitsAtTheLastDotOfTheFileName) {
  struct Case {
    const char* path;
    const char* stem;
    const char* extension;
  } cases[] = {
      {"D:\\f.dir\\race.igc", "D:\\f.dir\\race", "igc"},
      {"/a.b/race", "/a.b/race", ""},  // a dot in a folder name is no extension
      {"C:\\a.b\\race", "C:\\a.b\\race", ""},
      {"a.b.igc", "a.b", "igc"},
      {"C:/x\\flight.FTR", "C:/x\\flight", "FTR"},
      {"race.igc   ", "race", "igc"},  // trailing blanks of a field
      {"race.", "race", ""},
      {"race", "race", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(file_stem(c.path), c.stem) << c.path;
    EXPECT_EQ(file_extension(c.path), c.extension) << c.path;
  }
}
