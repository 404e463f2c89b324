/*
 * Implements the shared text helpers on std::string_view, with trim_right as the base most others
 * call so that trailing blanks never count. The two text forms meet in strcpy_c2f and strcpy_f2c,
 * and the c2f pair shares c_copy_count for the length taken from a NUL-terminated input.
 * extract_list takes one item per call by consuming val, and read_list repeats it until the list
 * is empty. Several helpers also print to standard output as they work.
 */
#include "support/text.h"

#include "support/fortran_format.h"
#include "support/log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <mutex>
#include <random>

// ----- trailing blanks and field lengths -------------------------------------

std::string_view trim_right(std::string_view s) {
  // An empty or all-blank text has no non-blank character and gives an empty view, whose data
  // pointer may be null.
  const std::size_t end = s.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : s.substr(0, end + 1);
}

std::string_view trim_left(std::string_view s) {
  const std::size_t start = s.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string_view() : s.substr(start);
}

bool same_text(std::string_view a, std::string_view b) { return trim_right(a) == trim_right(b); }

// The text is cut before it is trimmed, so blanks left at the cut point go too: fit_field("ab
// cd", 4) gives "ab".
std::string fit_field(std::string_view s, std::size_t len) { return std::string(trim_right(s.substr(0, len))); }

// ----- the two text forms ----------------------------------------------------

namespace {

std::size_t c_copy_count(const char* in, std::size_t field_len, int n) {
  // An n of zero or less means no limit other than the field; a positive n larger than the field
  // is still held to field_len.
  const std::size_t limit = n > 0 ? std::min(static_cast<std::size_t>(n), field_len) : field_len;
  std::size_t count = 0;
  // A null input copies nothing, so the callers return an empty text or an all-blank field.
  if (in)
    while (count < limit && in[count] != '\0') ++count;
  return count;
}

} // namespace

void strcpy_c2f(const char* in, std::string& out, std::size_t field_len, int& n) {
  const std::size_t count = c_copy_count(in, field_len, n);
  // A null in is read as an empty text, so the view never pairs a null pointer with a non-zero
  // length.
  out = std::string(trim_right(std::string_view(in ? in : "", count)));
  n = static_cast<int>(count);
}

void strcpy_c2f(const char* in, char* field, std::size_t field_len, int& n) {
  const std::size_t count = c_copy_count(in, field_len, n);
  if (count) std::memcpy(field, in, count);
  // field must hold field_len characters; whatever follows the copied text is blanked, so "ab"
  // into 5 gives "ab   ".
  std::memset(field + count, ' ', field_len - count);
  n = static_cast<int>(count);
}

void strcpy_f2c(std::string_view field, char* out, std::size_t out_size, int& n) {
  n = 0;
  if (out_size == 0) return;
  // out_size - 1 leaves room for the NUL: "abc " into 3 bytes gives "ab".
  const std::string_view t = trim_right(field).substr(0, out_size - 1);
  if (!t.empty()) std::memcpy(out, t.data(), t.size()); // a blank field gives a view without a pointer
  out[t.size()] = '\0';
  n = static_cast<int>(t.size());
}

// ----- key=value lines and lists ---------------------------------------------

void extract_key_val(std::string_view ligne, std::string& key, std::string& val) {
  std::size_t sep = ligne.find('=');
  // The colon is only a fallback, so "a:b=c" splits at "=" into "a:b" and "c".
  if (sep == std::string_view::npos) sep = ligne.find(':');
  if (sep == std::string_view::npos) {
    // Without a separator, only trailing blanks go; leading blanks stay in key.
    key = std::string(trim_right(ligne));
    val.clear();
    return;
  }
  key = std::string(trim_right(trim_left(ligne.substr(0, sep))));
  val = std::string(trim_right(trim_left(ligne.substr(sep + 1))));
}

void extract_key_val_rel(std::string_view ligne, std::string& key, std::string& val, std::string& rel) {
  static constexpr std::string_view operators[7] = {"=", "!=", "<", "<=", ">", ">=", "[]"};
  std::string_view op;
  std::size_t at = std::string_view::npos;
  // Each operator is searched, and a later one in the table replaces an earlier match: "a=b<c"
  // finds "=" and then "<", so it splits into "a=b", "<" and "c".
  for (std::string_view o : operators) {
    const std::size_t p = ligne.find(o);
    if (p != std::string_view::npos) {
      op = o;
      at = p;
    }
  }
  if (at == std::string_view::npos) {
    key = std::string(trim_right(ligne));
    val.clear();
    rel.clear();
    return;
  }
  key = std::string(trim_right(trim_left(ligne.substr(0, at))));
  rel = std::string(op);
  val = std::string(trim_right(trim_left(ligne.substr(at + op.size()))));
}

void extract_list(std::string& val, std::string& item, std::string_view sep) {
  // Only the first character of sep is used, so "; " separates at ";" alone.
  const char s = sep.empty() ? ' ' : sep[0];
  // A blank list yields an empty item, which read_list takes as the end.
  if (trim_right(val).empty()) {
    item.clear();
    val.clear();
    return;
  }
  std::size_t cut = val.find(s);
  if (cut == std::string::npos) {
    item = std::string(trim_right(val));
    val.clear();
    return;
  }
  std::size_t rest = cut + 1;
  const std::size_t open = val.find('"');
  // An npos for open compares larger than any cut, so a list without quotes skips this block; a
  // quote after the first separator belongs to a later item.
  if (open < cut) {
    const std::size_t close = val.find('"', open + 1);
    if (close != std::string::npos) {
      // The item runs to the first separator after the closing quote: with sep ",", "\"a,b\" x,c"
      // gives the item "\"a,b\" x" and leaves "c".
      const std::size_t after = val.find(s, close + 1);
      if (after != std::string::npos) {
        cut = after;
        rest = after + 1;
      } else {
        // No separator after the closing quote: the item ends at the quote and
        // the list goes on after the character that follows it.
        cut = close + 1;
        rest = close + 2;
      }
    }
  }
  item = std::string(trim_right(trim_left(std::string_view(val).substr(0, cut))));
  // The remainder keeps its leading blanks; the branch without a separator trims only the right,
  // so a last item keeps them.
  val = rest < val.size() ? std::string(trim_right(std::string_view(val).substr(rest))) : std::string();
}

void extract_comma(std::string& val, std::string& item) { extract_list(val, item, ","); }

int read_list(std::string_view val, int& n, std::span<std::string> lst, std::string_view sep,
              std::size_t entry_len) {
  n = 0;
  int dropped = 0;
  std::string list(val);
  std::string item;
  while (true) {
    extract_list(list, item, sep);
    // The first empty item stops the loop, even when more items follow it.
    if (trim_right(item).empty()) break;
    // Once lst is full, the loop keeps consuming items only to count them.
    if (static_cast<std::size_t>(n) >= lst.size()) {
      ++dropped;
      continue;
    }
    // Every entry is cut to 256 characters whatever entry_len says; entry_len can only shorten it
    // further.
    std::string entry = fit_field(item, 256);
    if (entry_len > 0) entry = fit_field(entry, entry_len);
    lst[static_cast<std::size_t>(n++)] = entry;
  }
  if (dropped > 0)
    log_message_f("List holds " + std::to_string(n + dropped) + " items, only the first " +
                  std::to_string(n) + " are kept: " + std::string(trim_right(val.substr(0, 200))));
  return dropped;
}

int list_index(std::string_view name, int n, std::span<const std::string> list) {
  // An n above the span's size is held to the span, and an n of zero or less finds nothing.
  const int count = std::min(n, static_cast<int>(list.size()));
  for (int i = 0; i < count; ++i)
    if (same_text(list[static_cast<std::size_t>(i)], name)) return i + 1;
  return 0;
}

// ----- values as text --------------------------------------------------------

std::string numver_to_char(int numver) {
  // Each part comes from division and remainder: 12345 / 1000 = 12, 345 / 100 = 3, 45 / 10 = 4,
  // and the last digit is 5.
  const std::string s = write_i(numver / 1000, 2) + "." + write_i((numver % 1000) / 100, 1) + "." +
                        write_i((numver % 100) / 10, 1) + "." + write_i(numver % 10, 1);
  return std::string(trim_left(s));
}

bool is_true(std::string_view cc) { return !cc.empty() && (cc[0] == '1' || cc[0] == 'Y' || cc[0] == 'y'); }
int log2int(bool q) { return q ? 1 : 0; }
bool int2log(int i) { return i != 0; }

std::string to_hms(float sec, std::size_t field_len) {
  const int s = static_cast<int>(sec);
  // Hundredths are truncated, not rounded, so about 3.456 seconds gives 45.
  const int hundredths = static_cast<int>((sec - static_cast<float>(s)) * 100.0f);
  std::string t = write_i(s / 3600, 2);
  t.append(":").append(write_i((s % 3600) / 60, 2, 2)).append(":").append(write_i(s % 60, 2, 2));
  // A field shorter than 11 characters never shows hundredths, so the default of 8 gives only
  // h:mm:ss.
  if (hundredths >= 1 && field_len >= 11) t.append(".").append(write_i(hundredths, 2, 2));
  return fit_field(t, field_len);
}

std::string to_hms_day(float sec, std::size_t field_len) {
  constexpr float day = 86400.0f;
  // fmod keeps the sign of sec, so a negative time is moved into the day: -60 gives 86340, shown
  // as "23:59:00".
  float t = std::fmod(sec, day);
  if (t < 0.0f) t += day;
  return to_hms(t, field_len);
}

void to_hms_c(float sec, char* ccc, std::size_t ccc_size) {
  std::printf(" %g\n", static_cast<double>(sec));
  int n = 0;
  strcpy_f2c(to_hms(sec, 8), ccc, ccc_size, n);
}

int hms2sec(std::string_view ccc) {
  constexpr int unreadable = -999;
  // Only the first 16 characters are read; a longer text is cut before its parts are found.
  const std::string_view t = ccc.substr(0, 16);
  const std::size_t c1 = t.find(':');
  if (c1 == std::string_view::npos) return unreadable;
  const std::string_view rest = t.substr(c1 + 1);
  const std::size_t c2 = rest.find(':');
  if (c2 == std::string_view::npos) return unreadable;
  // Times come from other machines: hours of any size must not overflow,
  // and minutes or seconds beyond 59 are no time of day.
  long long h = 0, m = 0, s = 0;
  if (read_free(t.substr(0, c1), h) != io_ok || read_free(rest.substr(0, c2), m) != io_ok ||
      read_free(rest.substr(c2 + 1), s) != io_ok)
    return unreadable;
  if (m < 0 || m > 59 || s < 0 || s > 59) return unreadable;
  const long long total = h * 3600 + m * 60 + s; // h has at most 16 digits: no overflow here
  if (total < std::numeric_limits<int>::min() || total > std::numeric_limits<int>::max()) return unreadable;
  return static_cast<int>(total);
}

// ----- case, CSV, quotes -----------------------------------------------------

void majusc(std::string& strng) {
  // Only ASCII a to z change; other bytes stay whatever the locale.
  for (char& c : strng)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
}

void minusc(std::string& strng) {
  for (char& c : strng)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
}

bool case_blind_compare(std::string_view s1, std::string_view s2) {
  // Sizes are compared after trimming, so trailing blanks never make the texts unequal.
  std::string a(trim_right(s1)), b(trim_right(s2));
  if (a.size() != b.size()) return false;
  majusc(a);
  majusc(b);
  return a == b;
}

void subs_dot_comma(std::string& ligne) {
  for (char& c : ligne) {
    // The else makes each character change at most once, so a dot turned into a comma is not
    // turned on into ";".
    if (c == ',') c = ';';
    else if (c == '.') c = ',';
  }
}

void to_frcsv(std::string& ligne) {
  std::string out;
  bool quoted = false;
  bool first = true;
  std::size_t from = 0;
  while (true) {
    // find returns npos after the last comma, and min turns that into the line's end, which ends
    // the loop after the last field.
    const std::size_t to = std::min(ligne.find(',', from), ligne.size());
    std::string field = ligne.substr(from, to - from);
    if (first) std::printf("%s\n", escape_controls(field).c_str());
    first = false;
    // quoted is the state left by earlier fields, so a numeric field inside a quoted text that
    // spans commas keeps its dot.
    if (!quoted && is_num(field)) std::replace(field.begin(), field.end(), '.', ',');
    // An odd count of quotes opens or closes the quoted text: "\"x,1.5,y\"" gives "\"x;1.5;y\"",
    // with the dot kept.
    quoted ^= (std::count(field.begin(), field.end(), '"') % 2) != 0;
    out += field;
    if (to == ligne.size()) break;
    out += ';';
    from = to + 1;
  }
  ligne = out;
}

void subs_comma(std::string& ligne) { std::replace(ligne.begin(), ligne.end(), ',', ';'); }

void from_frcsv(std::string& ligne) {
  for (char& c : ligne) {
    if (c == ',') c = '.';
    else if (c == ';') c = ',';
  }
}

bool is_num(std::string_view str) {
  const std::string_view t = trim_right(str);
  // Only the character set is checked, so texts such as "1-2" or "." pass too.
  return !t.empty() && t.find_first_not_of("0123456789+-.Ee") == std::string_view::npos;
}

bool is_uint(std::string_view str) {
  const std::string_view t = trim_right(str);
  return !t.empty() && t.find_first_not_of("0123456789") == std::string_view::npos;
}

void remove_trail_0(std::string& str) {
  // Everything from the first NUL on goes, not only NULs at the end.
  const std::size_t nul = str.find('\0');
  if (nul != std::string::npos) str.erase(nul);
  str = std::string(trim_right(str));
}

void remove_0(std::string& buff) {
  const auto echo = [](const std::string& s) {
    const std::string_view t = trim_right(s);
    std::printf("%zu %s\n", t.size(), escape_controls(t).c_str());
  };
  echo(buff);
  // Unlike remove_trail_0, text after a NUL is kept: "a\0b" becomes "ab".
  buff.erase(std::remove(buff.begin(), buff.end(), '\0'), buff.end());
  buff = std::string(trim_right(buff));
  echo(buff);
}

void make_printable(std::string& str) { std::replace(str.begin(), str.end(), '\n', '/'); }

namespace {

void remove_enclosing(std::string& buff, bool double_quotes) {
  const std::string_view t = trim_right(buff);
  if (t.empty()) return;
  const char first = t.front(), last = t.back();
  // Both ends must be the same character. Single quotes qualify in both forms, and double quotes
  // only when double_quotes is set.
  const bool pair = (first == last) && ((double_quotes && first == '"') || first == '\'');
  if (!pair) return;
  // A lone quote counts as a pair with itself and leaves an empty text, as does a bare pair.
  buff = t.size() <= 2 ? std::string() : std::string(t.substr(1, t.size() - 2));
}

} // namespace

void remove_quotes(std::string& buff) { remove_enclosing(buff, true); }
void remove_simple_quotes(std::string& buff) { remove_enclosing(buff, false); }

void quote_spaces(std::string& strng) {
  const std::string_view t = trim_right(strng);
  std::string out;
  // The text is trimmed on the right either way, and a blank inside encloses it: "a b " gives "\"a
  // b\"".
  if (t.find(' ') == std::string_view::npos) out = t;
  else out.append(1, '"').append(t).append(1, '"');
  strng = out;
  std::printf("%s\n", escape_controls(strng).c_str());
}

char random_char() {
  static std::mutex guard;
  // The lambda runs once, at the first call; the mutex guards the shared generator between
  // threads.
  static std::mt19937_64 generator = [] {
    std::random_device source;
    std::seed_seq seed{source(), source(), source(), source()};
    return std::mt19937_64(seed);
  }();
  double r;
  {
    std::lock_guard<std::mutex> lock(guard);
    r = std::uniform_real_distribution<double>(0.0, 1.0)(generator);
  }
  // r in [0, 0.3) maps to 0 to 9 by rounding r × 30: r = 0.29 gives lround(8.7) = 9.
  if (r < 0.3) return static_cast<char>('0' + std::clamp(std::lround(r * 9.0 / 0.3), 0L, 9L));
  // r = 0.58 gives lround(0.28 × 25 / 0.7) = 10, the letter "K".
  return static_cast<char>('A' + std::clamp(std::lround((r - 0.3) * 25.0 / 0.7), 0L, 25L));
}
