/*
 * Converts numbers and texts to and from fixed-width fields and free-format items, and runs whole
 * format texts over lists of values. Single-descriptor writers (write_i, write_f, write_e,
 * write_z) build a body, then pad it to the width or give asterisks. Single-descriptor readers
 * strip blanks from the field and parse it. free_reader walks one text with a cursor and a sticky
 * stop flag. write_fmt and read_fmt first expand a format into a flat token list with
 * format_parser. They then walk that list with a column cursor, a current scale factor and the
 * next value or target.
 */
#include "support/fortran_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <type_traits>
#include <vector>

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

std::string stars(int w) { return std::string(static_cast<std::size_t>(std::max(w, 0)), '*'); }

// Right-aligns s in w columns; a text wider than w becomes w asterisks, and w <= 0 returns s
// unpadded.
std::string right_align(const std::string& s, int w) {
  if (w <= 0) return s;
  if (static_cast<int>(s.size()) > w) return stars(w);
  return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s;
}

// The first w characters of text, without blanks (blanks in a field do not count).
std::string field_without_blanks(std::string_view text, int w) {
  std::string out;
  const std::size_t n = std::min(text.size(), static_cast<std::size_t>(std::max(w, 0)));
  for (std::size_t i = 0; i < n; ++i)
    if (!is_blank(text[i])) out += text[i];
  return out;
}

// ----- numbers from text ---------------------------------------------------

template <class I>
bool parse_integer(std::string_view s, I& out) {
  // A sign is allowed only in front, and only digits may follow it, so "1.5", "1e3" and "+" all
  // fail before from_chars runs.
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return false;
  for (char c : s)
    if (!is_digit(c)) return false;
  unsigned long long magnitude = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  // A negative value may reach one past the type's maximum, so for int "-2147483648" gives
  // magnitude 2147483648, which equals the limit and is accepted.
  const unsigned long long limit =
      static_cast<unsigned long long>(std::numeric_limits<I>::max()) + (negative ? 1 : 0);
  if (magnitude > limit) return false;
  // 0 - magnitude wraps to the two's complement of the negative value.
  out = negative ? static_cast<I>(static_cast<long long>(0ULL - magnitude)) : static_cast<I>(magnitude);
  return true;
}

template <class I>
bool parse_hex(std::string_view s, I& out) {
  // An empty field is zero, which lets an all-blank Z field read as 0.
  if (s.empty()) {
    out = 0;
    return true;
  }
  // bits is the width of the unsigned form of I, which is 32 for int and 64 for long long.
  constexpr int bits = std::numeric_limits<std::make_unsigned_t<I>>::digits;
  unsigned long long v = 0;
  for (char c : s) {
    int d;
    if (is_digit(c)) d = c - '0';
    else if (upper(c) >= 'A' && upper(c) <= 'F') d = upper(c) - 'A' + 10;
    else return false;
    // Before each shift the top nibble must be clear, so a 32-bit target takes at most 8
    // significant hex digits and a ninth fails; leading zeros never trip this.
    if (v >> (bits - 4)) return false;  // would not fit the bit pattern
    v = (v << 4) | static_cast<unsigned>(d);
  }
  out = static_cast<I>(static_cast<std::make_unsigned_t<I>>(v));
  return true;
}

// A decimal number taken apart.
struct decimal_parts {
  bool negative = false;
  std::string digits;    // mantissa digits, without the point
  int point = -1;        // digits before the point; -1 when the text has no point
  bool has_exponent = false;
  long exponent = 0;
};

// [sign] digits [. digits] [exponent], exponent = (E|D)[sign]digits or sign digits.
bool split_decimal(std::string_view s, decimal_parts& p) {
  // The digit loop accepts at most one '.'. A second '.' ends the loop and then fails the exponent
  // check below, because it is not E, D or a sign.
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) p.negative = s[i++] == '-';
  for (; i < s.size(); ++i) {
    if (is_digit(s[i])) p.digits += s[i];
    else if (s[i] == '.' && p.point < 0) p.point = static_cast<int>(p.digits.size());
    else break;
  }
  // At least one mantissa digit is required, so ".", "E5" and "" all fail.
  if (p.digits.empty()) return false;
  if (i == s.size()) return true;
  const char c = upper(s[i]);
  // A letter may be followed by a sign, or a bare sign may start the exponent ("1.5+3").
  if (c == 'E' || c == 'D') ++i;
  else if (c != '+' && c != '-') return false;
  bool exp_negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) exp_negative = s[i++] == '-';
  // An exponent marker with no digits after it is refused.
  if (i == s.size()) return false;
  long e = 0;
  for (; i < s.size(); ++i) {
    if (!is_digit(s[i])) return false;
    e = std::min(e * 10 + (s[i] - '0'), 1000000L);  // far beyond any real's range
  }
  p.has_exponent = true;
  p.exponent = exp_negative ? -e : e;
  return true;
}

// The value of the parts, with implied decimals (when the text has no point)
// and a scale factor (when it has no exponent). False when out of range.
template <class T>
bool decimal_value(const decimal_parts& p, int implied_decimals, int scale, T& out) {
  // Without a point, the last implied_decimals digits are the decimals. For "12345" with 2: point
  // = 5 - 2 = 3, exp10 = 0 - (5 - 3) = -2, and the text "12345e-2" gives 123.45.
  const long point = p.point >= 0 ? p.point : static_cast<long>(p.digits.size()) - implied_decimals;
  long exp10 = p.exponent - (static_cast<long>(p.digits.size()) - point);
  // The scale factor applies only when the field has no exponent. For "12345", d = 2 and scale 1,
  // exp10 becomes -3, giving 12.345.
  if (!p.has_exponent) exp10 -= scale;
  // Leading zeros are dropped before the digits go to from_chars. All zeros leaves v at 0.
  const std::size_t first = p.digits.find_first_not_of('0');
  T v = 0;
  if (first != std::string::npos) {
    const std::string text = p.digits.substr(first) + "e" + std::to_string(exp10);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec == std::errc::result_out_of_range) {
      // order is the decimal magnitude of the value. For "1" with exp10 400 it is 401, which
      // counts as too large; with exp10 -400 it is -399, which underflows and reads as zero.
      const long order = static_cast<long>(p.digits.size() - first) + exp10;
      if (order > 0) return false;  // too large
      v = 0;                        // too small: reads as zero
    } else if (ec != std::errc() || end != text.data() + text.size()) {
      return false;
    }
  }
  out = p.negative ? -v : v;
  return true;
}

template <class T>
bool parse_real(std::string_view s, int implied_decimals, int scale, T& out) {
  decimal_parts p;
  return split_decimal(s, p) && decimal_value(p, implied_decimals, scale, out);
}

// ----- numbers to text -------------------------------------------------------

std::string non_finite(double v, int w) {
  std::string s;
  // "Infinity" is used when the width is 0, or at least 8 (9 with a minus sign); otherwise "Inf"
  // is used, which may still overflow to asterisks.
  if (std::isnan(v)) s = "NaN";
  else if (w == 0 || w >= 8 + (v < 0 ? 1 : 0)) s = std::string(v < 0 ? "-" : "") + "Infinity";
  else s = std::string(v < 0 ? "-" : "") + "Inf";
  return right_align(s, w);
}

// The text of a number, a leading "0" that may be dropped when the width is
// tight, and the sign.
std::string fit(bool negative, bool optional_zero, std::string body, int w) {
  // With width 0 the shortest text is wanted, so F0.2 of 0.5 gives ".50".
  if (optional_zero && w == 0) body.erase(0, 1);
  std::string s = (negative ? "-" : "") + body;
  // The leading zero is dropped only when it is needed to fit. F4.2 of -0.5 gives "-0.50", five
  // characters, so it becomes "-.50".
  if (w > 0 && static_cast<int>(s.size()) > w && optional_zero) {
    body.erase(0, 1);
    s = (negative ? "-" : "") + body;
  }
  return right_align(s, w);
}

} // namespace

// ----- single descriptors, written -------------------------------------------

std::string write_i(long long value, int w, int m) {
  const bool negative = value < 0;
  // The magnitude is negated in unsigned arithmetic, so the most negative long long still yields
  // its digits.
  const unsigned long long magnitude =
      negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  std::string digits = std::to_string(magnitude);
  // Iw.0 of zero has no digits, so the field comes out all blanks.
  if (m == 0 && magnitude == 0) digits.clear();
  if (m > 0 && static_cast<int>(digits.size()) < m)
    digits.insert(0, static_cast<std::size_t>(m) - digits.size(), '0');
  return right_align((negative ? "-" : "") + digits, w);
}

std::string write_f(double value, int w, int d, int scale) {
  if (!std::isfinite(value)) return non_finite(value, w);
  if (d < 0) return stars(w);
  const bool negative = std::signbit(value);
  double magnitude = std::fabs(value);
  // kP for F scales the printed value itself: 1P with 0.25 prints 2.5.
  if (scale != 0) magnitude *= std::pow(10.0, scale);
  // The "#" flag keeps the point when d is 0, so F3.0 of 3 gives " 3.". A first call with a null
  // buffer measures the length.
  const int n = std::snprintf(nullptr, 0, "%#.*f", d, magnitude);
  if (n <= 0) return stars(w);
  std::vector<char> buf(static_cast<std::size_t>(n) + 1);
  std::snprintf(buf.data(), buf.size(), "%#.*f", d, magnitude);
  const std::string body(buf.data(), static_cast<std::size_t>(n));
  // A leading "0." may be dropped later by fit when the width is tight.
  const bool optional_zero = d > 0 && body.size() > 1 && body[0] == '0' && body[1] == '.';
  return fit(negative, optional_zero, body, w);
}

std::string write_e(double value, int w, int d, int scale, int e, char letter) {
  if (!std::isfinite(value)) return non_finite(value, w);
  // The scale must lie in -d < k < d + 2, so at least one significant digit remains. Other values,
  // and widths of 0 or less, give asterisks.
  if (w <= 0 || d < 0 || scale <= -d || scale >= d + 2) return stars(w);
  const bool negative = std::signbit(value);
  const double magnitude = std::fabs(value);
  // For k > 0 there are k digits before the point and d - k + 1 after it, d + 1 in total. For k <=
  // 0 only d + k digits follow the -k zeros.
  const int significant = scale > 0 ? d + 1 : d + scale;

  std::string digits(static_cast<std::size_t>(significant), '0');
  long exponent = 0;
  if (magnitude != 0) {
    char buf[64];
    // %e gives one digit before the point. E12.4 of 1.5 has significant 4, so the format is
    // "%.3e", producing "1.500e+00" and digits "1500".
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, magnitude);
    std::string_view t(buf);
    const std::size_t epos = t.find('e');
    digits.clear();
    for (char c : t.substr(0, epos))
      if (is_digit(c)) digits += c;
    long x = 0;
    // from_chars does not accept a leading '+', so it is skipped.
    std::from_chars(t.data() + epos + 1 + (t[epos + 1] == '+'), t.data() + t.size(), x);
    // %e's exponent x belongs to d.ddd. A "0.ddd" mantissa needs x + 1, and each place the scale
    // moves the point right lowers it by one. With 1PE16.9 and 1.5: x = 0, so the exponent is 0 +
    // 1 - 1 = 0.
    exponent = x + 1 - scale;
  }

  std::string mantissa;
  if (scale > 0) {
    mantissa = digits.substr(0, static_cast<std::size_t>(scale)) + "." + digits.substr(static_cast<std::size_t>(scale));
  } else {
    mantissa = "0." + std::string(static_cast<std::size_t>(-scale), '0') + digits;
  }

  const char sign = exponent < 0 ? '-' : '+';
  const long ae = std::labs(exponent);
  std::string exp_text;
  // A given e fixes the exponent's digit count and refuses wider exponents. Without e, the forms
  // are "E+dd" up to 99, "+ddd" (no letter) up to 999, then asterisks.
  if (e > 0) {
    std::string ed = std::to_string(ae);
    if (static_cast<int>(ed.size()) > e) return stars(w);
    exp_text = std::string(1, letter) + sign + std::string(static_cast<std::size_t>(e) - ed.size(), '0') + ed;
  } else if (ae <= 99) {
    exp_text = std::string(1, letter) + sign + (ae < 10 ? "0" : "") + std::to_string(ae);
  } else if (ae <= 999) {
    exp_text = std::string(1, sign) + std::to_string(ae);
  } else {
    return stars(w);
  }

  // Only a mantissa starting with "0." has an optional zero. It is dropped just when the field is
  // otherwise too wide.
  const bool optional_zero = scale <= 0;
  std::string s = (negative ? "-" : "") + mantissa + exp_text;
  if (static_cast<int>(s.size()) > w && optional_zero) s = (negative ? "-" : "") + mantissa.substr(1) + exp_text;
  return right_align(s, w);
}

std::string write_z(std::uint64_t bits, int w, int m) {
  static const char hex[] = "0123456789ABCDEF";
  std::string digits;
  // do/while writes at least one digit, so zero gives "0".
  do {
    digits.insert(digits.begin(), hex[bits & 15]);
    bits >>= 4;
  } while (bits != 0);
  // Zw.0 of zero is blank, as with I.
  if (m == 0 && digits == "0") digits.clear();
  if (m > 0 && static_cast<int>(digits.size()) < m)
    digits.insert(0, static_cast<std::size_t>(m) - digits.size(), '0');
  return right_align(digits, w);
}

// ----- single descriptors, read ----------------------------------------------

namespace {

template <class I>
io_status read_integer_field(std::string_view text, int w, I& value) {
  // A field that is empty after removing blanks reads as zero. A failed parse leaves value
  // untouched, because the result goes through v.
  const std::string f = field_without_blanks(text, w);
  I v = 0;
  if (!f.empty() && !parse_integer(f, v)) return io_error;
  value = v;
  return io_ok;
}

template <class I>
io_status read_hex_field(std::string_view text, int w, I& value) {
  I v = 0;
  if (!parse_hex(field_without_blanks(text, w), v)) return io_error;
  value = v;
  return io_ok;
}

template <class T>
io_status read_real_field(std::string_view text, int w, int d, T& value, int scale) {
  const std::string f = field_without_blanks(text, w);
  T v = 0;
  if (!f.empty() && !parse_real(f, d, scale, v)) return io_error;
  value = v;
  return io_ok;
}

} // namespace

io_status read_i(std::string_view text, int w, int& value) { return read_integer_field(text, w, value); }
io_status read_i(std::string_view text, int w, long long& value) { return read_integer_field(text, w, value); }
io_status read_f(std::string_view text, int w, int d, float& value, int scale) {
  return read_real_field(text, w, d, value, scale);
}
io_status read_f(std::string_view text, int w, int d, double& value, int scale) {
  return read_real_field(text, w, d, value, scale);
}
io_status read_z(std::string_view text, int w, int& value) { return read_hex_field(text, w, value); }
io_status read_z(std::string_view text, int w, long long& value) { return read_hex_field(text, w, value); }

// ----- free-format read --------------------------------------------------------

free_reader::start free_reader::begin_item() {
  // Once a "/" has been met, every later read returns stop without moving, so the values it was
  // meant for stay unchanged.
  if (stopped_) return start::stop;
  while (pos_ < text_.size() && is_blank(text_[pos_])) ++pos_;
  if (pos_ == text_.size()) return start::end;
  if (text_[pos_] == '/') {
    stopped_ = true;
    return start::stop;
  }
  // A comma here means nothing stood before it. The comma is consumed so the next read starts
  // after it.
  if (text_[pos_] == ',') {
    ++pos_;
    return start::null_value;
  }
  return start::item;
}

std::string_view free_reader::take_token() {
  const std::size_t from = pos_;
  while (pos_ < text_.size() && !is_blank(text_[pos_]) && text_[pos_] != ',' && text_[pos_] != '/') ++pos_;
  return text_.substr(from, pos_ - from);
}

// After an item: blanks, then at most one comma (a "/" is left for the next read).
void free_reader::skip_separator() {
  while (pos_ < text_.size() && is_blank(text_[pos_])) ++pos_;
  // Only one comma is consumed. A second comma is then seen by the next begin_item as a null
  // value, which is how "3,,4" leaves the second value unchanged.
  if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
}

template <class T>
io_status free_reader::read_number(T& value) {
  switch (begin_item()) {
    case start::end: return io_end;
    case start::stop:
    case start::null_value: return io_ok;
    case start::item: break;
  }
  T v = 0;
  bool ok;
  // A free-format real has no implied decimals and no scale factor.
  if constexpr (std::is_integral_v<T>) ok = parse_integer(take_token(), v);
  else ok = parse_real(take_token(), 0, 0, v);
  if (!ok) return io_error;
  value = v;
  skip_separator();
  return io_ok;
}

io_status free_reader::read(int& value) { return read_number(value); }
io_status free_reader::read(long long& value) { return read_number(value); }
io_status free_reader::read(float& value) { return read_number(value); }
io_status free_reader::read(double& value) { return read_number(value); }

io_status free_reader::read(std::string& value) {
  switch (begin_item()) {
    case start::end: return io_end;
    case start::stop:
    case start::null_value: return io_ok;
    case start::item: break;
  }
  // begin_item guarantees pos_ is on a non-blank character.
  const char quote = text_[pos_];
  if (quote != '\'' && quote != '"') {
    value = std::string(take_token());
    skip_separator();
    return io_ok;
  }
  std::string v;
  ++pos_;
  // A quoted item with no closing quote takes the rest of the text.
  while (pos_ < text_.size()) {
    const char c = text_[pos_++];
    if (c != quote) {
      v += c;
    } else if (pos_ < text_.size() && text_[pos_] == quote) {
      v += quote;
      ++pos_;
    } else {
      break;
    }
  }
  value = v;
  skip_separator();
  return io_ok;
}

// ----- format texts ----------------------------------------------------------

namespace {

// One item of an expanded format. Repeat counts and groups are already unrolled, so later code
// walks a flat list.
struct token {
  enum class kind { data, literal, skip, tab, tab_left, tab_right, scale, colon, slash };
  kind k;
  char letter = 0;  // data: I F E D Z A
  int w = -1;       // -1: not given
  int d = -1;       // decimals, or the minimum digits m of I and Z
  int e = 0;        // exponent digits of E
  int n = 0;        // count of X, T, TL, TR; factor of P
  std::string text; // literal

  explicit token(kind kd) : k(kd) {}
};

// The limit caps the expansion of nested repeats such as 100(100(I1)).
constexpr std::size_t max_tokens = 4096;  // a format that expands beyond this is refused

class format_parser {
 public:
  explicit format_parser(std::string_view f) : f_(f) {}

  bool parse(std::vector<token>& out) {
    skip_blanks();
    if (!eat('(')) return false;
    if (!parse_list(out)) return false;
    skip_blanks();
    return at_end();
  }

 private:
  bool at_end() const { return i_ >= f_.size(); }
  char peek() const { return at_end() ? '\0' : upper(f_[i_]); }
  void skip_blanks() {
    while (!at_end() && f_[i_] == ' ') ++i_;
  }
  bool eat(char c) {
    skip_blanks();
    if (peek() != c) return false;
    ++i_;
    return true;
  }
  // An unsigned number; -1 when none.
  int number() {
    // Blanks between digits are skipped, so "1 2X" counts as 12. Values clamp at 100000 so they
    // cannot overflow.
    skip_blanks();
    if (!is_digit(peek())) return -1;
    long v = 0;
    while (is_digit(peek())) {
      v = std::min(v * 10 + (f_[i_++] - '0'), 100000L);
      skip_blanks();
    }
    return static_cast<int>(v);
  }

  bool push(std::vector<token>& out, const token& t) {
    if (out.size() >= max_tokens) return false;
    out.push_back(t);
    return true;
  }

  bool parse_literal(std::vector<token>& out) {
    const char quote = f_[i_++];
    token t(token::kind::literal);
    while (true) {
      if (at_end()) return false;
      const char c = f_[i_++];
      if (c == quote) {
        if (!at_end() && f_[i_] == quote) {
          t.text += quote;
          ++i_;
          continue;
        }
        break;
      }
      t.text += c;
    }
    return push(out, t);
  }

  bool parse_list(std::vector<token>& out) {
    while (true) {
      skip_blanks();
      if (at_end()) return false;
      const char c = peek();
      if (c == ')') {
        ++i_;
        return true;
      }
      if (c == ',') {
        ++i_;
        continue;
      }
      if (!parse_item(out)) return false;
    }
  }

  bool parse_item(std::vector<token>& out) {
    if (peek() == '\'' || peek() == '"') return parse_literal(out);
    if (peek() == ':') {
      ++i_;
      return push(out, token(token::kind::colon));
    }
    if (peek() == '/') {
      ++i_;
      return push(out, token(token::kind::slash));
    }
    bool negative = false;
    // A sign is valid only in front of P; everywhere else a signed count is refused below.
    if (peek() == '-' || peek() == '+') negative = f_[i_++] == '-';
    const int count = number();
    if (negative && count < 0) return false;
    const char c = peek();
    if (c == 'P') {
      ++i_;
      if (count < 0) return false;
      token t(token::kind::scale);
      t.n = negative ? -count : count;
      return push(out, t);
    }
    if (negative) return false;
    if (c == '(') {
      ++i_;
      std::vector<token> group;
      if (!parse_list(group)) return false;
      // The group is parsed once and its tokens are copied count times, or once without a count.
      // Each copy passes through push's size limit.
      for (int r = 0; r < (count < 0 ? 1 : count); ++r)
        for (const token& t : group)
          if (!push(out, t)) return false;
      return true;
    }
    if (c == 'X') {
      ++i_;
      token t(token::kind::skip);
      t.n = count < 0 ? 1 : count;
      return push(out, t);
    }
    if (c == 'T') {
      ++i_;
      token t(token::kind::tab);
      // T, TL and TR take their number after the letters and allow no count in front.
      if (peek() == 'L') t.k = token::kind::tab_left, ++i_;
      else if (peek() == 'R') t.k = token::kind::tab_right, ++i_;
      t.n = number();
      if (count >= 0 || t.n < 0) return false;
      return push(out, t);
    }
    if (c == 'I' || c == 'F' || c == 'E' || c == 'D' || c == 'Z' || c == 'A') {
      ++i_;
      token t(token::kind::data);
      t.letter = c;
      t.w = number();
      skip_blanks();
      if (peek() == '.') {
        ++i_;
        t.d = number();
        if (t.d < 0) return false;
      }
      // Only E accepts the Ee exponent-width suffix; peek is upper-cased, so "e" works too.
      if (c == 'E' && peek() == 'E') {
        ++i_;
        t.e = number();
        if (t.e <= 0) return false;
      }
      const bool needs_width = c != 'A';
      const bool needs_decimals = c == 'F' || c == 'E' || c == 'D';
      if ((needs_width && t.w < 0) || (needs_decimals && t.d < 0) || (c == 'A' && t.d >= 0)) return false;
      for (int r = 0; r < (count < 0 ? 1 : count); ++r)
        if (!push(out, t)) return false;
      return true;
    }
    return false;
  }

  std::string_view f_;
  std::size_t i_ = 0;
};

// One record being written: text placed at a column that tabs can move.
struct record_writer {
  std::string rec;
  std::size_t pos = 0;
  // Writing overwrites whatever a tab moved back over. Writing beyond the current end first pads
  // the record with blanks.
  void put(std::string_view s) {
    if (rec.size() < pos + s.size()) rec.resize(pos + s.size(), ' ');
    rec.replace(pos, s.size(), s);
    pos += s.size();
  }
  void move(const token& t) {
    switch (t.k) {
      case token::kind::skip: pos += static_cast<std::size_t>(t.n); break;
      // Columns count from 1, so Tn moves to index n - 1; T0 acts as T1.
      case token::kind::tab: pos = static_cast<std::size_t>(std::max(t.n, 1) - 1); break;
      // TL stops at column 1 instead of going below zero.
      case token::kind::tab_left: pos -= std::min(pos, static_cast<std::size_t>(t.n)); break;
      case token::kind::tab_right: pos += static_cast<std::size_t>(t.n); break;
      default: break;
    }
  }
};

bool write_value(const token& t, const fmt_value& v, int scale, std::string& s) {
  switch (t.letter) {
    case 'I':
      if (v.k != fmt_value::kind::integer) return false;
      s = write_i(v.i, t.w, t.d);
      return true;
    case 'Z': {
      if (v.k != fmt_value::kind::integer) return false;
      std::uint64_t bits = static_cast<std::uint64_t>(v.i);
      // A 32-bit value keeps only its low 32 bits, so int -1 writes as FFFFFFFF rather than 16
      // F's.
      if (v.bits == 32) bits &= 0xFFFFFFFFu;
      s = write_z(bits, t.w, t.d);
      return true;
    }
    case 'F':
      if (v.k != fmt_value::kind::real) return false;
      s = write_f(v.r, t.w, t.d, scale);
      return true;
    case 'E':
    case 'D':
      if (v.k != fmt_value::kind::real) return false;
      s = write_e(v.r, t.w, t.d, scale, t.e, t.letter);
      return true;
    case 'A':
      if (v.k != fmt_value::kind::text) return false;
      // A without a width writes the whole text. A width no larger than the text keeps its first w
      // characters, and a wider one pads with blanks on the left.
      if (t.w < 0) s = std::string(v.s);
      else if (static_cast<std::size_t>(t.w) <= v.s.size()) s = std::string(v.s.substr(0, static_cast<std::size_t>(t.w)));
      else s = std::string(static_cast<std::size_t>(t.w) - v.s.size(), ' ') + std::string(v.s);
      return true;
    default:
      return false;
  }
}

io_status read_value(const token& t, std::string_view field, int scale, const fmt_target& target) {
  using k = fmt_target::kind;
  switch (t.letter) {
    case 'I':
      if (target.k == k::int32) return read_i(field, t.w, *static_cast<int*>(target.p));
      if (target.k == k::int64) return read_i(field, t.w, *static_cast<long long*>(target.p));
      return io_error;
    case 'Z':
      if (target.k == k::int32) return read_z(field, t.w, *static_cast<int*>(target.p));
      if (target.k == k::int64) return read_z(field, t.w, *static_cast<long long*>(target.p));
      return io_error;
    case 'F':
    case 'E':
    case 'D':
      if (target.k == k::real32) return read_f(field, t.w, t.d, *static_cast<float*>(target.p), scale);
      if (target.k == k::real64) return read_f(field, t.w, t.d, *static_cast<double*>(target.p), scale);
      return io_error;
    case 'A': {
      if (target.k != k::text) return io_error;
      std::string s(field);
      // Trailing blanks are dropped. For an all-blank field find_last_not_of gives npos, and npos
      // + 1 wraps to 0, which empties the text.
      s.erase(s.find_last_not_of(' ') + 1);
      *static_cast<std::string*>(target.p) = s;
      return io_ok;
    }
    default:
      return io_error;
  }
}

} // namespace

io_status write_fmt(std::string& out, std::string_view format, std::initializer_list<fmt_value> values) {
  out.clear();
  std::vector<token> tokens;
  if (!format_parser(format).parse(tokens)) return io_error;
  record_writer w;
  // next walks the values in order. Each data token consumes one value, and the scale from a P
  // token stays in force for all later tokens.
  const fmt_value* next = values.begin();
  int scale = 0;
  io_status status = io_ok;
  for (const token& t : tokens) {
    if (t.k == token::kind::data) {
      // Running out of values ends the record before this descriptor, after any literals that came
      // earlier.
      if (next == values.end()) break;
      std::string s;
      if (!write_value(t, *next++, scale, s)) {
        status = io_error;
        break;
      }
      w.put(s);
    } else if (t.k == token::kind::literal) {
      w.put(t.text);
    } else if (t.k == token::kind::scale) {
      scale = t.n;
    } else if (t.k == token::kind::colon) {
      if (next == values.end()) break;
    } else if (t.k == token::kind::slash) {
      status = io_error;
      break;
    } else {
      w.move(t);
    }
  }
  // Values that no descriptor consumed turn a completed write into io_error.
  if (status == io_ok && next != values.end()) status = io_error;
  // out always receives the record built so far, even on error.
  out = w.rec;
  return status;
}

std::string fmt_text(std::string_view format, std::initializer_list<fmt_value> values) {
  std::string out;
  // The status is discarded; the caller gets whatever text was produced.
  write_fmt(out, format, values);
  return out;
}

io_status read_fmt(std::string_view text, std::string_view format, std::initializer_list<fmt_target> targets) {
  std::vector<token> tokens;
  if (!format_parser(format).parse(tokens)) return io_error;
  const fmt_target* next = targets.begin();
  std::size_t pos = 0;
  int scale = 0;
  record_writer cursor;  // only its column is used
  for (const token& t : tokens) {
    switch (t.k) {
      case token::kind::data: {
        if (next == targets.end()) return io_ok;
        // pos may pass the end of text through tabs or earlier widths. The field is then empty or
        // short, which the readers treat as blanks.
        const std::size_t from = std::min(pos, text.size());
        const std::size_t width = t.w < 0 ? text.size() - from : static_cast<std::size_t>(t.w);
        const std::string_view field = text.substr(from, width);
        const io_status s = read_value(t, field, scale, *next++);
        if (s != io_ok) return s;
        // The column advances by the full width even past the end of text, so later fields keep
        // their columns.
        pos += width;
        break;
      }
      case token::kind::scale: scale = t.n; break;
      case token::kind::colon:
        if (next == targets.end()) return io_ok;
        break;
      case token::kind::literal:
      case token::kind::slash: return io_error;
      default:
        // The record_writer's tab rules are reused by copying the column in and out.
        cursor.pos = pos;
        cursor.move(t);
        pos = cursor.pos;
        break;
    }
  }
  // Running out of format tokens with targets still waiting gives io_end.
  return next == targets.end() ? io_ok : io_end;
}
