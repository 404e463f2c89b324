/*
 * Checks the keyboard model that turns X11 keycodes and SDL scancodes into Windows virtual keys
 * and scan codes, converts DirectInput codes to the same scan codes, adjusts letter virtual keys
 * to the user's layout, names keys and answers key-state queries. kKeyboard lists each key of the
 * 105-key layout with the code each source gives it. Names and key state come from sources
 * installed with set_key_character_source and set_key_state_source, which are process-wide, so
 * each test that installs one removes it with nullptr at its end.
 */
#include "platform/keys/key_model.h"
#include "platform/keys/key_names.h"
#include "platform/keys/key_state.h"
#include "platform/keys/key_tables.h"

#include <SDL2/SDL_scancode.h>
#include <linux/input-event-codes.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace keys = platform::keys;

namespace {

// What Windows reports for each key of a 105-key ISO keyboard (US layout
// virtual keys), with the codes X11 and SDL give the same key.
struct Expected {
  // One row per physical key: its label, Linux evdev code, SDL scancode, and the virtual key and
  // scan code expected for it.
  const char* key;
  int evdev;
  SDL_Scancode sdl;
  int vk;
  int scan;
};

// Extended keys carry 256 on top of their base scan code, as RCtrl 285 is LCtrl's 29 plus 256 and
// keypad Enter 284 is Enter's 28 plus 256; the two Enters share virtual key 13, so only the scan
// code separates them.
constexpr Expected kKeyboard[] = {
    {"Esc", KEY_ESC, SDL_SCANCODE_ESCAPE, 27, 1},
    {"F1", KEY_F1, SDL_SCANCODE_F1, 112, 59},     {"F2", KEY_F2, SDL_SCANCODE_F2, 113, 60},
    {"F3", KEY_F3, SDL_SCANCODE_F3, 114, 61},     {"F4", KEY_F4, SDL_SCANCODE_F4, 115, 62},
    {"F5", KEY_F5, SDL_SCANCODE_F5, 116, 63},     {"F6", KEY_F6, SDL_SCANCODE_F6, 117, 64},
    {"F7", KEY_F7, SDL_SCANCODE_F7, 118, 65},     {"F8", KEY_F8, SDL_SCANCODE_F8, 119, 66},
    {"F9", KEY_F9, SDL_SCANCODE_F9, 120, 67},     {"F10", KEY_F10, SDL_SCANCODE_F10, 121, 68},
    {"F11", KEY_F11, SDL_SCANCODE_F11, 122, 87},  {"F12", KEY_F12, SDL_SCANCODE_F12, 123, 88},
    {"PrintScreen", KEY_SYSRQ, SDL_SCANCODE_PRINTSCREEN, 44, 311},
    {"ScrollLock", KEY_SCROLLLOCK, SDL_SCANCODE_SCROLLLOCK, 145, 70},
    {"Pause", KEY_PAUSE, SDL_SCANCODE_PAUSE, 19, 69},
    {"`", KEY_GRAVE, SDL_SCANCODE_GRAVE, 192, 41},
    {"1", KEY_1, SDL_SCANCODE_1, '1', 2},  {"2", KEY_2, SDL_SCANCODE_2, '2', 3},
    {"3", KEY_3, SDL_SCANCODE_3, '3', 4},  {"4", KEY_4, SDL_SCANCODE_4, '4', 5},
    {"5", KEY_5, SDL_SCANCODE_5, '5', 6},  {"6", KEY_6, SDL_SCANCODE_6, '6', 7},
    {"7", KEY_7, SDL_SCANCODE_7, '7', 8},  {"8", KEY_8, SDL_SCANCODE_8, '8', 9},
    {"9", KEY_9, SDL_SCANCODE_9, '9', 10}, {"0", KEY_0, SDL_SCANCODE_0, '0', 11},
    {"-", KEY_MINUS, SDL_SCANCODE_MINUS, 189, 12},
    {"=", KEY_EQUAL, SDL_SCANCODE_EQUALS, 187, 13},
    {"Backspace", KEY_BACKSPACE, SDL_SCANCODE_BACKSPACE, 8, 14},
    {"Tab", KEY_TAB, SDL_SCANCODE_TAB, 9, 15},
    {"Q", KEY_Q, SDL_SCANCODE_Q, 'Q', 16}, {"W", KEY_W, SDL_SCANCODE_W, 'W', 17},
    {"E", KEY_E, SDL_SCANCODE_E, 'E', 18}, {"R", KEY_R, SDL_SCANCODE_R, 'R', 19},
    {"T", KEY_T, SDL_SCANCODE_T, 'T', 20}, {"Y", KEY_Y, SDL_SCANCODE_Y, 'Y', 21},
    {"U", KEY_U, SDL_SCANCODE_U, 'U', 22}, {"I", KEY_I, SDL_SCANCODE_I, 'I', 23},
    {"O", KEY_O, SDL_SCANCODE_O, 'O', 24}, {"P", KEY_P, SDL_SCANCODE_P, 'P', 25},
    {"[", KEY_LEFTBRACE, SDL_SCANCODE_LEFTBRACKET, 219, 26},
    {"]", KEY_RIGHTBRACE, SDL_SCANCODE_RIGHTBRACKET, 221, 27},
    {"CapsLock", KEY_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, 20, 58},
    {"A", KEY_A, SDL_SCANCODE_A, 'A', 30}, {"S", KEY_S, SDL_SCANCODE_S, 'S', 31},
    {"D", KEY_D, SDL_SCANCODE_D, 'D', 32}, {"F", KEY_F, SDL_SCANCODE_F, 'F', 33},
    {"G", KEY_G, SDL_SCANCODE_G, 'G', 34}, {"H", KEY_H, SDL_SCANCODE_H, 'H', 35},
    {"J", KEY_J, SDL_SCANCODE_J, 'J', 36}, {"K", KEY_K, SDL_SCANCODE_K, 'K', 37},
    {"L", KEY_L, SDL_SCANCODE_L, 'L', 38},
    {";", KEY_SEMICOLON, SDL_SCANCODE_SEMICOLON, 186, 39},
    {"'", KEY_APOSTROPHE, SDL_SCANCODE_APOSTROPHE, 222, 40},
    {"#", KEY_BACKSLASH, SDL_SCANCODE_BACKSLASH, 220, 43},
    {"Enter", KEY_ENTER, SDL_SCANCODE_RETURN, 13, 28},
    {"LShift", KEY_LEFTSHIFT, SDL_SCANCODE_LSHIFT, 160, 42},
    {"102nd", KEY_102ND, SDL_SCANCODE_NONUSBACKSLASH, 226, 86},
    {"Z", KEY_Z, SDL_SCANCODE_Z, 'Z', 44}, {"X", KEY_X, SDL_SCANCODE_X, 'X', 45},
    {"C", KEY_C, SDL_SCANCODE_C, 'C', 46}, {"V", KEY_V, SDL_SCANCODE_V, 'V', 47},
    {"B", KEY_B, SDL_SCANCODE_B, 'B', 48}, {"N", KEY_N, SDL_SCANCODE_N, 'N', 49},
    {"M", KEY_M, SDL_SCANCODE_M, 'M', 50},
    {",", KEY_COMMA, SDL_SCANCODE_COMMA, 188, 51},
    {".", KEY_DOT, SDL_SCANCODE_PERIOD, 190, 52},
    {"/", KEY_SLASH, SDL_SCANCODE_SLASH, 191, 53},
    {"RShift", KEY_RIGHTSHIFT, SDL_SCANCODE_RSHIFT, 161, 54}, // never extended
    {"LCtrl", KEY_LEFTCTRL, SDL_SCANCODE_LCTRL, 162, 29},
    {"LWin", KEY_LEFTMETA, SDL_SCANCODE_LGUI, 91, 347},
    {"LAlt", KEY_LEFTALT, SDL_SCANCODE_LALT, 164, 56},
    {"Space", KEY_SPACE, SDL_SCANCODE_SPACE, 32, 57},
    {"AltGr", KEY_RIGHTALT, SDL_SCANCODE_RALT, 165, 312},
    {"RWin", KEY_RIGHTMETA, SDL_SCANCODE_RGUI, 92, 348},
    {"Menu", KEY_COMPOSE, SDL_SCANCODE_APPLICATION, 93, 349},
    {"RCtrl", KEY_RIGHTCTRL, SDL_SCANCODE_RCTRL, 163, 285},
    {"Insert", KEY_INSERT, SDL_SCANCODE_INSERT, 45, 338},
    {"Home", KEY_HOME, SDL_SCANCODE_HOME, 36, 327},
    {"PageUp", KEY_PAGEUP, SDL_SCANCODE_PAGEUP, 33, 329},
    {"Delete", KEY_DELETE, SDL_SCANCODE_DELETE, 46, 339},
    {"End", KEY_END, SDL_SCANCODE_END, 35, 335},
    {"PageDown", KEY_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 34, 337},
    {"Up", KEY_UP, SDL_SCANCODE_UP, 38, 328},
    {"Left", KEY_LEFT, SDL_SCANCODE_LEFT, 37, 331},
    {"Down", KEY_DOWN, SDL_SCANCODE_DOWN, 40, 336},
    {"Right", KEY_RIGHT, SDL_SCANCODE_RIGHT, 39, 333},
    {"NumLock", KEY_NUMLOCK, SDL_SCANCODE_NUMLOCKCLEAR, 144, 325},
    {"KP/", KEY_KPSLASH, SDL_SCANCODE_KP_DIVIDE, 111, 309},
    {"KP*", KEY_KPASTERISK, SDL_SCANCODE_KP_MULTIPLY, 106, 55},
    {"KP-", KEY_KPMINUS, SDL_SCANCODE_KP_MINUS, 109, 74},
    {"KP7", KEY_KP7, SDL_SCANCODE_KP_7, 103, 71},
    {"KP8", KEY_KP8, SDL_SCANCODE_KP_8, 104, 72},
    {"KP9", KEY_KP9, SDL_SCANCODE_KP_9, 105, 73},
    {"KP+", KEY_KPPLUS, SDL_SCANCODE_KP_PLUS, 107, 78},
    {"KP4", KEY_KP4, SDL_SCANCODE_KP_4, 100, 75},
    {"KP5", KEY_KP5, SDL_SCANCODE_KP_5, 101, 76},
    {"KP6", KEY_KP6, SDL_SCANCODE_KP_6, 102, 77},
    {"KP1", KEY_KP1, SDL_SCANCODE_KP_1, 97, 79},
    {"KP2", KEY_KP2, SDL_SCANCODE_KP_2, 98, 80},
    {"KP3", KEY_KP3, SDL_SCANCODE_KP_3, 99, 81},
    {"KPEnter", KEY_KPENTER, SDL_SCANCODE_KP_ENTER, 13, 284},
    {"KP0", KEY_KP0, SDL_SCANCODE_KP_0, 96, 82},
    {"KP.", KEY_KPDOT, SDL_SCANCODE_KP_PERIOD, 110, 83},
};

} // namespace

TEST(KeyModel, EveryKeyOfTheLayoutMapsFromX11AndSdl) {
  // Both the table and the model's layout must have exactly 105 keys, so a key added to one
  // without the other fails here.
  ASSERT_EQ(std::size(kKeyboard), 105u);
  ASSERT_EQ(keys::layout_keys().size(), 105u);
  std::set<int> scans;
  for (const Expected& k : kKeyboard) {
    SCOPED_TRACE(k.key);
    // X11 keycodes are the evdev codes plus 8.
    const keys::KeyCode x = keys::from_x11_keycode(k.evdev + 8);
    const keys::KeyCode s = keys::from_sdl_scancode(k.sdl);
    EXPECT_EQ(x.vk, k.vk);
    EXPECT_EQ(x.scan, k.scan);
    EXPECT_EQ(s.vk, k.vk);
    EXPECT_EQ(s.scan, k.scan);
    // Every layout key must have a name.
    EXPECT_FALSE(keys::scan_code_name(k.scan).empty());
    scans.insert(k.scan);
  }
  // Distinct scans matter because several keys share a virtual key, like the two Enters.
  EXPECT_EQ(scans.size(), 105u) << "adjusted scan codes must tell every key apart";
}

TEST(KeyModel, UnknownAndOutOfRangeCodesAreNoKey) {
  // Codes below 8 have no evdev counterpart; these and the other listed codes must all give scan
  // and virtual key 0.
  for (int code : {-1, 0, 7, 8 + 84, 256, 100000}) {
    EXPECT_EQ(keys::from_x11_keycode(code).scan, 0) << code;
    EXPECT_EQ(keys::from_x11_keycode(code).vk, 0) << code;
  }
  for (int code : {-1, 0, 3, 511, 512, 100000}) EXPECT_EQ(keys::from_sdl_scancode(code).scan, 0) << code;
  // A USB ISO keyboard's own code for the key left of Enter.
  EXPECT_EQ(keys::from_sdl_scancode(SDL_SCANCODE_NONUSHASH).scan, 43);
}

TEST(KeyModel, SimulatorKeyCodesMeetTheListenersCodes) {
  struct Case {
    int directinput;
    int scan;
  } const cases[] = {
      {0x1C, 28},  // Enter
      {0x9C, 284}, // keypad Enter
      {0xC8, 328}, // Up
      {0xD0, 336}, // Down
      {0xCB, 331}, // Left
      {0xCD, 333}, // Right
      {0xC7, 327}, // Home
      {0xC9, 329}, // Page Up
      {0x45, 325}, // Num Lock: the simple rule would make it Pause
      {0xC5, 69},  // Pause: the simple rule would make it Num Lock
      {0x3B, 59},  // F1
      {0, 0},      {-5, 0}, {256, 0},
  };
  // Codes from 0x80 up land on the code minus 0x80 plus 256, as 0xC8 (200) gives 72 plus 256, 328,
  // the table's Up; Num Lock and Pause go against that pattern, 0x45 giving 325 and 0xC5 giving
  // 69, and zero, negative or too-large codes give 0.
  for (const Case& c : cases) EXPECT_EQ(keys::directinput_to_scan(c.directinput), c.scan) << c.directinput;
}

TEST(KeyModel, LetterVirtualKeysFollowTheLayout) {
  struct Case {
    const char* what;
    int table_vk, unshifted, vk;
  } const cases[] = {
      {"US A", 'A', 'a', 'A'},
      {"AZERTY A where the US Q is", 'Q', 'a', 'A'},
      {"AZERTY M where the US semicolon is", 186, 'm', 'M'},
      {"AZERTY comma where the US M is: no M", 'M', ',', 188},
      {"a letter position typing an accented letter: no letter", 'Q', 0xE9, 0},
      {"top-row 1 of AZERTY typing &", '1', '&', '1'},
      {"top-row 2 of AZERTY typing \xE9", '2', 0xE9, '2'},
      {"a key whose character is unknown keeps the table's", 'Z', 0, 'Z'},
  };
  // A lowercase letter gives its capital's virtual key wherever the key sits; the comma gives 188,
  // the comma key's virtual key in kKeyboard; a non-ASCII character on a letter position gives 0;
  // the top row keeps its digit, and character 0 keeps the table's value.
  for (const Case& c : cases) EXPECT_EQ(keys::layout_vk(c.table_vk, c.unshifted), c.vk) << c.what;
}

TEST(KeyNames, ScanCodesAreNamedForFunctionKeypadAndExtendedKeys) {
  struct Case {
    int scan;
    const char* name;
  } const cases[] = {
      {59, "F1"},          {88, "F12"},     {328, "Up"},        {72, "Num 8"},
      {284, "Num Enter"},  {28, "Enter"},   {338, "Insert"},    {82, "Num 0"},
      {30, "A"},           {54, "Right Shift"}, {285, "Right Ctrl"}, {0, ""},
      {84, ""},            {-1, ""},        {512, ""},
  };
  // Names follow the adjusted scan, so 72 is Num 8 while 328 is Up; 0, 84 and codes out of range
  // have no name.
  for (const Case& c : cases) EXPECT_EQ(keys::scan_code_name(c.scan), c.name) << c.scan;
  // No layout key's name may be longer than max_key_name_len.
  for (const keys::LayoutKey& k : keys::layout_keys())
    EXPECT_LE(keys::scan_code_name(k.code.scan).size(), size_t(keys::max_key_name_len));
}

// What an AZERTY keyboard types on a few keys, by scan code.
int azerty(int scan) {
  // Returns the character the layout types on a scan code, or 0 when unknown.
  switch (scan) {
  case 0x0C: return ')';
  case 0x10: return 'a';
  case 0x28: return 0xF9; // ù
  case 0x1C: return 13;   // Enter types a control character: no name of it
  case 0x39: return ' ';
  default: return 0;
  }
}

// Character keys are named by what the user's layout types on them.
TEST(KeyNames, CharacterKeysFollowTheLayout) {
  // Installs azerty as the character source for every later name lookup until it is reset.
  keys::set_key_character_source(azerty);
  const struct {
    int scan;
    const char* name;
  } cases[] = {{0x0C, ")"}, {0x10, "A"}, {0x28, "\xD9"}, {0x1C, "Enter"}, {0x39, "Space"},
               {0x1E, "A"} /* nothing known: the US name */, {0x48, "Num 8"}};
  // A letter is named in capitals, so 0xF9 becomes the single byte 0xD9; a control character or a
  // space gives the key's fixed name, and 0 from the source gives the US name.
  for (const auto& c : cases) EXPECT_EQ(keys::scan_code_name(c.scan), c.name) << c.scan;
  keys::set_key_character_source(nullptr);
  // With no source installed, 0x0C has its US name again.
  EXPECT_EQ(keys::scan_code_name(0x0C), "-");
}

TEST(KeyState, GenericModifiersAnswerForEitherSide) {
  keys::KeyStateTable table;
  // Before any source is installed, a query reads as not down.
  EXPECT_FALSE(keys::key_is_down(keys::vk_control)); // no source installed
  keys::set_key_state_source(&table);
  // Only the right Ctrl and the left menu key are set, and the generic control and menu keys must
  // report them as down.
  table.set(keys::vk_rcontrol, true);
  table.set(keys::vk_lmenu, true);
  table.set(999, true); // ignored
  EXPECT_TRUE(keys::key_is_down(keys::vk_control));
  EXPECT_TRUE(keys::key_is_down(keys::vk_menu));
  EXPECT_FALSE(keys::key_is_down(keys::vk_shift));
  // A negative virtual key reads as not down.
  EXPECT_FALSE(keys::key_is_down(-3));
  table.clear();
  EXPECT_FALSE(keys::key_is_down(keys::vk_control));
  // Removes the pointer to table before table goes out of scope.
  keys::set_key_state_source(nullptr);
}
