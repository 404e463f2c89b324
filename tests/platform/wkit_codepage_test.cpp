// Windows-1252 texts at the border of the window.

#include "platform/wkit/codepage.h"

#include <gtest/gtest.h>

namespace {

using namespace platform::wkit;

TEST(WkitCodepage, WindowsBytesBecomeTheirCharactersAndBack) {
  struct Case {
    unsigned char byte;
    char32_t unicode;
  };
  const Case cases[] = {
      {'A', U'A'},      {0xE9, U'\u00E9'}, {0x80, U'\u20AC'}, {0x9C, U'\u0153'},
      {0x85, U'\u2026'}, {0xFF, U'\u00FF'}, {0x81, U'\u0081'}, // an open byte stays a control
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cp1252_to_unicode(c.byte), c.unicode) << int(c.byte);
    EXPECT_EQ(unicode_to_cp1252(c.unicode), c.byte) << int(c.byte);
  }
  EXPECT_EQ(unicode_to_cp1252(U'\u4E2D'), -1);
}

TEST(WkitCodepage, Utf8RoundTripAndRefusals) {
  const std::string text = "Zo\xEB \x80 5\x85";
  const std::string utf8 = cp1252_to_utf8(text);
  EXPECT_EQ(utf8, "Zo\xC3\xAB \xE2\x82\xAC 5\xE2\x80\xA6");
  EXPECT_EQ(utf8_to_cp1252(utf8), text);
  // Characters the code page lacks, and broken or overlong sequences.
  EXPECT_EQ(utf8_to_cp1252("a\xE4\xB8\xAD" "b"), "a?b");
  EXPECT_EQ(utf8_to_cp1252("a\xC3"), "a?");
  EXPECT_EQ(utf8_to_cp1252("\xC0\xAF"), "??");
  EXPECT_EQ(utf8_to_unicode("\xF0\x9F\x98\x80"), std::u32string(1, U'\U0001F600'));
}

} // namespace
