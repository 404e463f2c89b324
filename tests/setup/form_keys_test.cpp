// Keys of the form window: typing and editing in text boxes, key bindings,
// file boxes, list scrolling, the clipboard and its failures.

#include "platform/clock/clock.h"
#include "platform/keys/key_model.h"
#include "setup/form_clipboard.h"
#include "setup/form_keys.h"
#include "support/elapsed.h"
#include "tests/setup/form_window_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace wkit = platform::wkit;
using form_test::window_fixture;

wkit::KeyEvent key(int vk, int scan, char32_t ch, int mods = 0, int state = wkit::key_press) {
  wkit::KeyEvent k;
  k.vk = vk;
  k.scan = scan;
  k.character = ch;
  k.mods = mods;
  k.state = state;
  return k;
}
void hit(const wkit::KeyEvent& k) {
  frm_KdbHookProc(0, k);
  wkit::KeyEvent up = k;
  up.state = wkit::key_release;
  up.character = 0;
  frm_KdbHookProc(0, up);
}
void type(const std::string& s) {
  for (char c : s) hit(key(0, 0, static_cast<unsigned char>(c)));
}
const wkit::KeyEvent backspace = key(8, 14, 8), del = key(46, 256 + 0x53, 0);

class form_keys_test : public window_fixture {
protected:
  void SetUp() override {
    window_fixture::SetUp();
    ASSERT_TRUE(open_inputs(
        "{ Txt=I; Name=I; Type=INT; Pos=10,60; Size=10 }\n{ Txt=F; Name=F; Type=FLT; Pos=10,100; Size=10 }\n"
        "{ Txt=C; Name=C; Type=CHR; Pos=10,140; Size=5 }\n{ Txt=K; Name=K; Type=KEY; Pos=10,180; Size=10 }\n"
        "{ Txt=P; Name=P; Type=OFP; Pos=10,220; Size=10 }\n{ Txt=List,a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q,r,s,t,u,v,w,x,y;"
        " Name=L; Type=DDL; Pos=10,400; Size=10 }\n"))
        << form_log();
  }
  void TearDown() override {
    set_form_clipboard({}, {});
    platform::set_fake_monotonic_ns(nullptr);
    restart_elapsed_clocks();
    window_fixture::TearDown();
  }
  // Puts the caret at the end of input i's text.
  void edit(int i, const std::string& text) {
    frmwin.inpt_cval[i] = text;
    click_input(i);
    ASSERT_EQ(frmwin.CurInpt, i);
    ASSERT_EQ(setup_form::kbd_hook, 1);
  }
};

TEST_F(form_keys_test, TypingFollowsTheBoxType) {
  const struct {
    int i;
    std::string typed, shown;
  } cases[] = {{0, "12a", "12"}, {1, "1e5", "15"}, {1, "1E5", "1E5"}, {2, "'%a", "'%a"}};
  for (const auto& c : cases) {
    edit(c.i, "");
    type(c.typed);
    EXPECT_EQ(frmwin.inpt_cval[c.i], c.shown) << c.typed;
  }
  edit(2, "");
  hit(key(56, 9, U'\\', wkit::mod_altgr)); // AltGr+8 on a French keyboard
  hit(key(48, 11, U'@', wkit::mod_altgr));
  hit(key(65, 30, U'a', wkit::mod_ctrl));
  hit(key(65, 30, U'a', wkit::mod_alt));
  EXPECT_EQ(frmwin.inpt_cval[2], "\\@");
}

TEST_F(form_keys_test, BackspaceDeleteAndArrows) {
  edit(2, "abcdefgh");
  frmwin.inpt_ofs[2] = 3;
  frmwin.CurPos_1 = frmwin.CurPos_2 = 0;
  hit(backspace);
  EXPECT_EQ(frmwin.inpt_cval[2], "abdefgh");
  EXPECT_EQ(frmwin.inpt_ofs[2], 2);
  EXPECT_EQ(frmwin.CurPos_1, 0);
  frmwin.CurPos_1 = frmwin.CurPos_2 = 5; // the end
  hit(del);
  EXPECT_EQ(frmwin.inpt_cval[2], "abdefgh");
  hit(key(37, 256 + 0x4B, 0)); // left
  hit(del);
  EXPECT_EQ(frmwin.inpt_cval[2], "abdefg");
  frmwin.inpt_ofs[2] = 0;
  frmwin.CurPos_1 = 1;
  frmwin.CurPos_2 = 3;
  hit(key(0, 0, U'Z'));
  EXPECT_EQ(frmwin.inpt_cval[2], "aZefg");
}

TEST_F(form_keys_test, ClipboardCopyPasteAndFailures) {
  std::string board;
  set_form_clipboard(
      [&](std::string& t, std::string*) {
        t = board;
        return true;
      },
      [&](std::string_view t, std::string*) {
        board = t;
        return true;
      });
  edit(2, "hello");
  frmwin.CurPos_1 = 1;
  frmwin.CurPos_2 = 3;
  hit(key(67, 46, U'c', wkit::mod_ctrl));
  EXPECT_EQ(board, "el");
  hit(key(88, 45, U'x', wkit::mod_ctrl));
  EXPECT_EQ(frmwin.inpt_cval[2], "hlo");
  board = std::string(300, 'x');
  edit(2, "");
  hit(key(86, 47, U'v', wkit::mod_ctrl));
  EXPECT_EQ(frmwin.inpt_cval[2], std::string(255, 'x'));

  set_form_clipboard(
      [](std::string&, std::string* e) {
        *e = "refused";
        return false;
      },
      [](std::string_view, std::string* e) {
        *e = "refused";
        return false;
      });
  edit(2, "abc");
  frmwin.CurPos_1 = 0;
  frmwin.CurPos_2 = 2;
  hit(key(67, 46, U'c', wkit::mod_ctrl));
  hit(key(86, 47, U'v', wkit::mod_ctrl));
  EXPECT_EQ(messages.logged("Can't write to the clipboard: refused"), 1);
  EXPECT_EQ(messages.logged("Can't read the clipboard: refused"), 1);
  EXPECT_EQ(frmwin.CurInpt, 2) << "editing goes on";
  type("Q");
  EXPECT_EQ(frmwin.inpt_cval[2], "Qc");
}

TEST_F(form_keys_test, KeyBindings) {
  auto a = key(65, 30, U'a');
  a.time_ms = 5000;
  edit(3, "");
  EXPECT_EQ(frmwin.inpt_cval[3], "");
  frm_KdbHookProc(0, a);
  auto a_up = key(65, 30, 0, 0, wkit::key_release);
  a_up.time_ms = 5950;
  frm_KdbHookProc(0, a_up);
  EXPECT_EQ(frmwin.inpt_ival[3], 80065);
  EXPECT_EQ(frmwin.CurInpt, -1);

  edit(3, "");
  hit(key(13, 28, 13, wkit::mod_ctrl)); // Ctrl+Enter unbinds
  EXPECT_EQ(frmwin.inpt_ival[3], 0);
  EXPECT_EQ(frmwin.inpt_cval[3], " ");

  edit(3, "");
  frm_KdbHookProc(0, key(160, 42, 0, wkit::mod_shift));
  frm_KdbHookProc(0, key(160, 42, 0, wkit::mod_shift, wkit::key_release));
  EXPECT_EQ(frmwin.inpt_ival[3], -42);
  EXPECT_EQ(frmwin.inpt_cval[3], key_text(-42));
  EXPECT_EQ(frmwin.inpt_cval[3].find("SHFT"), std::string::npos);

  edit(3, "");
  hit(key(65, 30, U'a', wkit::mod_ctrl));
  EXPECT_EQ(frmwin.inpt_ival[3], 10000 - 30);
}

// A key held briefly is short even when its events are handled late (the
// release read a second after a long redraw): LONG counts the events' own times.
TEST_F(form_keys_test, LongIsTakenFromTheEventTimesNotTheHandling) {
  int64_t now = 1'000'000'000;
  platform::set_fake_monotonic_ns(&now);
  restart_elapsed_clocks();
  edit(3, "");
  auto z = key(90, 44, U'z');
  z.time_ms = 20'000;
  frm_KdbHookProc(0, z);
  now += 1'500'000'000; // the handler ran late
  auto z_up = key(90, 44, 0, 0, wkit::key_release);
  z_up.time_ms = 20'100;
  frm_KdbHookProc(0, z_up);
  EXPECT_EQ(frmwin.inpt_ival[3], 90);
  EXPECT_EQ(frmwin.inpt_cval[3], "Z");
}

// Keys as the window kit reports them (virtual key and scan code from the
// key table, what the layout typed) give the binding the map reads back.
TEST_F(form_keys_test, BindingOfEachKindOfKey) {
  namespace keys = platform::keys;
  const struct {
    const char* what;
    int sdl_scancode, special;
    char32_t typed;
    int mods;
    int code;
    std::string name;
  } cases[] = {
      {"keypad 8, Num Lock on", 96, wkit::special_keypad_0 + 8, U'8', 0, -0x48, "Num 8"},
      {"keypad 8, Num Lock off", 96, wkit::special_keypad_0 + 8, 0, 0, -0x48, "Num 8"},
      {"keypad 0, Num Lock on", 98, wkit::special_keypad_0, U'0', 0, -0x52, "Num 0"},
      {"keypad *", 85, wkit::special_keypad_multiply, U'*', 0, -0x37, "Num *"},
      {"keypad +", 87, wkit::special_keypad_add, U'+', 0, -0x4E, "Num +"},
      {"keypad -", 86, wkit::special_keypad_subtract, U'-', 0, -0x4A, "Num -"},
      {"keypad /", 84, wkit::special_keypad_divide, U'/', 0, -(256 + 0x35), "Num /"},
      {"keypad . Num Lock on", 99, wkit::special_keypad_decimal, U'.', 0, -0x53, "Num Del"},
      {"keypad . Num Lock off", 99, wkit::special_keypad_decimal, 0, 0, -0x53, "Num Del"},
      {"top-row 8", 37, 0, U'8', 0, '8', "8"},
      {"top-row 8 with Shift types *", 37, 0, U'*', wkit::mod_shift, 20000 + '*', "SHFT+*"},
      {"top-row 1 of a French keyboard types &", 30, 0, U'&', 0, '1', "1"},
      {"letter", 4, 0, U'a', 0, 'A', "A"},
      {"letter with Ctrl", 4, 0, U'a', wkit::mod_ctrl, 10000 - 30, "CTRL+A"},
      {"AltGr+8 of a French keyboard types backslash", 37, 0, U'\\', wkit::mod_altgr, '\\', "\\"},
      {"AltGr+E types the euro sign", 8, 0, U'\u20AC', wkit::mod_altgr, -18, "E"},
  };
  for (const auto& c : cases) {
    const keys::KeyCode kc = keys::from_sdl_scancode(c.sdl_scancode);
    auto down = key(kc.vk, kc.scan, c.typed, c.mods);
    down.special = c.special;
    edit(3, "");
    hit(down);
    EXPECT_EQ(frmwin.inpt_ival[3], c.code) << c.what;
    EXPECT_EQ(frmwin.inpt_cval[3], c.name) << c.what;
    EXPECT_EQ(key_text(c.code), c.name) << c.what << ": the name the settings file's code reads back as";
  }
}

TEST_F(form_keys_test, FileBoxListAndKeysWithoutTheHook) {
  edit(4, "C:\\old\\path.txt");
  hit(del);
  EXPECT_EQ(frmwin.inpt_cval[4], "");
  EXPECT_EQ(frmwin.CurInpt, -1);

  click_input(5);
  ASSERT_GE(frmwin.CurDDL, 0);
  for (int k = 0; k < 30; ++k) hit(key(40, 256 + 0x50, 0));
  EXPECT_EQ(frmwin.ddl_offset, 15);
  hit(key(38, 256 + 0x48, 0));
  EXPECT_EQ(frmwin.ddl_offset, 14);
  frm_mouseentry(0, 1);

  edit(2, "abc");
  frm_mouseentry(0, 1); // the pointer leaves: keys no longer reach the form
  frmwin.CurInpt = 2;
  frmwin.CurPos_1 = frmwin.CurPos_2 = 3;
  type("xyz");
  EXPECT_EQ(frmwin.inpt_cval[2], "abc");
}

TEST(form_key_edits, InsertAndDeleteChar) {
  const struct {
    std::string text;
    int ofs, p1, p2;
    std::string after;
    int q1;
  } inserts[] = {{"abc", 0, 1, 1, "aXbc", 2}, {"abcdef", 1, 1, 3, "abXef", 2}, {"", 0, 0, 0, "X", 1}};
  for (auto c : inserts) {
    InsertChar(c.text, 'X', c.ofs, c.p1, c.p2);
    EXPECT_EQ(c.text, c.after);
    EXPECT_EQ(c.p1, c.q1);
    EXPECT_EQ(c.p2, c.q1);
  }
  const struct {
    std::string text;
    int ofs, p1, p2;
    std::string after;
    int q1;
  } deletes[] = {{"abc", 0, 2, 2, "ac", 1}, {"abcdef", 1, 1, 3, "abef", 1}, {"abc", 0, 0, 0, "abc", 0},
                 {"abcd", 2, 0, 0, "acd", 0}};
  for (auto c : deletes) {
    DeleteChar(c.text, c.ofs, c.p1, c.p2);
    EXPECT_EQ(c.text, c.after);
    EXPECT_EQ(c.p1, c.q1);
    EXPECT_EQ(c.p2, c.q1);
  }
  for (char ch : std::string("0123456789+-.E")) EXPECT_TRUE(IsNum(ch)) << ch;
  for (char ch : std::string("eaZ ,")) EXPECT_FALSE(IsNum(ch)) << ch;
}

} // namespace
