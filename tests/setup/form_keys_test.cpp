// Keys of the form window: typing and editing in text boxes, key bindings,
// file boxes, list scrolling, the clipboard and its failures.

#include "platform/clock/clock.h"
#include "platform/keys/key_model.h"
#include "platform/keys/key_names.h"
#include "platform/keys/key_tables.h"
#include "setup/form_clipboard.h"
#include "setup/form_draw.h"
#include "setup/form_keys.h"
#include "setup/form_window_link.h"
#include "support/elapsed.h"
#include "support/key_bindings.h"
#include "support/modifier_keys.h"
#include "support/text.h"
#include "tests/setup/form_window_fixture.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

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
  } cases[] = {{0, "12a", "12"}, {1, "1e5", "15"}, {1, "1E5", "1E5"}, {2, "'%a", "'%a"},
               // A comma stays for the check to read or refuse, never dropped unseen.
               {1, "12,5", "12,5"}, {0, "1,5", "1,5"}};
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
  EXPECT_EQ(trim_right(frmwin.inpt_cval[3]), "") << "no key shown (the check after a binding trims the blank)";

  edit(3, "");
  frm_KdbHookProc(0, key(160, 42, 0, wkit::mod_shift));
  frm_KdbHookProc(0, key(160, 42, 0, wkit::mod_shift, wkit::key_release));
  EXPECT_EQ(frmwin.inpt_ival[3], -42);
  EXPECT_EQ(frmwin.inpt_cval[3], key_text(-42));
  EXPECT_EQ(frmwin.inpt_cval[3].find("SHFT"), std::string::npos);

  edit(3, "");
  hit(key(65, 30, U'a', wkit::mod_ctrl));
  EXPECT_EQ(frmwin.inpt_ival[3], 10000 + 'A');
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

// A release whose press never reached the form (a dead key's press can be
// lost) binds without LONG, however late it comes; a press of another key
// before it does not count as its press either.
TEST_F(form_keys_test, ReleaseWithoutItsPressIsNoLongPress) {
  auto shift = key(160, 42, 0, wkit::mod_shift);
  shift.time_ms = 1000;
  const struct {
    const char* what;
    bool other_press_first;
    bool untimed_press_first; // the dead key's own press, which the server gave no time
  } cases[] = {{"no press at all", false, false},
               {"only another key pressed", true, false},
               {"its press without the server's time", false, true}};
  for (const auto& c : cases) {
    edit(3, "");
    if (c.other_press_first) frm_KdbHookProc(0, shift);
    if (c.untimed_press_first) {
      auto circumflex_down = key(219, 26, 0, 0);
      circumflex_down.time_ms = wkit::key_time_unknown;
      frm_KdbHookProc(0, circumflex_down);
    }
    auto circumflex_up = key(219, 26, 0, c.other_press_first ? wkit::mod_shift : 0, wkit::key_release);
    circumflex_up.time_ms = 9000;
    frm_KdbHookProc(0, circumflex_up);
    EXPECT_EQ(decode_key_code(frmwin.inpt_ival[3]).flags & binding_flag_long, 0) << c.what;
    EXPECT_EQ(decode_key_code(frmwin.inpt_ival[3]).key, -26) << c.what;
  }
}

// What an AZERTY keyboard types unshifted on the keys the table below names
// by their scan code (for their names).
int azerty_character(int scan) {
  switch (scan) {
  case 0x0C: return ')';
  case 0x10: return 'a';
  case 0x1E: return 'q';
  case 0x27: return 'm';
  case 0x32: return ',';
  default: return 0;
  }
}

// One physical key struck with modifiers under a layout: the form's binding
// of it, made from the key as the window kit reports it, is what the map's
// own matching (detect_key, with the global listener's virtual key and scan
// code of the same key) fires on that key, and on no other key of the same
// layout. The binding's text form reads back as the same code.
TEST_F(form_keys_test, BindingsFireInTheMapOnTheirOwnKeyOnly) {
  namespace keys = platform::keys;
  constexpr int shift = wkit::mod_shift, ctrl = wkit::mod_ctrl, alt = wkit::mod_alt, altgr = wkit::mod_altgr;
  struct stroke {
    const char* what;
    bool french;
    int evdev;         // the key (Linux input code)
    int unshifted;     // what the layout types on it without modifiers
    char32_t typed;    // what it types with the modifiers
    int mods;
    const char* name;  // the form's name of the binding
  };
  const stroke table[] = {
      {"top-row 1", false, KEY_1, '1', U'1', 0, "1"},
      {"top-row 8", false, KEY_8, '8', U'8', 0, "8"},
      {"Shift+8 types *", false, KEY_8, '8', U'*', shift, "SHFT+8"},
      {"Shift+0 types )", false, KEY_0, '0', U')', shift, "SHFT+0"},
      {"minus", false, KEY_MINUS, '-', U'-', 0, "-"},
      {"equals", false, KEY_EQUAL, '=', U'=', 0, "="},
      {"Shift+= types +", false, KEY_EQUAL, '=', U'+', shift, "SHFT+="},
      {"letter A", false, KEY_A, 'a', U'a', 0, "A"},
      {"Shift+A", false, KEY_A, 'a', U'A', shift, "SHFT+A"},
      {"Ctrl+A", false, KEY_A, 'a', U'a', ctrl, "CTRL+A"},
      {"letter M", false, KEY_M, 'm', U'm', 0, "M"},
      {"comma", false, KEY_COMMA, ',', U',', 0, ","},
      {"Alt+5", false, KEY_5, '5', U'5', alt, "ALT+5"},
      {"Ctrl+Alt+5", false, KEY_5, '5', U'5', ctrl | alt, "CTRL+ALT+5"},
      {"keypad 8, Num Lock on", false, KEY_KP8, 0, U'8', 0, "Num 8"},
      {"keypad 8, Num Lock off", false, KEY_KP8, 0, 0, 0, "Num 8"},
      {"keypad +", false, KEY_KPPLUS, 0, U'+', 0, "Num +"},
      {"keypad Enter", false, KEY_KPENTER, 0, 13, 0, "Num Enter"},
      {"Insert", false, KEY_INSERT, 0, 0, 0, "Insert"},
      {"space bar", false, KEY_SPACE, ' ', U' ', 0, "Space"},
      {"right Windows key", false, KEY_RIGHTMETA, 0, 0, 0, "Right Windows"},
      {"AZERTY top-row 1 types &", true, KEY_1, '&', U'&', 0, "1"},
      {"AZERTY Shift+1 types 1", true, KEY_1, '&', U'1', shift, "SHFT+1"},
      {"AZERTY AltGr+8 types backslash", true, KEY_8, '_', U'\\', altgr, "ALT+8"},
      {"AZERTY AltGr+0 types @", true, KEY_0, 0xE0, U'@', altgr, "ALT+0"},
      {"AZERTY ) where the US minus is", true, KEY_MINUS, ')', U')', 0, ")"},
      {"AZERTY A where the US Q is", true, KEY_Q, 'a', U'a', 0, "A"},
      {"AZERTY Ctrl+A", true, KEY_Q, 'a', U'a', ctrl, "CTRL+A"},
      {"AZERTY Q where the US A is", true, KEY_A, 'q', U'q', 0, "Q"},
      {"AZERTY M where the US semicolon is", true, KEY_SEMICOLON, 'm', U'm', 0, "M"},
      {"AZERTY comma where the US M is", true, KEY_M, ',', U',', 0, ","},
      {"AZERTY AltGr+E types the euro sign", true, KEY_E, 'e', U'\u20AC', altgr, "ALT+E"},
      {"AZERTY keypad 5, Num Lock on", true, KEY_KP5, 0, U'5', 0, "Num 5"},
      {"AZERTY keypad 5, Num Lock off", true, KEY_KP5, 0, 0, 0, "Num 5"},
      {"AZERTY Insert", true, KEY_INSERT, 0, 0, 0, "Insert"},
      {"AZERTY right Windows key", true, KEY_RIGHTMETA, 0, 0, 0, "Right Windows"},
  };
  auto layout_key = [](int evdev) {
    for (const keys::LayoutKey& k : keys::layout_keys())
      if (k.evdev == evdev) return k;
    ADD_FAILURE() << "no key " << evdev;
    return keys::LayoutKey{};
  };
  // The modifiers as the map's listener tracks them: sided keys down or up.
  auto hold = [](int mods, bool down) {
    const uint32_t flags = down ? 0u : key_event_released;
    if (mods & wkit::mod_shift) check_mod_keys(42, 160, flags);
    if (mods & wkit::mod_ctrl) check_mod_keys(29, 162, flags);
    if (mods & wkit::mod_alt) check_mod_keys(56, 164, flags);
    if (mods & wkit::mod_altgr) check_mod_keys(256 + 56, 165, flags);
  };
  // Whether the map fires a binding on this stroke.
  auto map_fires = [&](int code, const stroke& st) {
    const keys::KeyCode heard = keys::from_x11_keycode(st.evdev + 8);
    const int vk = keys::layout_vk(heard.vk, st.unshifted);
    hold(st.mods, true);
    check_mods(vk, elapsed_ms());
    const int fires = detect_key(code, vk, heard.scan);
    hold(st.mods, false);
    return fires == 1;
  };
  for (const stroke& st : table) {
    keys::set_key_character_source(st.french ? azerty_character : nullptr);
    const keys::KeyCode reported = keys::from_sdl_scancode(layout_key(st.evdev).sdl);
    auto down = key(keys::layout_vk(reported.vk, st.unshifted), reported.scan, st.typed, st.mods);
    edit(3, "");
    hit(down);
    const int code = frmwin.inpt_ival[3];
    EXPECT_EQ(frmwin.inpt_cval[3], st.name) << st.what;
    std::string text;
    int len = 0;
    k2b(code, text, len);
    EXPECT_EQ(b2k(text), code) << st.what << ": the settings file's " << text;
    for (const stroke& other : table) {
      if (other.french != st.french) continue;
      const bool same_key = other.evdev == st.evdev && other.mods == st.mods;
      EXPECT_EQ(map_fires(code, other), same_key) << st.name << " (" << st.what << ") on " << other.what;
    }
  }
  keys::set_key_character_source(nullptr);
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

int refuse_all(int, const std::string&, int&, float&, std::string&, std::string& msg) {
  msg = "refused";
  return 0;
}

// A refused input shows red until it changes, however it changes: typed
// into, bound to another key, another entry chosen. Inputs left alone stay
// red, with their reason on the status line and under a right click.
TEST_F(form_keys_test, RefusalMarkGoesWhenItsInputChanges) {
  set_check_values_app_hook(refuse_all);
  frmwin.inpt_cval[0] = "12";
  frmwin.inpt_cval[2] = "abc";
  click_button(0); // OK
  for (int i : {0, 2, 3, 5}) ASSERT_TRUE(refusal_shown(i)) << i;
  set_check_values_app_hook(nullptr);

  edit(0, "12");
  type("3");
  EXPECT_FALSE(refusal_shown(0)) << "typed into";
  edit(3, "");
  hit(key(66, 48, U'b'));
  EXPECT_FALSE(refusal_shown(3)) << "bound to B";
  click_input(5);
  const auto& list = frmwin.ddl_pos; // x1, top, x2, bottom
  click(list[0] + 4, list[1] - 3 * (frmwin.inpt_pos[5][3] - frmwin.inpt_pos[5][1]) / 2);
  EXPECT_EQ(frmwin.inpt_ival[5], 1);
  EXPECT_FALSE(refusal_shown(5)) << "another entry";

  EXPECT_TRUE(refusal_shown(2)) << "left alone";
  EXPECT_EQ(refusal_status_line().text, "F, C, P: refused") << "one reason, after the inputs still refused";
  const auto [x, y] = box(0);
  press(x, y, wkit::button_right);
  EXPECT_EQ(frmwin.xmsg, -1) << "no message on a mended input";
  release(x, y, wkit::button_right);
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
