#pragma once
// The form engine's copy of the settings program's form: every item read from
// the form file, the values of the inputs and a few options. Items are
// numbered from 1 in the order of the form file, separately per kind; entry 0
// of every per-item array is unused. Texts are kept without trailing blanks
// and cut to their field lengths where they are stored. Nothing here is
// allocated per read: the records are fixed for the life of the program.
//
// The reader (form_reader.h) resets and fills the model, the application goes
// through form_items.h, and the window's value checks (value_checks.h) write
// the values the user's entries produce.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// ----- capacities ------------------------------------------------------------

inline constexpr std::size_t max_len = 256; // characters of one form-file line
inline constexpr std::size_t max_ltx = 128; // characters of a field's key and value
inline constexpr std::size_t maxltx = 127;  // label, name, text, title
inline constexpr std::size_t maxlen = 255;  // an input's value text
inline constexpr std::size_t max_lex = 32;  // file filter and list entry with the window's zero byte
inline constexpr std::size_t maxlex = 31;   // file filter and list entry here
inline constexpr int max_inpt = 100;        // inputs
inline constexpr int max_tit = 20;          // texts
inline constexpr int max_sepa = 20;         // separators
inline constexpr int max_but = 10;          // buttons
inline constexpr int max_rdio = 10;         // radio sets, and members per set
inline constexpr int max_ddl = 30;          // drop-down lists
inline constexpr int max_lis = 100;         // entries per drop-down list
inline constexpr int max_lnd = 333;         // landscape names (held by the window side only)
inline constexpr int maxsec = 6;            // sections of the form file
inline constexpr int maxtyp = 10;           // input types
inline constexpr float great = 1.0e25f;     // a limit of this magnitude or more is no limit

// ----- input types -----------------------------------------------------------

inline constexpr int typ_none = 0; // the form file gave no valid type
inline constexpr int typ_int = 1;  // integer box
inline constexpr int typ_flt = 2;  // real box
inline constexpr int typ_chr = 3;  // free text
inline constexpr int typ_tck = 4;  // tick box, 0 or 1
inline constexpr int typ_key = 5;  // key binding code
inline constexpr int typ_col = 6;  // colour 0xRRGGBB, text "#RRGGBB"
inline constexpr int typ_ifp = 7;  // input file path
inline constexpr int typ_ofp = 8;  // output file path
inline constexpr int typ_fld = 9;  // folder path
inline constexpr int typ_ddl = 10; // drop-down list, entry counted from 1

// The ten type names, three characters each, type t at 3 * (t - 1).
inline constexpr std::string_view typ_nam = "INTFLTCHRTCKKEYCOLIFPOFPFLDDDL";

namespace setup_form {
// One-letter codes of the first six types (the main program's typ0 is the
// airspace class table).
inline constexpr std::string_view typ0 = "IRCTKF";
} // namespace setup_form

// ----- property codes and item classes ---------------------------------------

inline constexpr int cla_input = 1;  // an input
inline constexpr int cla_text = 5;   // a text
inline constexpr int cla_button = 6; // a button (the application callback only)

inline constexpr int prop_act = 101; // inpt_act, integer
inline constexpr int prop_typ = 102; // inpt_typ, integer
inline constexpr int prop_min = 201; // inpt_min, real
inline constexpr int prop_max = 202; // inpt_max, real
inline constexpr int prop_txt = 301; // inpt_txt or titl_txt, text
inline constexpr int prop_ext = 302; // inpt_ext, text
inline constexpr int prop_nam = 303; // inpt_nam, text
inline constexpr int prop_var = 304; // inpt_var, text, read only

// ----- label positions and dependencies --------------------------------------

// Label position codes, stored in both label members of inpt_pos.
inline constexpr int lab_r = -1;  // right of the box (the reset value)
inline constexpr int lab_l = -2;  // left
inline constexpr int lab_la = -3; // left, aligned to the box
inline constexpr int lab_tc = -4; // above, centred
inline constexpr int lab_tl = -5; // above, left

// inpt_dep: -1 none; c in 0..nb_inpt-1: active while input c + 1 (a tick box)
// is ticked; dep_inverted + c: active while it is not ticked.
inline constexpr int dep_none = -1;
inline constexpr int dep_inverted = 1000;

// Members of inpt_pos, in pixels: the box's corner, then the label's corner
// (or a label position code in both).
inline constexpr int pos_box_x = 0;
inline constexpr int pos_box_y = 1;
inline constexpr int pos_lab_x = 2;
inline constexpr int pos_lab_y = 3;

// ----- records ---------------------------------------------------------------

// Counts and options.
struct frm000_t {
  int nb_rdio = 0;
  int nb_inpt = 0;
  int nb_sepa = 0;
  int nb_titl = 0;
  int nb_file = 0;        // not used
  float tick_size = 0.0f; // side of every tick box, pixels ([General] TickSize)
  int f_size = 0;         // font size for the window ([General] FontSize)
  int nb_butt = 0;
  int nvers = 0;          // form version ([General] Version), 0..9999
};

// Engine state. window_id and qfr survive a reset.
struct frm999_t {
  int window_id = 0;   // the form window, 0 when there is none
  int iact = 0;        // [General] Active, 0 or 1
  bool qfr = false;    // the engine's own messages in French
  bool qdebug = false; // [General] Debug: traces on standard output
};

// Font and window title.
struct frmc00_t {
  std::string f_name; // 128 characters: the font file ([General] FontName)
  std::string wintit; // 127 characters: the window title
};

// Texts per item.
struct frmc01_t {
  std::array<std::string, max_inpt + 1> inpt_txt; // 127: label; a list's label part
  std::array<std::string, max_tit + 1> titl_txt;  // 127
  std::array<std::string, max_but + 1> butt_txt;  // 127
  // Entry k (1..100) of list l (1..30) at [l][k], 31 characters.
  std::array<std::array<std::string, max_lis + 1>, max_ddl + 1> ddl_txt;
};

// Integers per item.
struct frmi01_t {
  frmi01_t() {
    inpt_pos.fill({lab_r, lab_r, lab_r, lab_r});
    inpt_act.fill(1);
    inpt_dep.fill(dep_none);
    inpt_ddl.fill(-1);
  }
  std::array<std::array<int, 4>, max_inpt + 1> inpt_pos; // pos_box_x .. pos_lab_y
  std::array<int, max_inpt + 1> inpt_siz{};  // width in characters (2..500); a tick box's side in pixels
  std::array<int, max_inpt + 1> inpt_typ{};  // typ_none .. typ_ddl
  std::array<int, max_inpt + 1> inpt_arr{};  // up/down arrows when not 0 (INT and FLT only)
  std::array<int, max_inpt + 1> inpt_act;    // 1 active, 0 inactive
  std::array<int, max_inpt + 1> inpt_dep;    // dependency code
  std::array<std::array<int, 4>, max_sepa + 1> sepa_pos{}; // x1, y1, x2, y2, pixels
  std::array<std::array<int, 2>, max_tit + 1> titl_pos{};  // horizontal position code, y pixels
  std::array<std::array<int, 2>, max_but + 1> butt_pos{};  // horizontal position code, y pixels
  std::array<int, max_but + 1> butt_siz{};   // width, pixels
  std::array<int, max_but + 1> butt_typ{};   // 1 "OK", -1 "CANCEL", else as given
  std::array<int, max_inpt + 1> inpt_ddl;    // list number 1..30 of a DDL input, -1 none
  std::array<int, max_ddl + 1> ddl_nbli{};   // entries of each list; survives a reset
};

// Texts per input.
struct frmi02_t {
  std::array<std::string, max_inpt + 1> inpt_cval; // 255: value text
  std::array<std::string, max_inpt + 1> inpt_nam;  // 127: name, unique ignoring case
  std::array<std::string, max_inpt + 1> inpt_ext;  // 31: file filter of an IFP or OFP input
  std::array<std::string, max_inpt + 1> inpt_var;  // 127: variable name, unique ignoring case
};

// Numbers per input. Limits of magnitude `great` or more are no limits.
struct frmi03_t {
  frmi03_t() {
    inpt_min.fill(-2.0f * great);
    inpt_max.fill(2.0f * great);
  }
  std::array<float, max_inpt + 1> inpt_min;
  std::array<float, max_inpt + 1> inpt_max;
  std::array<float, max_inpt + 1> inpt_rval{};
  std::array<int, max_inpt + 1> inpt_ival{};
};

// Radio sets: member m (1..10) of set s (1..10) at [s][m], the number of an
// input read before the set.
struct frmt01_t {
  std::array<std::array<int, max_rdio + 1>, max_rdio + 1> tick_rdio{};
  std::array<int, max_rdio + 1> tick_rdio_count{};
};

extern frm000_t frm000;
extern frm999_t frm999;
extern frmc00_t frmc00;
extern frmc01_t frmc01;
extern frmi01_t frmi01;
extern frmi02_t frmi02;
extern frmi03_t frmi03;
extern frmt01_t frmt01;
