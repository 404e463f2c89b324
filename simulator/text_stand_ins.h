#pragma once
// Small text and number readers the simulator's file readers need, kept here
// until the shared support units provide them.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace sim_text {

inline std::string_view trim_right(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

inline std::string_view trim_left(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return s;
}

inline bool is_blank(std::string_view s) { return trim_right(s).empty(); }

// First item of a free-format text: ends at a blank, "," or "/".
// Status 0 read, -1 nothing to read, 1 not a number. A leading "," or "/"
// leaves the value unchanged with status 0.
inline int free_item(std::string_view text, std::string& item) {
  text = trim_left(text);
  if (text.empty()) return -1;
  if (text.front() == ',' || text.front() == '/') return 2;
  std::size_t end = text.find_first_of(" ,/");
  item = std::string(text.substr(0, end));
  return 0;
}

inline bool digits(std::string_view s, std::size_t& i) {
  std::size_t start = i;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  return i > start;
}

inline int read_free_real(std::string_view text, float& value) {
  std::string item;
  int st = free_item(text, item);
  if (st == 2) return 0;
  if (st != 0) return st;
  std::size_t i = 0;
  if (i < item.size() && (item[i] == '+' || item[i] == '-')) ++i;
  bool whole = digits(item, i);
  bool frac = false;
  if (i < item.size() && item[i] == '.') {
    ++i;
    frac = digits(item, i);
  }
  if (!whole && !frac) return 1;
  if (i < item.size()) {
    char c = item[i];
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') ++i;
    else if (c != '+' && c != '-') return 1;
    if (i < item.size() && (item[i] == '+' || item[i] == '-')) ++i;
    if (!digits(item, i) || i != item.size()) return 1;
  }
  for (char& c : item)
    if (c == 'D' || c == 'd') c = 'E';
  float v = std::strtof(item.c_str(), nullptr);
  if (!std::isfinite(v)) return 1;
  value = v;
  return 0;
}

inline int read_free_int(std::string_view text, int& value) {
  std::string item;
  int st = free_item(text, item);
  if (st == 2) return 0;
  if (st != 0) return st;
  std::size_t i = 0;
  if (i < item.size() && (item[i] == '+' || item[i] == '-')) ++i;
  if (!digits(item, i) || i != item.size()) return 1;
  long v = std::strtol(item.c_str(), nullptr, 10);
  if (v > 2147483647L || v < -2147483647L - 1) return 1;
  value = static_cast<int>(v);
  return 0;
}

// Nearest whole number, halves away from zero, held inside the int range.
inline int nint(float x) {
  if (!(x == x)) return 0;
  if (x >= 2147483520.0f) return 2147483647;
  if (x <= -2147483520.0f) return -2147483647 - 1;
  return static_cast<int>(std::lround(x));
}

// Takes the first comma-separated item off a list; a double-quoted item may
// hold commas and keeps its quotes.
inline void extract_comma(std::string& list, std::string& item) {
  if (is_blank(list)) {
    list.clear();
    item.clear();
    return;
  }
  std::size_t sep = list.find(',');
  if (sep == std::string::npos) {
    item = std::string(trim_right(list));
    list.clear();
    return;
  }
  std::size_t q1 = list.find('"');
  if (q1 < sep) {
    std::size_t q2 = list.find('"', q1 + 1);
    if (q2 != std::string::npos) {
      std::size_t after = list.find(',', q2 + 1);
      if (after == std::string::npos) {
        item = std::string(trim_right(trim_left(std::string_view(list).substr(0, q2 + 1))));
        list = q2 + 2 <= list.size() ? list.substr(q2 + 2) : std::string();
        return;
      }
      sep = after;
    }
  }
  item = std::string(trim_right(trim_left(std::string_view(list).substr(0, sep))));
  list = list.substr(sep + 1);
}

inline void remove_quotes(std::string& s) {
  std::string_view t = trim_right(s);
  if (t.size() >= 1 && ((t.front() == '"' && t.back() == '"') || (t.front() == '\'' && t.back() == '\''))) {
    s = t.size() >= 2 ? std::string(t.substr(1, t.size() - 2)) : std::string();
  }
}

inline void extract_key_val(std::string_view line, std::string& key, std::string& val) {
  std::size_t sep = line.find('=');
  if (sep == std::string_view::npos) sep = line.find(':');
  if (sep == std::string_view::npos) {
    key = std::string(trim_right(line));
    val.clear();
    return;
  }
  key = std::string(trim_right(trim_left(line.substr(0, sep))));
  val = std::string(trim_right(trim_left(line.substr(sep + 1))));
}

inline bool is_true(std::string_view s) {
  return !s.empty() && (s[0] == '1' || s[0] == 'Y' || s[0] == 'y');
}

// A length with an optional unit nm, ml, ft or m, in metres.
inline int convert_length(std::string_view bb, float& xxx) {
  std::string f(bb.substr(0, 80));
  auto pos = [&](const char* u) { return f.find(u); };
  std::size_t inm = pos("nm"), iml = pos("ml"), ift = pos("ft"), im = pos("m");
  std::size_t cut = inm != std::string::npos ? inm
                    : iml != std::string::npos ? iml
                    : ift != std::string::npos ? ift
                                               : im;
  if (cut != std::string::npos) f.resize(cut);
  float v = 0.0f;
  int st = read_free_real(f, v);
  if (st != 0) return st;
  if (ift != std::string::npos) v *= 0.3048f;
  else if (inm != std::string::npos) v *= 1852.0f;
  else if (iml != std::string::npos) v *= 1609.344f;
  xxx = v;
  return 0;
}

// Fixed-point form (Fw.d), trimmed; asterisks when it does not fit.
inline std::string f_format(float v, int w, int d) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%*.*f", w, d, static_cast<double>(v));
  std::string s(buf);
  if (static_cast<int>(s.size()) > w) s.assign(static_cast<std::size_t>(w), '*');
  return std::string(trim_left(s));
}

// Integer form (Iw.m): at least m digits, asterisks when it does not fit.
inline std::string i_format(int v, int w, int m) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%0*d", m, v);
  std::string s(buf);
  if (static_cast<int>(s.size()) > w) return std::string(static_cast<std::size_t>(w), '*');
  return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s;
}

} // namespace sim_text
