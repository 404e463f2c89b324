#pragma once
// The form window's own copy of the form: what it shows, what the user is
// editing, and the window's state. Items are numbered from 0 here (the form
// engine numbers them from 1); texts are kept without padding and cut to
// their slots. One store per program, filled by the hand-over (form_create.h)
// and read and written by the layout, the drawing, the mouse and the keys.
//
// Window coordinates are pixels with the origin at the lower left and y
// growing upwards.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::wkit {
struct Font;
}

inline constexpr int win_inpt = 100; // inputs
inline constexpr int win_butt = 10;  // buttons
inline constexpr int win_subt = 20;  // texts
inline constexpr int win_sepa = 20;  // separators
inline constexpr int win_rdio = 10;  // radio sets, and members per set
inline constexpr int win_ddl = 30;   // drop-down lists
inline constexpr int win_lis = 100;  // entries per list
inline constexpr int win_lnd = 333;  // landscape names
inline constexpr int win_circle = 100; // points of the radio circle table

inline constexpr std::size_t win_label_len = 126; // labels and texts
inline constexpr std::size_t win_value_len = 255; // value texts
inline constexpr std::size_t win_filter_len = 31; // filters and list entries

inline constexpr int exit_closed = -999; // ExitStat after the window's close button

struct frm_window_t {
  frm_window_t();

  // ----- inputs ----------------------------------------------------------
  std::array<std::string, win_inpt> inpt_txt;  // label
  std::array<std::string, win_inpt> inpt_cval; // value text as shown and edited
  std::array<std::string, win_inpt> inpt_msg;  // message of the last failed check
  std::array<std::string, win_inpt> inpt_ext;  // file filter of an IFP or OFP input
  std::array<std::array<int, 4>, win_inpt> inpt_pos{}; // box x1, y1 (registered), x2, y2 (layout)
  std::array<std::array<int, 2>, win_inpt> inpt_ptx{}; // label x, y, or a label code in both
  std::array<std::array<int, 4>, win_inpt> inpt_ovr{}; // "..." marker below the box, all 0 when none
  std::array<int, win_inpt> inpt_siz{}; // box width in characters; a tick box's side in pixels
  std::array<int, win_inpt> inpt_typ{}; // typ_int .. typ_ddl
  std::array<int, win_inpt> inpt_arr{}; // 1: up/down arrows
  std::array<int, win_inpt> inpt_OK{};  // 1: passed its last check
  std::array<std::string, win_inpt> inpt_checked_cval; // text and integer value at that check
  std::array<int, win_inpt> inpt_checked_ival{};
  std::array<int, win_inpt> inpt_inc{}; // arrow held: +1 up, -1 down, 0 none
  std::array<int, win_inpt> inpt_ofs{}; // first character shown
  std::array<int, win_inpt> inpt_act{}; // 1 active, 0 inactive
  std::array<int, win_inpt> inpt_dep{}; // controlling input, 1000 + it inverted, else none
  std::array<int, win_inpt> inpt_ddl{}; // list number 0..29, negative none
  std::array<int, win_inpt> inpt_ival{}; // tick, colour, key code, list entry from 0, integer
  std::array<float, win_inpt> inpt_rval{};
  std::array<int, win_inpt> rdio_set{}; // radio set of the input, -1 none

  // ----- radio sets ------------------------------------------------------
  std::array<std::array<int, win_rdio>, win_rdio> tick_rdio{}; // member input indices
  std::array<int, win_rdio> tick_rdio_count{};
  std::array<std::array<float, 2>, win_circle> pprad{}; // cos, sin of the circle points
  int NCRad = 1;

  // ----- separators, texts, buttons ---------------------------------------
  std::array<std::array<int, 4>, win_sepa> sepa_pos{};
  std::array<std::string, win_subt> subt_txt;
  std::array<std::array<int, 2>, win_subt> subt_pos{}; // x may be a position code
  std::array<std::string, win_butt> butt_txt;
  std::array<std::array<int, 4>, win_butt> butt_pos{}; // x1 may be a position code
  std::array<int, win_butt> butt_siz{}; // width, pixels
  std::array<int, win_butt> butt_typ{};

  // ----- drop-down lists --------------------------------------------------
  std::array<int, win_ddl> ddl_nbli{};
  std::array<std::array<std::string, win_lis>, win_ddl> ddl_txt;
  std::array<int, win_ddl> ddl_inpt{}; // input showing the list, -1 none
  int LndDDL = -1;                     // the landscape list, -1 none
  std::vector<std::string> lnd_nam;    // win_lnd names

  int nb_inpt = 0, nb_butt = 0, nb_subt = 0, nb_sepa = 0, nb_rdio = 0;

  // ----- window and drawing -------------------------------------------------
  std::string font_name = "arial.ttf";
  std::string Title = "Form";
  platform::wkit::Font* Txt_Font = nullptr; // labels, texts, buttons, messages
  platform::wkit::Font* Inp_Font = nullptr; // values, fixed pitch
  std::uintptr_t hwnd = 0;
  int font_size = 12;
  int DxI = 8;     // width of one value character, pixels
  int Yoffset = 3; // text inset, pixels
  int ActWin = 1;  // 0: the window has no close button
  int DEBUG = 0;
  int ExitStat = 0;
  bool loop_ended = false; // a handler ended the window's loop

  // ----- edit state (-1 idle) -------------------------------------------------
  int CurInpt = -1, CurInptOld = -1, CurPos_1 = -1, CurPos_2 = -1, CurButt = -1, CurOverflow = -1;
  int MsgInpt = -1, xmsg = -1, ymsg = -1;
  int CurDDL = -1, CurDDL_N = -1;
  std::array<int, 4> ddl_pos{-1, -1, -1, -1}; // open list x1, top, x2, bottom
  int ddl_offset = 0, Scroll = 0, DxScrl = 0, YScrl0 = 0, YScrl1 = 0, ScrollDrag = 0, DyScrl0 = -1;
  int AltGr_Down_SVE = 0;
};
extern frm_window_t frmwin;

namespace setup_form {
struct window_info_t {
  int id = 0;
  int x = 100, y = 100;
  int width = 250, height = 300;
};
extern window_info_t windowInfo;
extern std::uintptr_t hInstance; // the process, for trace lines
extern int kbd_hook;             // 1 while the form takes keys
extern unsigned LastDwnTime;     // event time (ms) of the last press of a new key
extern int scancode_old;         // scan code of the last key pressed
} // namespace setup_form

// A fresh store and window state (tests and a second form).
void frm_reset_window();

// ----- registration ------------------------------------------------------------
void set_opt(int act_win, int size, int debug);
void add_inpt(int count, int i, std::string_view label, std::string_view value, const std::array<int, 4>& pos,
              int ival, float rval, int siz, int typ, int arr, int act, int dep, int ddl, std::string_view ext);
void add_butt(int count, int b, std::string_view label, const std::array<int, 2>& pos, int width, int typ);
// Members 1-based, as the form engine numbers inputs.
void add_rdio(int count, const std::array<int, win_rdio>& counts,
              const std::array<std::array<int, win_rdio>, win_rdio>& members);
void add_sepa(int count, const std::vector<std::array<int, 4>>& positions);
void add_subt(int count, int t, std::string_view text, const std::array<int, 2>& pos);
void add_ddl(int list, int count, int entry, std::string_view text);
void add_lnd(int list, int count, int entry, std::string_view name);

// ----- live values ---------------------------------------------------------------
void set_subt(int t, std::string_view text, int refresh);
void set_inpt_props(int i, std::string_view label, int active, int type, std::string_view filter, int refresh);
void set_inpt_val(int i, int ival, float rval, std::string_view text);
int get_box_val(int i, int& ival, float& rval, std::string& text);
// First rectangle of `rects` holding (x, y) strictly inside, -1 none.
int get_box_num(int x, int y, int count, const std::array<int, 4>* rects);
void check_depend();

// Records the result of input i's check (1 passed, 0 refused) with what the
// box held when checked.
void set_check_result(int i, int ok);
// Input i was refused at its last check and still holds what was checked:
// it shows red, with its reason on the status line and under a right click.
// A refusal shows no more once the box changes, however it changes (typing,
// a click, a key binding, a value the application sets).
bool refusal_shown(int i);

// Text of entry e of list l (the landscape name for the landscape list);
// empty outside the list.
std::string ddl_entry(int l, int e);
// Asks the window for a redisplay.
void frm_redisplay();
// The key name of a code ("Space" for the space bar), "??????" when it has none.
std::string key_text(int code);

// The store as the form engine's window (form_window_link.h).
class form_window_store;
form_window_store& form_window_of_store();
