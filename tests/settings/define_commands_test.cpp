#include "settings/define_commands.h"

#include "settings/settings_records.h"
#include "state/map_layout.h"
#include "state/toolbar_table.h"
#include "tests/fixtures/message_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<int> codes() {
  std::vector<int> c;
  for (int k = 0; k < NbBut; ++k) c.push_back(toolbar_mod::buttons[static_cast<std::size_t>(k)].cmd);
  return c;
}

class define_commands_test : public ::testing::Test {
protected:
  void SetUp() override {
    quenth01 = {};
    reset_toolbar_table();
  }
  void TearDown() override { reset_toolbar_table(); }
  std::vector<int> define(const std::string& list) {
    quenth01.toolbar_list = list;
    define_commands();
    return codes();
  }
  message_capture messages;
};

TEST_F(define_commands_test, ItemsBecomeButtons) {
  struct item_case {
    const char* list;
    std::vector<int> want;
  };
  const item_case cases[] = {
      {"EXIT, Z_IN", {tb_exit, tb_z_in}},                 // a blank after a comma is ignored
      {"EXIT,z_in", {tb_exit, 0}},                        // lower case is no keyword: an inert button
      {"Z_IN,,Z_OUT", {tb_z_in}},                         // two commas end the list
      {"", {}},                                           // no buttons
      {" SHOAS , DETAS ,SHPRTP", {tb_shoas, tb_detas, tb_shprtp}},
      {"NOPE,SETUP", {0, tb_setup}},
  };
  for (const item_case& c : cases) EXPECT_EQ(define(c.list), c.want) << c.list;
}

TEST_F(define_commands_test, LabelsAreCopiedAndInertButtonsEmpty) {
  define("PFDG_P,EXIT,what");
  const auto& b = toolbar_mod::buttons;
  EXPECT_STREQ(b[0].str1, "PrfDeg");
  EXPECT_STREQ(b[0].str2, "(+)");
  EXPECT_STREQ(b[1].str1, "Exit");
  EXPECT_STREQ(b[1].str2, "");
  EXPECT_STREQ(b[2].str1, "");
  EXPECT_STREQ(b[2].str2, "");
  // A shorter list later leaves nothing of the longer one behind.
  define("SETUP");
  EXPECT_EQ(b[1].cmd, 0);
  EXPECT_STREQ(b[1].str1, "");
}

TEST_F(define_commands_test, TheDefaultListGivesEighteenKnownButtons) {
  const std::vector<int> c = define(default_toolbar_list);
  ASSERT_EQ(c.size(), 18u);
  for (int code : c) EXPECT_NE(code, 0);
}

TEST_F(define_commands_test, ListIsCutAt256Characters) {
  // 49 items fill 245 characters; eight blanks later "Z_OUT" starts at
  // character 254 and loses its last two letters at the cut.
  std::string list;
  for (int k = 0; k < 49; ++k) list += "Z_IN,";
  list += std::string(8, ' ') + "Z_OUT,Z_IN";
  const std::vector<int> c = define(list);
  ASSERT_EQ(c.size(), 50u);
  EXPECT_EQ(c[48], tb_z_in);
  EXPECT_EQ(messages.logged("are kept"), 0);
  EXPECT_EQ(c[49], 0) << "the keyword cut at 256 characters gives an inert button";
}

TEST_F(define_commands_test, MoreThanFiftyItemsKeepTheFirstFiftyWithAWarning) {
  // 51 items within the 256 characters: the display table holds 50.
  std::string list;
  for (int k = 0; k < 51; ++k) list += "a,";
  const std::vector<int> c = define(list);
  EXPECT_EQ(c.size(), 50u);
  EXPECT_EQ(messages.logged("the first 50 are kept"), 1);
  EXPECT_EQ(define("EXIT").size(), 1u);
  EXPECT_EQ(messages.logged("the first 50 are kept"), 1);
}

} // namespace
