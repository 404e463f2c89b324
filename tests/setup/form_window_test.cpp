// The form window without a display: its store, the layout, and the mouse
// driven through the window kit's callbacks with dialogs answered by a script.

#include "setup/form_records.h"
#include "setup/form_window.h"
#include "setup/form_window_link.h"
#include "tests/setup/form_window_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using form_test::callbacks;
using form_test::window_fixture;

std::string inp(const std::string& name, const std::string& type, int x, int y, const std::string& more = "") {
  return "{ Txt=" + name + "; Name=" + name + "; Type=" + type + "; Pos=" + std::to_string(x) + "," +
         std::to_string(y) + "; Size=10" + (more.empty() ? "" : "; " + more) + " }\n";
}

std::string list_of(int n) {
  std::string t = "Txt=List";
  for (int k = 1; k <= n; ++k) t += ",e" + std::to_string(k);
  return t;
}

class form_store_test : public window_fixture {};

TEST_F(form_store_test, KeyTextsListValuesAndRadioCircle) {
  add_inpt(3, 0, "Key", "given", {10, 10, -1, -1}, 0, 0, 8, typ_key, 0, 1, -1, -2, "");
  add_inpt(3, 1, "Key", "given", {10, 40, -1, -1}, -511, 0, 8, typ_key, 0, 1, -1, -2, "");
  add_inpt(3, 2, "List", "", {10, 70, -1, -1}, 0, 0, 8, typ_ddl, 0, 1, -1, 0, "");
  add_ddl(0, 2, 0, "first");
  add_ddl(0, 2, 1, "second");
  EXPECT_EQ(frmwin.inpt_cval[0], "given");
  EXPECT_EQ(frmwin.inpt_cval[1], "??????");
  set_inpt_val(1, 10000 - 511, 0, "x"); // CTRL with a nameless scan code
  EXPECT_EQ(frmwin.inpt_cval[1], "CTRL+");
  set_inpt_val(2, 1, 0, "ignored");
  EXPECT_EQ(frmwin.inpt_cval[2], "second");
  EXPECT_EQ(frmwin.inpt_ival[2], 1);
  int iv = 0;
  float rv = 0;
  std::string text;
  EXPECT_EQ(get_box_val(2, iv, rv, text), 1);
  EXPECT_EQ(iv, 2);
  EXPECT_EQ(get_box_val(100, iv, rv, text), 0);

  std::array<int, win_rdio> counts{};
  std::array<std::array<int, win_rdio>, win_rdio> members{};
  add_rdio(0, counts, members);
  EXPECT_EQ(frmwin.NCRad, 1);
  counts[0] = 2;
  members[0] = {1, 2};
  frmwin.inpt_siz[1] = 12;
  add_rdio(1, counts, members);
  EXPECT_EQ(frmwin.NCRad, 26); // trunc(12 pi / 1.5) + 1
  EXPECT_EQ(frmwin.rdio_set[1], 0);
  EXPECT_EQ(frmwin.rdio_set[2], -1);
}

TEST_F(form_store_test, DependenciesFollowTickBoxesOnly) {
  add_inpt(4, 0, "Tick", "", {10, 10, -1, -1}, 0, 0, 12, typ_tck, 0, 1, -1, -2, "");
  add_inpt(4, 1, "On", "", {10, 40, -1, -1}, 0, 0, 8, typ_int, 0, 1, 0, -2, "");
  add_inpt(4, 2, "Off", "", {10, 70, -1, -1}, 0, 0, 8, typ_int, 0, 1, 1000, -2, "");
  add_inpt(4, 3, "Odd", "", {10, 100, -1, -1}, 0, 0, 8, typ_int, 0, 1, 1, -2, ""); // on an INT box
  check_depend();
  EXPECT_EQ(frmwin.inpt_act[1], 0);
  EXPECT_EQ(frmwin.inpt_act[2], 1);
  EXPECT_EQ(frmwin.inpt_act[3], 1);
  set_inpt_val(0, 1, 1, "1");
  EXPECT_EQ(frmwin.inpt_act[1], 1);
  EXPECT_EQ(frmwin.inpt_act[2], 0);
  EXPECT_EQ(frmwin.inpt_act[3], 1);
}

class form_layout_test : public window_fixture {};

TEST_F(form_layout_test, AnchoredPositions) {
  const struct {
    int code, width, window, x;
  } cases[] = {{-10500, 80, 400, 160}, {10010, 80, 400, -30}, {20390, 80, 400, 310}, {-20900, 50, 400, 310}};
  for (const auto& c : cases) EXPECT_EQ(anchored_x(c.code, c.width, c.window), c.x) << c.code;
}

TEST_F(form_layout_test, LabelsTextsButtonsAndWindowSize) {
  const std::string wide = "A label much wider than its little box, on top";
  ASSERT_TRUE(open_form("[General]\nTickSize = 12\n[Input-boxes]\n"
                        "{ Txt=" + wide + "; Name=A; Type=INT; Pos=10,40; Size=2; TxPos=TL }\n"
                        "{ Txt=Left; Name=B; Type=INT; Pos=200,80; Size=4; TxPos=L }\n"
                        "[Text]\n{ Title=Top; Pos=10,-20 }\n"
                        "[Buttons]\n{ Pos=0,10; Size=60; Txt=OK; Type=OK }\n{ Pos=9999,10; Size=60; Txt=No; Type=CANCEL }\n"
                        "{ Pos=C50%,10; Size=80; Txt=Mid; Type=2 }\n"))
      << form_log();
  const label_extent l = label_size(wide, 12);
  ASSERT_GT(l.width, 100);
  EXPECT_EQ(frmwin.inpt_ptx[0][0], 10 + 3);
  EXPECT_EQ(frmwin.inpt_ptx[0][1], 40 + 15 + 3);
  EXPECT_GE(setup_form::windowInfo.width, 13 + l.width);
  // L with a box at 200: the label ends one character before the box.
  EXPECT_EQ(frmwin.inpt_ptx[1][0] + label_size("Left", 12).width, 200 - 8);
  EXPECT_EQ(frmwin.inpt_pos[1][0], 200);
  // The text 20 px above the line 10 px over the highest item (box B at 80 + 15).
  const int top = std::max(95, 58 + l.height) + 10;
  EXPECT_EQ(frmwin.subt_pos[0][1], top + 20);
  // Buttons at 0 and 9999 are pixel positions with a right edge.
  EXPECT_EQ(frmwin.butt_pos[0][2], 60);
  EXPECT_EQ(frmwin.butt_pos[1][2], 9999 + 60);
  EXPECT_EQ(frmwin.butt_pos[2][0], setup_form::windowInfo.width / 2 - 40);
  frm_reshape(0, 0, 0);
  EXPECT_EQ(setup_form::windowInfo.width, 1);
  EXPECT_EQ(setup_form::windowInfo.height, 1);
}

class form_mouse_test : public window_fixture {
protected:
  void script(const std::string& lines) { std::ofstream(messages.folder().at("dialogs.txt")) << lines; }
};

TEST_F(form_mouse_test, ButtonsCheckCallBackAndClose) {
  ASSERT_TRUE(open_inputs(inp("Count", "FLT", 10, 60, "Min=0; Max=10"),
                          "")) << form_log();
  frmwin.nb_butt = 3;
  frmwin.butt_pos[2] = {200, 10, 260, 25};
  frmwin.butt_typ[2] = 104;
  frmwin.inpt_cval[0] = "50";
  click_button(0); // OK
  EXPECT_EQ(frmwin.inpt_OK[0], 0);
  EXPECT_EQ(frmwin.ExitStat, 1);
  EXPECT_FALSE(frmwin.loop_ended);
  EXPECT_TRUE(callbacks.empty());
  frmwin.inpt_cval[0] = "5";
  click_button(2); // 104: checks and calls back, the window stays
  EXPECT_EQ(frmwin.inpt_OK[0], 1);
  EXPECT_EQ(callbacks, std::vector<std::string>{"6 3 104"});
  EXPECT_FALSE(frmwin.loop_ended);
  frm_window(0, 0); // the close button
  EXPECT_EQ(frmwin.ExitStat, exit_closed);
  EXPECT_TRUE(frmwin.loop_ended);
}

TEST_F(form_mouse_test, CancelChecksNothing) {
  ASSERT_TRUE(open_inputs(inp("Count", "FLT", 10, 60, "Min=0; Max=10"))) << form_log();
  frmwin.inpt_cval[0] = "50";
  click_button(1);
  EXPECT_EQ(frmwin.ExitStat, -1);
  EXPECT_TRUE(frmwin.loop_ended);
  EXPECT_EQ(frmwin.inpt_OK[0], 1);
  EXPECT_TRUE(callbacks.empty());
}

TEST_F(form_mouse_test, DialogsOfFileAndColourBoxes) {
  ASSERT_TRUE(open_inputs(inp("File", "IFP", 10, 60, "Ext=*.txt") + inp("Col", "COL", 10, 100) +
                          inp("Other", "CHR", 10, 140)))
      << form_log();
  script("cancel\nok\ntext #00FF00\n");
  click_input(0);
  EXPECT_EQ(setup_form::kbd_hook, 1) << "the first click selects";
  EXPECT_TRUE(messages.boxes().empty());
  click_input(2); // another box in between starts over
  click_input(0);
  EXPECT_TRUE(messages.boxes().empty());
  click_input(0); // the second click opens the dialog; cancelled
  auto boxes = messages.boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].kind, "open_file");
  EXPECT_EQ(boxes[1].title, "Error");
  EXPECT_EQ(boxes[1].text, "No file specification returned");
  click_input(1);
  EXPECT_EQ(frmwin.inpt_cval[1], "#00FF00");
  EXPECT_EQ(frmwin.inpt_ival[1], 65280);
  EXPECT_EQ(messages.boxes().back().title, "choose a nice color");
}

TEST_F(form_mouse_test, RadioTicksArrowsAndSelection) {
  ASSERT_TRUE(open_inputs(inp("R1", "TCK", 10, 60) + inp("R2", "TCK", 10, 100) + inp("Num", "INT", 10, 140) +
                              inp("Step", "INT", 10, 180, "Arr=1; Min=0; Max=100") + inp("Txt", "CHR", 10, 220),
                          "[Radio-buttons]\n{ Set = R1, R2 }\n"))
      << form_log();
  frmwin.inpt_ival[0] = 1;
  click_input(1);
  EXPECT_EQ(frmwin.inpt_ival[0], 0);
  EXPECT_EQ(frmwin.inpt_ival[1], 1);
  click_input(1);
  EXPECT_EQ(frmwin.inpt_ival[1], 1) << "a ticked member stays ticked";

  frmwin.inpt_cval[2] = "5";
  frmwin.inpt_cval[3] = "5";
  const auto& n = frmwin.inpt_pos[2];
  click(n[2] + 6, (n[1] + n[3]) / 2 + 3); // right of a box without arrows
  EXPECT_EQ(frmwin.inpt_cval[2], "5");
  const auto& s = frmwin.inpt_pos[3];
  press(s[2] + 8, s[3] - 2); // its up arrow
  EXPECT_EQ(frmwin.inpt_cval[3], "6");
  EXPECT_EQ(frmwin.inpt_inc[3], 1);
  release(5, 5);
  EXPECT_EQ(frmwin.inpt_inc[3], 0);

  frmwin.inpt_cval[4] = "abcdefghij";
  auto [x5, y] = box(4, 5);
  press(x5, y);
  release(box(4, 2).first, y);
  EXPECT_EQ(frmwin.CurPos_1, 2);
  EXPECT_EQ(frmwin.CurPos_2, 5);
  EXPECT_EQ(setup_form::kbd_hook, 1);
  frm_mouseentry(0, 1); // the pointer leaves
  EXPECT_EQ(frmwin.CurInpt, -1);
  EXPECT_EQ(setup_form::kbd_hook, 0);
}

TEST_F(form_mouse_test, ListsScrollChooseAndClose) {
  ASSERT_TRUE(open_inputs(inp("Long", "DDL", 10, 400, list_of(25)) + inp("Short", "DDL", 200, 400, list_of(5))))
      << form_log();
  click_input(0);
  ASSERT_EQ(frmwin.CurDDL, frmwin.inpt_ddl[0]);
  EXPECT_EQ(frmwin.Scroll, 1);
  frm_mouseclick(0, platform::wkit::mouse_wheel, 1, -30, 0); // towards the user
  EXPECT_EQ(frmwin.ddl_offset, 15);
  frm_mouseclick(0, platform::wkit::mouse_wheel, 1, 2, 0);
  EXPECT_EQ(frmwin.ddl_offset, 13);
  const auto& p = frmwin.ddl_pos;
  const int h = frmwin.inpt_pos[0][3] - frmwin.inpt_pos[0][1];
  click(p[0] + 10, p[1] - 2 * h - h / 2); // the third row shown
  EXPECT_EQ(frmwin.inpt_ival[0], 15);
  EXPECT_EQ(frmwin.inpt_cval[0], "e16");
  EXPECT_EQ(frmwin.CurDDL, -1);
  EXPECT_EQ(callbacks.back(), "1 1 16");

  click_input(1);
  EXPECT_EQ(frmwin.Scroll, 0);
  frm_mouseclick(0, platform::wkit::mouse_wheel, 1, -2, 0);
  EXPECT_EQ(frmwin.ddl_offset, 0);
  EXPECT_EQ(frmwin.CurDDL_N, 1);
  click(5, 5); // outside: closed without a call
  EXPECT_EQ(frmwin.CurDDL, -1);
  EXPECT_EQ(frmwin.inpt_ival[1], 0);
}

// The scroll bar's thumb follows the pointer: from the top of its track (the
// first ten entries) to the bottom (the last ten), never past either end.
TEST_F(form_mouse_test, ListThumbDragFollowsThePointer) {
  ASSERT_TRUE(open_inputs(inp("Long", "DDL", 10, 400, list_of(25)))) << form_log();
  click_input(0);
  ASSERT_EQ(frmwin.Scroll, 1);
  const auto& p = frmwin.ddl_pos;
  const int bar_x = p[2] - frmwin.DxScrl / 2;
  const int track = p[1] - p[3] - 2 * frmwin.DxScrl;
  const int grab = (frmwin.YScrl0 + frmwin.YScrl1) / 2;
  const int travel = track - (frmwin.YScrl1 - frmwin.YScrl0); // the thumb's way down
  const auto drag = [](int button, int x, int y) { frm_mousedrag(0, button, x, wy(y)); };

  // Drags that must not scroll: started off the thumb, off the bar, another button.
  press(p[0] + 5, grab);
  drag(platform::wkit::button_left, bar_x, p[3]);
  EXPECT_EQ(frmwin.ddl_offset, 0) << "a drag that began on the entries";
  press(bar_x, grab);
  ASSERT_EQ(frmwin.ScrollDrag, 1);
  const int held = frmwin.DyScrl0; // where on the thumb it was taken
  drag(platform::wkit::button_left, p[0] + 5, p[3]);
  drag(platform::wkit::button_middle, bar_x, p[3]);
  EXPECT_EQ(frmwin.ddl_offset, 0) << "off the bar, or not the left button";

  struct drag_case {
    int y;      // pointer, y upwards
    int offset; // first entry shown, -1: wherever the thumb lies under the pointer
  };
  const drag_case cases[] = {
      {grab - track / 4, -1}, {grab - track / 2, -1}, {p[3] + 1, 15}, {p[3] - 200, 15},
      {grab - track / 3, -1}, {grab, 0},             {p[1] + 200, 0},
  };
  int last = 0;
  for (const drag_case& c : cases) {
    drag(platform::wkit::button_left, bar_x, c.y);
    if (c.offset >= 0) {
      EXPECT_EQ(frmwin.ddl_offset, c.offset) << c.y;
    } else {
      // The thumb's lower edge lies where the pointer put it, within one entry's step.
      EXPECT_NEAR(frmwin.YScrl0, c.y - held, track / 25 + 1) << c.y;
      EXPECT_NE(frmwin.ddl_offset, last) << "moved with the pointer " << c.y;
    }
    EXPECT_GE(frmwin.ddl_offset, 0);
    EXPECT_LE(frmwin.ddl_offset, 15);
    last = frmwin.ddl_offset;
  }
  // Halfway along its way, let go on the bar: the list stays open at that
  // place (the middle of the 15 steps) and its first row shown is the entry chosen.
  drag(platform::wkit::button_left, bar_x, grab - travel / 2);
  const int shown = frmwin.ddl_offset;
  EXPECT_GE(shown, 7);
  EXPECT_LE(shown, 8);
  release(bar_x, grab - travel / 2);
  ASSERT_EQ(frmwin.CurDDL, frmwin.inpt_ddl[0]) << "letting go of the thumb closes nothing";
  EXPECT_EQ(frmwin.ddl_offset, shown);
  const int h = frmwin.inpt_pos[0][3] - frmwin.inpt_pos[0][1];
  click(p[0] + 5, p[1] - h / 2);
  EXPECT_EQ(frmwin.inpt_ival[0], shown);
  EXPECT_EQ(callbacks.back(), "1 1 " + std::to_string(shown + 1));
}

TEST_F(form_mouse_test, FailedInputShowsItsMessageOnTheRightButton) {
  ASSERT_TRUE(open_inputs(inp("Count", "FLT", 10, 60, "Min=0; Max=10"))) << form_log();
  frmwin.inpt_cval[0] = "x5";
  click_button(0);
  ASSERT_EQ(frmwin.inpt_OK[0], 0);
  EXPECT_EQ(frmwin.inpt_msg[0], "Floating-point value required");
  const auto [x, y] = box(0);
  press(x, y, platform::wkit::button_right);
  EXPECT_EQ(frmwin.xmsg, x);
  EXPECT_EQ(frmwin.ymsg, y);
  release(x, y, platform::wkit::button_right);
  EXPECT_EQ(frmwin.xmsg, -1);
}

TEST_F(form_mouse_test, CloseRequestIgnoredWithoutCloseButton) {
  ASSERT_TRUE(open_inputs(inp("Count", "INT", 10, 60))) << form_log();
  frmwin.ActWin = 0;
  frm_window(0, 0);
  EXPECT_FALSE(frmwin.loop_ended);
  EXPECT_NE(frmwin.ExitStat, exit_closed);
}

} // namespace
