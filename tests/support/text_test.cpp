/*
 * Table tests for the string helpers in support/text.h. They cover key-value and list splitting,
 * copies between NUL-ended and blank-padded fixed fields, number and time formatting and parsing,
 * case changes, CSV separator swaps, quote and NUL handling, and random characters. Many results
 * drop trailing blanks, and the comparisons ignore them.
 */
#include "support/text.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

TEST(Text, KeyValueLines) {
  struct Case {
    const char* line;
    const char* key;
    const char* val;
  } cases[] = {
      {"Port = 55278", "Port", "55278"},
      {"C:\\x", "C", "\\x"},                     // no "=": split at the colon
      {"Path = C:\\Condor3", "Path", "C:\\Condor3"},  // "=" wins over ":"
      {"  Key=  a b  ", "Key", "a b"},
      {"no separator  ", "no separator", ""},
      {"Empty =", "Empty", ""},
  };
  // "=" is used when present, otherwise the first ":". Key and value are trimmed of blanks on both
  // sides, and a line with neither separator is all key.
  for (const Case& c : cases) {
    std::string key = "old", val = "old";
    extract_key_val(c.line, key, val);
    EXPECT_EQ(key, c.key) << c.line;
    EXPECT_EQ(val, c.val) << c.line;
  }

  struct RelCase {
    const char* line;
    const char* key;
    const char* rel;
    const char* val;
  } rel_cases[] = {
      {"a<=b", "a", "<=", "b"}, {"a != b", "a", "!=", "b"}, {"x >= 3", "x", ">=", "3"},
      {"a<b=c", "a", "<", "b=c"}, {"a[]b", "a", "[]", "b"}, {"plain", "plain", "", ""},
  };
  // The relation is the longest operator at the first operator position, so "<=" wins over "<". In
  // "a<b=c" the "=" stays in the value.
  for (const RelCase& c : rel_cases) {
    std::string key, val, rel;
    extract_key_val_rel(c.line, key, val, rel);
    EXPECT_EQ(key, c.key) << c.line;
    EXPECT_EQ(rel, c.rel) << c.line;
    EXPECT_EQ(val, c.val) << c.line;
  }
}

TEST(Text, ListItems) {
  struct Case {
    const char* list;
    const char* item;
    const char* rest;
  } cases[] = {
      {"a,b,c", "a", "b,c"},
      {"\"x,y\",z", "\"x,y\"", "z"},   // a quoted item keeps its comma and quotes
      {"a, b", "a", " b"},
      {" b", " b", ""},                // the last item comes back as it stands
      {"  a  ,b", "a", "b"},
      {"\"x,y\"q", "\"x,y\"", ""},     // no separator after the closing quote
      {"\"x,y\"qr,s", "\"x,y\"qr", "s"},
      {"\"open,b", "\"open", "b"},     // no closing quote
      {"", "", ""},
      {"   ", "", ""},
  };
  // extract_comma removes the first item from val and leaves the rest there untouched, so "a, b"
  // leaves " b". A quoted item keeps its inner comma and its quotes, and an item is trimmed unless
  // it is the last.
  for (const Case& c : cases) {
    std::string val = c.list, item = "old";
    extract_comma(val, item);
    EXPECT_EQ(item, c.item) << c.list;
    EXPECT_EQ(val, c.rest) << c.list;
  }
  std::string val = "a;b", item;
  extract_list(val, item, ";x");  // only the first character separates
  EXPECT_EQ(item, "a");
  EXPECT_EQ(val, "b");
}

TEST(Text, ReadListKeepsToItsCapacity) {
  struct Case {
    const char* list;
    int n;
    int dropped;
    std::array<const char*, 3> items;
  } cases[] = {
      {"a,b,c", 3, 0, {"a", "b", "c"}},
      {"a,,b", 1, 0, {"a", "", ""}},         // an empty place ends the list
      {"a, b", 2, 0, {"a", " b", ""}},
      {"a,b,c,d,e", 3, 2, {"a", "b", "c"}},  // beyond the capacity: dropped
      {"", 0, 0, {"", "", ""}},
  };
  // Each case hands read_list three slots backed by four, and the guard shows nothing is written
  // past the third. The return value counts items that found no slot (5 into 3 drops 2), and n
  // counts those stored, stopping at the first empty item.
  for (const Case& c : cases) {
    std::array<std::string, 4> entries{};  // entry 3 is a guard the call must not touch
    entries[3] = "guard";
    int n = -1;
    EXPECT_EQ(read_list(c.list, n, std::span(entries).first(3), ",", 0), c.dropped) << c.list;
    EXPECT_EQ(n, c.n) << c.list;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(entries[i], c.items[i]) << c.list << " " << i;
    EXPECT_EQ(entries[3], "guard");
  }
  std::array<std::string, 3> ids;
  int n = 0;
  // A last argument of 3 cuts each stored entry to 3 characters.
  read_list("ABCD;EF", n, ids, ";", 3);  // entries cut to their length
  EXPECT_EQ(n, 2);
  EXPECT_EQ(ids[0], "ABC");
  EXPECT_EQ(ids[1], "EF");

  const std::array<std::string, 3> names{"one", "two  ", "two"};
  // list_index gives the 1-based position of the first of the first n entries that equals the key
  // after trimming, so "two  " at position 2 matches ahead of "two". 0 means no match, and an n
  // above the array size is limited to it.
  EXPECT_EQ(list_index("two", 3, names), 2);
  EXPECT_EQ(list_index("three", 3, names), 0);
  EXPECT_EQ(list_index("two", 1, names), 0);
  EXPECT_EQ(list_index("two", 9, names), 2);  // n beyond the list is cut
}

TEST(Text, TwoTextForms) {
  char field[8];
  int n = 0;
  // Into a char field, strcpy_c2f copies up to the field size, pads with blanks after a shorter
  // source, and sets n to the copied length (8, then 3). Into a std::string, the incoming n limits
  // the copy (5 of 8).
  strcpy_c2f("abcdefghij", field, sizeof field, n);
  EXPECT_EQ(n, 8);
  EXPECT_EQ(std::string(field, 8), "abcdefgh");
  n = 5;
  strcpy_c2f("abc", field, sizeof field, n);  // a NUL comes before the limit
  EXPECT_EQ(n, 3);
  EXPECT_EQ(std::string(field, 8), "abc     ");
  std::string s;
  n = 5;
  strcpy_c2f("abcdefgh", s, 32, n);
  EXPECT_EQ(n, 5);
  EXPECT_EQ(s, "abcde");

  char out[6];
  // strcpy_f2c drops trailing blanks and keeps room for the NUL, so 6 bytes hold 5 characters; n
  // returns the length, and a blank or null view gives an empty string.
  strcpy_f2c("abc   ", out, sizeof out, n);
  EXPECT_EQ(n, 3);
  EXPECT_STREQ(out, "abc");
  strcpy_f2c("abcdefgh", out, sizeof out, n);  // cut to the buffer, never past it
  EXPECT_EQ(n, 5);
  EXPECT_STREQ(out, "abcde");
  for (std::string_view blank : {std::string_view(), std::string_view("    ")}) {
    strcpy_f2c(blank, out, sizeof out, n);  // an empty copy, from no pointer at all
    EXPECT_EQ(n, 0);
    EXPECT_STREQ(out, "");
  }
}

TEST(Text, ValuesAsText) {
  // The last three digits each become one part and the rest comes first, so 12345 gives 12.3.4.5.
  EXPECT_EQ(numver_to_char(1701), "1.7.0.1");
  EXPECT_EQ(numver_to_char(1700), "1.7.0.0");
  EXPECT_EQ(numver_to_char(12345), "12.3.4.5");

  struct Truth {
    const char* text;
    bool value;
  } truths[] = {{"1", true}, {"yes", true}, {"Y", true}, {"true", false}, {"0", false}, {"", false}, {" 1", false}};
  // Among these texts, only "1", "yes" and "Y" count as true; "true" and a leading blank do not.
  for (const Truth& t : truths) EXPECT_EQ(is_true(t.text), t.value) << t.text;
  EXPECT_EQ(log2int(true), 1);
  EXPECT_TRUE(int2log(-3));
  EXPECT_FALSE(int2log(0));

  struct Hms {
    float sec;
    std::size_t field;
    const char* text;
  } hms[] = {
      {3723.0f, 8, " 1:02:03"},    {3723.5f, 11, " 1:02:03.50"}, {3723.5f, 8, " 1:02:03"},
      {59.5f, 8, " 0:00:59"},      {59.5f, 11, " 0:00:59.50"},   {360000.0f, 8, "**:00:00"},
  };
  // Hours take two places, right-aligned. A field of 11 adds hundredths, a field of 8 drops them
  // without rounding (59.5 shows 0:00:59), and 360000 s, which is 100 hours, shows "**".
  for (const Hms& h : hms) EXPECT_EQ(to_hms(h.sec, h.field), h.text) << h.sec;
  // Clock times past midnight start again; the midnight itself is 0:00:00.
  const Hms clock[] = {{86399.0f, 8, "23:59:59"}, {86400.0f, 8, " 0:00:00"}, {87173.0f, 8, " 0:12:53"},
                       {87173.5f, 11, " 0:12:53.50"}, {-60.0f, 8, "23:59:00"}, {3723.0f, 8, " 1:02:03"}};
  // to_hms_day wraps every 86400 s, so 87173 is 773 s, which is 0:12:53, and -60 is 23:59:00.
  for (const Hms& h : clock) EXPECT_EQ(to_hms_day(h.sec, h.field), h.text) << h.sec;
  char buf[9];
  // 9 bytes hold the 8 characters and the NUL.
  to_hms_c(3723.0f, buf, sizeof buf);
  EXPECT_STREQ(buf, " 1:02:03");

  struct Sec {
    const char* text;
    int value;
  } secs[] = {{"1:02:03", 3723}, {"10:00:00", 36000}, {"0:0:7", 7}, {"1:02:xx", -999}, {"1:02", -999}, {"x:02:03", -999},
              // from the network: no overflow, no minute or second beyond 59
              {"596524:00:00", -999}, {"596523:14:07", 2147483647}, {"99999999:00:00", -999},
              {"1:60:00", -999}, {"1:00:60", -999}, {"1:-1:00", -999}, {"0:59:59", 3599}};
  // Anything other than three numeric fields with minutes and seconds from 0 to 59 gives -999.
  // 596523:14:07 is exactly 2147483647 s, the largest int, so 596524 hours overflows and is
  // refused.
  for (const Sec& s : secs) EXPECT_EQ(hms2sec(s.text), s.value) << s.text;
}

TEST(Text, CaseAndCsv) {
  std::string s = "abc\xE9Z-1";
  // Only the letters A to Z change case; digits and the minus sign stay.
  majusc(s);
  EXPECT_EQ(s, "ABC\xE9Z-1");  // accented letters stay
  minusc(s);
  EXPECT_EQ(s, "abc\xE9z-1");
  // Case and trailing blanks are ignored, but an extra letter is not.
  EXPECT_TRUE(case_blind_compare("Grey  ", "gREY"));
  EXPECT_FALSE(case_blind_compare("Grey", "Greys"));

  s = "1.5,abc,2.25";
  // Commas become semicolons and dots become commas without one swap feeding the other. to_frcsv
  // changes dots only inside numbers, so quoted text and x.y keep theirs, and from_frcsv swaps
  // back.
  subs_dot_comma(s);
  EXPECT_EQ(s, "1,5;abc;2,25");
  s = "1.5,\"a.b\",x.y,-2.5E3";
  to_frcsv(s);
  EXPECT_EQ(s, "1,5;\"a.b\";x.y;-2,5E3");
  s = "1,5;2";
  from_frcsv(s);
  EXPECT_EQ(s, "1.5,2");
  s = "a,b";
  subs_comma(s);
  EXPECT_EQ(s, "a;b");
  // is_num allows trailing blanks but refuses empty text and an inner blank; is_uint accepts
  // leading zeros but refuses a sign.
  EXPECT_TRUE(is_num("-1.5E3  "));
  EXPECT_FALSE(is_num(""));
  EXPECT_FALSE(is_num("1 5"));
  EXPECT_TRUE(is_uint("042"));
  EXPECT_FALSE(is_uint("-1"));
}

TEST(Text, QuotesAndNuls) {
  struct Case {
    const char* text;
    const char* unquoted;
  } cases[] = {
      {"\"a b\"", "a b"}, {"'a b'  ", "a b"}, {"\"a b'", "\"a b'"}, {"\"", ""}, {"\"a", "\"a"}, {"x", "x"},
  };
  // Surrounding double or single quotes are stripped only when they match, after trailing blanks
  // are dropped. A mismatched or unclosed quote stays, while a lone quote character becomes empty.
  for (const Case& c : cases) {
    std::string s = c.text;
    remove_quotes(s);
    EXPECT_EQ(s, c.unquoted) << c.text;
  }
  std::string s = "\"a\"";
  // remove_simple_quotes strips only single quotes.
  remove_simple_quotes(s);
  EXPECT_EQ(s, "\"a\"");
  s = "'a'";
  remove_simple_quotes(s);
  EXPECT_EQ(s, "a");

  s = std::string("ab\0cd", 5);
  // remove_trail_0 cuts at the first NUL, while remove_0 deletes every NUL and keeps the text
  // after it.
  remove_trail_0(s);
  EXPECT_EQ(s, "ab");
  s = std::string("ab\0cd", 5);
  remove_0(s);
  EXPECT_EQ(s, "abcd");
  s = "a\nb\r\n";
  // Each line feed becomes "/", and carriage returns stay.
  make_printable(s);
  EXPECT_EQ(s, "a/b\r/");
  s = "my file";
  // Text with an inner blank gets double quotes; otherwise only its trailing blanks are dropped.
  quote_spaces(s);
  EXPECT_EQ(s, "\"my file\"");
  s = "file  ";
  quote_spaces(s);
  EXPECT_EQ(s, "file");
}

TEST(Text, RandomCharacters) {
  int digits = 0;
  const int draws = 20000;
  // Every draw must be a digit or a capital letter, and digits must make up 28 to 32 percent of
  // the 20000 draws.
  for (int i = 0; i < draws; ++i) {
    const char c = random_char();
    ASSERT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) << int(c);
    digits += (c >= '0' && c <= '9');
  }
  EXPECT_NEAR(digits / double(draws), 0.3, 0.02);
}

TEST(Text, TrailingBlanksNeverMatter) {
  // Trailing blanks are ignored but leading ones are not; trim_right and trim_left each touch one
  // side. fit_field cuts to the width and then drops the blanks the cut leaves at the end, so "ab
  // cd" at 4 gives "ab".
  EXPECT_TRUE(same_text("abc", "abc   "));
  EXPECT_FALSE(same_text(" abc", "abc"));
  EXPECT_EQ(trim_right("  a  "), "  a");
  EXPECT_EQ(trim_left("  a  "), "a  ");
  EXPECT_EQ(fit_field("abcdef", 3), "abc");
  EXPECT_EQ(fit_field("ab    cd", 4), "ab");
}
