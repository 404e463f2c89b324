/*
 * Reads a form description into the frm records one line at a time. take skips comments, follows
 * section headers and the braces that open and close items, and splits each line into
 * ";"-separated fields. field hands each one to the section's handler for the item counted last;
 * items are numbered from 1, and any item past the section's capacity is refused. A repeated input
 * name or variable stops the read. finish then stores the counts and, with every input now known,
 * resolves dependencies, splits list definitions and checks each input. Every problem goes to the
 * log, and frm_read_form returns their number and reports it in a box.
 */
#include "setup/form_reader.h"

#include "platform/fs/host_path.h"
#include "setup/form_numbers.h"
#include "setup/form_records.h"
#include "support/bounded_line.h"
#include "support/fortran_format.h"
#include "support/log.h"
#include "support/messages.h"
#include "support/text.h"
#include "support/value_texts.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <string>

namespace {

enum section : int { sec_none, sec_inputs, sec_radio, sec_general, sec_separators, sec_text, sec_buttons };

// Section headers, exact, letter case included; entry s names section s.
constexpr std::array<std::string_view, maxsec + 1> sec_nam = {
    "", "[Input-boxes]", "[Radio-buttons]", "[General]", "[Separators]", "[Text]", "[Buttons]"};

// Items a section holds; [General] has no items of its own.
constexpr std::array<int, maxsec + 1> sec_capacity = {0, max_inpt, max_rdio, 0, max_sepa, max_tit, max_but};
// Log messages for an item refused past a section's capacity.
constexpr std::array<std::string_view, maxsec + 1> sec_excess = {
    "", "too many inputs", "too many radio sets", "", "too many separators", "too many texts", "too many buttons"};

constexpr std::size_t element_len = 16;   // one element of a position or a radio member's name
constexpr std::size_t font_name_len = 128;
constexpr int min_width = 2, max_width = 500; // box width, characters
constexpr int max_box_x = 10000;              // |box x|, pixels
constexpr int max_box_y = 10000;              // box y from 0, pixels
constexpr int min_colour_width = 7;           // "#RRGGBB"
// INT inputs get these limits whatever Min and Max said.
constexpr float int_limit = 1.0e9f;           // limits of every INT input
constexpr int max_version = 9999;
constexpr std::string_view file_list_mark = "|file:";
constexpr std::string_view landscape_list = "Landscape";

// The log of one read: the file name, then one line per problem.
class form_log {
public:
  // The log file is emptied on every read, and its first line is the form file's name.
  explicit form_log(std::string_view fnam) : out_(form_log_name, std::ios::trunc) { line(fnam); }
  void line(std::string_view text) { out_ << text << '\n'; }
  // A failed check of item n: number in 4, " : ", the message, integers in 9.
  void check(int n, std::string_view msg, std::initializer_list<int> values = {}) {
    // Each check adds one to the error count that frm_read_form returns.
    std::string text = write_i(n, 4) + " : " + std::string(msg);
    for (int v : values) text += write_i(v, 9);
    line(text);
    ++errors;
  }
  void close() { out_.close(); }
  int errors = 0;

private:
  std::ofstream out_;
};

// Position of the first entry of `keys` that `key` begins with; -1 when none.
template <std::size_t N>
int key_index(std::string_view key, const std::array<std::string_view, N>& keys) {
  // Matches by prefix in table order, so "Position" finds "Pos", and a longer key can reach an
  // earlier, shorter entry.
  for (std::size_t k = 0; k < N; ++k)
    if (key.starts_with(keys[k])) return static_cast<int>(k);
  return -1;
}

// The next element of a ","-separated value, without leading blanks, cut.
std::string next_element(std::string& rest, std::size_t len = element_len) {
  // Takes the element off the front of rest, so repeated calls walk the list; an element longer
  // than len is cut.
  std::string item;
  extract_comma(rest, item);
  return fit_field(trim_left(item), len);
}

int input_type(std::string_view v) {
  // A value found in setup_form::typ0 gives its position plus one; otherwise the value is compared
  // with the three-letter names in typ_nam, name t starting at 3*(t-1). An empty or unmatched
  // value gives typ_none.
  const std::size_t at = v.empty() ? std::string_view::npos : setup_form::typ0.find(v);
  if (at != std::string_view::npos) return static_cast<int>(at) + 1;
  for (int t = 1; t <= maxtyp; ++t)
    if (v == typ_nam.substr(3 * (t - 1), 3)) return t;
  return typ_none;
}

int label_code(std::string_view v) {
  constexpr std::array<std::string_view, 5> codes = {"R", "L", "LA", "TC", "TL"};
  // R, L, LA, TC and TL give -1 to -5; any other text gives 0, and the value is then read as x and
  // y numbers.
  for (std::size_t k = 0; k < codes.size(); ++k)
    if (v == codes[k]) return -static_cast<int>(k) - 1;
  return 0;
}

class form_reader {
public:
  explicit form_reader(form_log& log) : log_(log) {}

  // One line of the file; false when the read must stop.
  bool take(std::string_view line);
  void finish();

private:
  void fields(std::string_view text);
  bool field(std::string_view text);
  bool input_field(int n, std::string_view key, std::string& v);
  void radio_field(int s, std::string_view key, std::string& v);
  void general_field(std::string_view key, const std::string& v);
  void separator_field(int n, std::string_view key, std::string& v);
  void text_field(int n, std::string_view key, std::string& v);
  void button_field(int n, std::string_view key, std::string& v);
  void begin_item();
  bool repeated(std::string_view v, const std::array<std::string, max_inpt + 1>& names, int n);
  void check_input(int i, int& lists);
  void split_list(int i, int l);

  form_log& log_;
  int section_ = sec_none;
  bool in_item_ = false;
  // Items are numbered from 1, so a section's count is both how many items it has so far and the
  // index of the open one.
  std::array<int, maxsec + 1> count_{};  // items accepted per section
  std::array<int, maxsec + 1> excess_{}; // items refused beyond the capacity
  // A Dep may name an input defined later, so the texts wait here for finish.
  std::array<std::string, max_inpt + 1> dep_; // "Dep" texts, resolved at the end
};

bool form_reader::take(std::string_view raw) {
  const std::string_view line = trim_right(raw);
  if (line.empty() || line.front() == '#') return true;
  if (frm999.qdebug) std::printf("%s\n", escape_controls(line).c_str());
  // Any bracketed line closes the open item. An unknown header selects no section, so fields up to
  // the next known header are dropped.
  if (line.front() == '[' && line.back() == ']') {
    section_ = sec_none;
    for (int s = 1; s <= maxsec; ++s)
      if (line == sec_nam[s]) section_ = s;
    in_item_ = false;
    return true;
  }
  std::string_view body = trim_left(line);
  if (section_ == sec_none) return true; // fields outside a known section store nothing
  // A line starting with "}" only closes the item; anything after it on the line is ignored.
  if (body.front() == '}') {
    in_item_ = false;
    return true;
  }
  if (body.front() == '{') {
    begin_item();
    body.remove_prefix(1);
  }
  // A trailing "}" closes the item after this line's fields are read, so one line can hold a whole
  // item.
  const bool ends_item = !body.empty() && body.back() == '}';
  if (ends_item) body.remove_suffix(1);
  bool go_on = true;
  if (!trim_right(body).empty()) {
    std::string rest(body);
    while (go_on && !trim_right(rest).empty()) {
      std::string item;
      extract_list(rest, item, ";");
      // Each field is cut to max_ltx characters; a false from a field stops both the line and the
      // read.
      go_on = field(fit_field(item, max_ltx));
    }
  }
  if (ends_item) in_item_ = false;
  return go_on;
}

void form_reader::begin_item() {
  in_item_ = true;
  const int cap = sec_capacity[section_];
  if (cap == 0) return; // [General]: braces only group fields
  // Example: in a section holding 20 items, the 21st item's fields are dropped, and it is logged
  // as number 21 with 20 appended.
  if (count_[section_] < cap) {
    ++count_[section_];
    return;
  }
  // Refused whole: its fields are not read.
  in_item_ = false;
  log_.check(cap + ++excess_[section_], sec_excess[section_], {cap});
}

bool form_reader::field(std::string_view text) {
  std::string key, v;
  extract_key_val(text, key, v);
  remove_quotes(v);
  v = std::string(trim_right(v));
  // An empty value leaves the field's default. [General] fields are read with or without braces;
  // every other field needs an accepted open item.
  if (v.empty()) return true;
  if (section_ == sec_general) {
    general_field(key, v);
    return true;
  }
  if (!in_item_) return true;
  const int n = count_[section_];
  switch (section_) {
    case sec_inputs: return input_field(n, key, v);
    case sec_radio: radio_field(n, key, v); break;
    case sec_separators: separator_field(n, key, v); break;
    case sec_text: text_field(n, key, v); break;
    case sec_buttons: button_field(n, key, v); break;
    default: break;
  }
  return true;
}

// A name equal, letter case aside, to one of inputs 1..n stops the read.
bool form_reader::repeated(std::string_view v, const std::array<std::string, max_inpt + 1>& names, int n) {
  for (int j = 1; j <= n; ++j)
    if (case_blind_compare(fit_field(v, maxltx), names[j])) {
      log_.line("NAME: " + std::string(v) + " multiple definition");
      return true;
    }
  return false;
}

bool form_reader::input_field(int n, std::string_view key, std::string& v) {
  static constexpr std::array<std::string_view, 12> keys = {"Txt", "Name", "Var", "Pos", "TxPos", "Dep",
                                                            "Size", "Type", "Min", "Max", "Arr", "Ext"};
  auto& pos = frmi01.inpt_pos[n];
  switch (key_index(key, keys)) {
    case 0:
      // A leading "-" on the label makes the input inactive and is not kept in the label.
      frmi01.inpt_act[n] = v.front() == '-' ? 0 : 1;
      frmc01.inpt_txt[n] = fit_field(std::string_view(v).substr(v.front() == '-' ? 1 : 0), maxltx);
      break;
    case 1:
      if (repeated(v, frmi02.inpt_nam, n)) return false;
      frmi02.inpt_nam[n] = fit_field(v, maxltx);
      break;
    case 2:
      if (repeated(v, frmi02.inpt_var, n)) return false;
      frmi02.inpt_var[n] = fit_field(v, maxltx);
      break;
    case 3:
      read_form_number(next_element(v), pos[pos_box_x]);
      read_form_number(next_element(v), pos[pos_box_y]);
      break;
    case 4:
      if (const int code = label_code(v)) {
        // A label code fills both label coordinates.
        pos[pos_lab_x] = pos[pos_lab_y] = code;
      } else {
        read_form_number(next_element(v), pos[pos_lab_x]);
        read_form_number(next_element(v), pos[pos_lab_y]);
      }
      break;
    case 5: dep_[n] = fit_field(v, maxltx); break;
    case 6: read_form_number(v, frmi01.inpt_siz[n]); break;
    case 7: frmi01.inpt_typ[n] = input_type(v); break;
    case 8: read_form_number(v, frmi03.inpt_min[n]); break;
    case 9: read_form_number(v, frmi03.inpt_max[n]); break;
    case 10: read_form_number(v, frmi01.inpt_arr[n]); break;
    case 11:
      // The extension is kept only when this item's Type, read earlier in the item, is typ_ifp or
      // typ_ofp; an Ext placed before Type is dropped.
      if (frmi01.inpt_typ[n] == typ_ifp || frmi01.inpt_typ[n] == typ_ofp) frmi02.inpt_ext[n] = fit_field(v, maxlex);
      break;
    default: break;
  }
  return true;
}

// Members must name inputs read before the set. A member that cannot be kept
// is refused with a log line: the window would otherwise tick a box that does
// not exist.
void form_reader::radio_field(int s, std::string_view key, std::string& v) {
  if (!key.starts_with("Set")) return;
  int& members = frmt01.tick_rdio_count[s];
  // A second Set in the same item replaces the first list.
  members = 0;
  while (!trim_right(v).empty()) {
    const std::string name = next_element(v);
    int found = 0;
    for (int j = 1; j <= count_[sec_inputs] && found == 0; ++j)
      if (same_text(name, frmi02.inpt_nam[j])) found = j;
    if (found == 0) {
      log_.check(s, "radio member undefined: " + name);
    } else if (members == max_rdio) {
      // Each name past max_rdio is logged on its own.
      log_.check(s, "too many radio members", {max_rdio});
    } else {
      frmt01.tick_rdio[s][++members] = found;
    }
  }
}

void form_reader::general_field(std::string_view key, const std::string& v) {
  if (same_text(key, "Window Title")) {
    frmc00.wintit = fit_field(v, maxltx);
  } else if (same_text(key, "FontName")) {
    frmc00.f_name = fit_field(v, font_name_len);
  } else if (same_text(key, "FontSize")) {
    read_form_number(v, frm000.f_size);
  } else if (same_text(key, "Version")) {
    int version = -1;
    // A version that is unreadable or outside 0..9999 leaves the previous value.
    if (read_form_number(v, version) && version >= 0 && version <= max_version) frm000.nvers = version;
  } else if (same_text(key, "Active")) {
    frm999.iact = is_true(v) ? 1 : 0;
  } else if (same_text(key, "Debug")) {
    frm999.qdebug = is_true(v);
  } else if (same_text(key, "TickSize")) {
    int side = 0;
    // TickSize is read as a whole number and stored as a real.
    if (read_form_number(v, side)) frm000.tick_size = static_cast<float>(side);
  }
}

void form_reader::separator_field(int n, std::string_view key, std::string& v) {
  if (!key.starts_with("Separ")) return;
  // Coordinates fill in order; a missing or unreadable element leaves its coordinate unchanged.
  for (int& c : frmi01.sepa_pos[n]) read_form_number(next_element(v), c);
}

void form_reader::text_field(int n, std::string_view key, std::string& v) {
  if (key.starts_with("Title")) {
    frmc01.titl_txt[n] = fit_field(v, maxltx);
  } else if (key.starts_with("Pos")) {
    frmi01.titl_pos[n][0] = get_hor_pos(next_element(v));
    read_form_number(next_element(v), frmi01.titl_pos[n][1]);
  }
}

void form_reader::button_field(int n, std::string_view key, std::string& v) {
  static constexpr std::array<std::string_view, 4> keys = {"Pos", "Size", "Txt", "Type"};
  switch (key_index(key, keys)) {
    case 0:
      frmi01.butt_pos[n][0] = get_hor_pos(next_element(v));
      read_form_number(next_element(v), frmi01.butt_pos[n][1]);
      break;
    case 1: read_form_number(v, frmi01.butt_siz[n]); break;
    case 2: frmc01.butt_txt[n] = fit_field(v, maxltx); break;
    case 3: {
      int type = 0;
      // OK gives 1 and CANCEL gives -1, which the mouse code treats as check-and-close and
      // close-without-checks. Any other text must be a number, or the type is 0.
      if (v == "OK") type = 1;
      else if (v == "CANCEL") type = -1;
      else if (!read_form_number(v, type)) type = 0;
      frmi01.butt_typ[n] = type;
      break;
    }
    default: break;
  }
}

// A list definition: the label up to the first ",", then the entries. A label
// holding "|file:" or equal to "Landscape" gets its entries when the window
// is made.
void form_reader::split_list(int i, int l) {
  std::string rest = frmc01.inpt_txt[i];
  // Example: "Colour, red, green" gives the label Colour and two entries; "Only", with no comma,
  // is both the label and its one entry.
  const bool single = rest.find(',') == std::string::npos;
  std::string label;
  extract_comma(rest, label);
  label = std::string(trim_left(label));
  remove_quotes(label);
  frmc01.inpt_txt[i] = label;
  frmi01.ddl_nbli[l] = 0;
  if (label.find(file_list_mark) != std::string::npos || label == landscape_list) return;
  if (single) rest = label;
  int k = 0;
  while (!trim_right(rest).empty()) {
    std::string entry;
    extract_comma(rest, entry);
    entry = std::string(trim_left(entry));
    remove_quotes(entry);
    // A blank entry ends the list.
    if (trim_right(entry).empty()) break;
    if (++k <= max_lis) frmc01.ddl_txt[l][k] = fit_field(entry, maxlex); // the rest is read and dropped
  }
  // The count is held to max_lis.
  frmi01.ddl_nbli[l] = std::min(k, max_lis);
}

// The checks of input i once the whole file is read.
void form_reader::check_input(int i, int& lists) {
  const int nb = frm000.nb_inpt;
  std::string_view dep = trim_right(dep_[i]);
  // A leading "-" inverts the dependency. The code is the 0-based input number, offset by
  // dep_inverted when inverted; an unknown name, or the input's own name, leaves dep_none with no
  // log line.
  const bool inverted = !dep.empty() && dep.front() == '-';
  if (inverted) dep.remove_prefix(1);
  int code = dep_none;
  if (!dep.empty())
    for (int j = 1; j <= nb; ++j)
      if (same_text(dep, frmi02.inpt_nam[j])) {
        if (j != i) code = inverted ? dep_inverted + j - 1 : j - 1;
        break;
      }
  frmi01.inpt_dep[i] = code;

  int& arr = frmi01.inpt_arr[i];
  int& siz = frmi01.inpt_siz[i];
  // The type settles what the file may not: ticks take tick_size, colours are at least 7
  // characters wide, and arrows are cleared for every type except INT, FLT and an undefined type.
  switch (frmi01.inpt_typ[i]) {
    case typ_tck:
      arr = 0;
      siz = static_cast<int>(frm000.tick_size);
      break;
    case typ_col:
      siz = std::max(siz, min_colour_width);
      arr = 0;
      break;
    case typ_int:
      frmi03.inpt_min[i] = -int_limit;
      frmi03.inpt_max[i] = int_limit;
      break;
    case typ_flt: break;
    case typ_ddl:
      arr = 0;
      if (lists == max_ddl) {
        log_.check(i, "too many lists", {max_ddl});
      } else {
        // Lists are numbered from 1 in input order; past max_ddl the input gets no list.
        frmi01.inpt_ddl[i] = ++lists;
        split_list(i, lists);
      }
      break;
    case typ_none: log_.check(i, "type undefined"); break;
    default: arr = 0; break; // CHR, KEY, IFP, OFP, FLD
  }
  if (trim_right(frmi02.inpt_nam[i]).empty()) log_.check(i, "name undefined");
  if (frmi03.inpt_min[i] > frmi03.inpt_max[i]) log_.check(i, "inpt_min, inpt_max inverted");
  const auto& pos = frmi01.inpt_pos[i];
  // x is widened before abs so that the lowest int cannot overflow. x may be negative, while y
  // must lie in 0..10000.
  if (std::abs(static_cast<long long>(pos[pos_box_x])) > max_box_x || pos[pos_box_y] < 0 || pos[pos_box_y] > max_box_y)
    log_.check(i, "invalid position", {pos[pos_box_x], pos[pos_box_y]});
  // Tick sizes come from TickSize, so only the other inputs are held to 2..500 characters.
  if (frmi01.inpt_typ[i] != typ_tck && (siz < min_width || siz > max_width)) log_.check(i, "invalid size", {siz});
}

void form_reader::finish() {
  frm000.nb_inpt = count_[sec_inputs];
  frm000.nb_rdio = count_[sec_radio];
  frm000.nb_sepa = count_[sec_separators];
  frm000.nb_titl = count_[sec_text];
  frm000.nb_butt = count_[sec_buttons];
  int lists = 0;
  for (int i = 1; i <= frm000.nb_inpt; ++i) check_input(i, lists);
}

// "/" breaks the box's lines: the file name keeps its slashes, and the cut
// never splits the two characters that keep one.
std::string summary(std::string_view fnam, int errors) {
  constexpr std::size_t box_len = 128;
  std::string count;
  int len = 0;
  i2b(errors, count, len);
  // frm999.qfr picks the French or the English count text.
  std::string text = keep_slashes(fnam) + "/" + count +
                     (frm999.qfr ? " erreurs d\xE9tect\xE9" "es/voir frm_forms.log" : " errors detected/see frm_forms.log");
  if (text.size() > box_len) text.resize(text[box_len - 1] == '\\' && text[box_len] == '/' ? box_len - 1 : box_len);
  return text;
}

} // namespace

void frm_init_form() {
  const int window_id = frm999.window_id;
  const bool qfr = frm999.qfr;
  // Window id, language flag and list entry counts survive the reset; everything else returns to
  // its defaults.
  const auto ddl_nbli = frmi01.ddl_nbli;
  frm000 = {};
  frm999 = {};
  frm999.window_id = window_id;
  frm999.qfr = qfr;
  frmc00 = {};
  frmc01 = {};
  frmi01 = {};
  frmi01.ddl_nbli = ddl_nbli;
  frmi02 = {};
  frmi03 = {};
  frmt01 = {};
}

int get_hor_pos(std::string_view text) {
  // At most 16 characters are read. A leading L, C or R adds 0, 1 or 2 ten-thousands, and a
  // trailing "%" gives a negative code in tenths of a percent: "R20" is 20020, "C50%" is -10500,
  // and no letter means left.
  std::string_view t = trim_left(trim_right(text.substr(0, std::min(text.size(), element_len))));
  long long anchor = 0;
  if (!t.empty() && (t.front() == 'L' || t.front() == 'C' || t.front() == 'R')) {
    anchor = t.front() == 'L' ? 0 : t.front() == 'C' ? 1 : 2;
    t.remove_prefix(1);
  }
  long long code = 0;
  if (!t.empty() && t.back() == '%') {
    float percent = 0.0f;
    // A percentage of 1e8 or more, or one that is not a number, reads as 0.
    if (!read_form_number(t.substr(0, t.size() - 1), percent) || !(std::fabs(percent) < 1.0e8f)) return 0;
    code = -(anchor * 10000 + std::llround(10.0f * percent));
  } else {
    int pixels = 0;
    if (!read_form_number(t, pixels)) return 0;
    code = anchor * 10000 + pixels;
  }
  // A number too large for the code's range does not read either.
  return code >= INT32_MIN && code <= INT32_MAX ? static_cast<int>(code) : 0;
}

int frm_read_form(std::string_view fnam) {
  frm_init_form();
  form_log log(fnam);
  std::ifstream in(platform::host_path(fnam), std::ios::binary);
  if (!in) {
    // A file that cannot be opened returns errno, or 1 when errno is not set, and logs ERROR
    // OPENING.
    const int status = errno > 0 ? errno : 1;
    log.line("ERROR OPENING");
    return status;
  }
  form_reader reader(log);
  std::string line;
  // A stopped read returns before finish, so the counts keep their reset values.
  while (read_bounded_line(in, line, max_len))
    if (!reader.take(line)) return 1; // a repeated name: the log says which
  in.close();
  reader.finish();
  if (frm000.nb_inpt == 0 && log.errors == 0) return 0;
  if (log.errors > 0) {
    log.close(); // the box sends the user to the log: it must be on disk by then
    int status = s_error;
    error_message(status, summary(fnam, log.errors), false);
  }
  if (frm999.qdebug) std::printf("frm_read_form : %d errors\n", log.errors);
  // The result is the number of logged problems, so 0 means none was logged.
  return log.errors;
}
