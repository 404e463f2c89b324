#pragma once
// Number texts in the forms the program's files, settings and logs use, in one
// place: the free-format read (items separated by blanks or commas) and the
// fixed-width edit descriptors I, F, E, D and Z, for reading and writing, one
// descriptor at a time or driven by a format text such as "(1PE16.9)" or
// "(I2.2,':',I2.2,':',I2.2)".
//
// Nothing here throws or logs: reads report an io_status, writes that do not
// fit their width give a row of asterisks, as the file formats expect.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// How a read ended. The values follow the usual convention of I/O status
// codes: zero is success, negative is the end of the text, positive an error.
enum io_status : int {
  io_ok = 0,     // every value asked for was read (or deliberately left as it was)
  io_end = -1,   // the text ended before the values asked for
  io_error = 1,  // a text that is not a value of the kind asked for
};

// ---------------------------------------------------------------------------
// Free-format read.
//
// Items are separated by blanks (spaces, tabs, line ends), by one comma with
// optional blanks around it, or end at a "/":
//  - "12 34" read into one integer gives 12; "1,5" gives 1;
//  - an empty place before a comma leaves its value unchanged (",7" leaves the
//    first value as it was, with io_ok; "3,,4" read into two values gives 3
//    and leaves the second);
//  - a "/" ends the read: this value and all later ones stay unchanged, io_ok;
//  - a text with no item left (blank, or ended) gives io_end;
//  - an integer item is a sign and digits only: "1.5" or "1e3" is io_error;
//  - a real item is a sign, digits with an optional ".", and an optional
//    exponent ("1.5E3", "1.5e+3", "1.5D3", or "1.5+3"); "nan", "inf" and
//    values beyond the type's range are io_error; values too small to
//    represent read as zero;
//  - a text item is either quoted with ' or " (a doubled quote stands for the
//    quote itself, and the item may hold blanks, commas and "/"), or runs to
//    the next blank, comma or "/".
// Values read before an error or the end keep what was read; the failing
// value and the ones after it are unchanged.
class free_reader {
 public:
  explicit free_reader(std::string_view text) : text_(text) {}

  io_status read(int& value);
  io_status read(long long& value);
  io_status read(float& value);
  io_status read(double& value);
  io_status read(std::string& value);

  // The part of the text not read yet.
  std::string_view rest() const { return text_.substr(pos_); }

 private:
  enum class start { item, null_value, stop, end };
  start begin_item();
  std::string_view take_token();
  template <class T>
  io_status read_number(T& value);
  void skip_separator();

  std::string_view text_;
  std::size_t pos_ = 0;
  bool stopped_ = false;  // a "/" was met
};

// Reads values from one text, in order; the status of the first value that
// did not read, else io_ok.
template <class... T>
io_status read_free(std::string_view text, T&... values) {
  free_reader reader(text);
  io_status status = io_ok;
  ((status == io_ok ? (void)(status = reader.read(values)) : (void)0), ...);
  return status;
}

// ---------------------------------------------------------------------------
// One edit descriptor, written. w is the field width; the result is exactly w
// characters, right-aligned, or w asterisks when the value does not fit.
// A width of 0 gives the shortest text (I0, F0.d, Z0).

// Iw and Iw.m (m >= 0: at least m digits, zero-padded; Iw.0 of zero is blank).
std::string write_i(long long value, int w, int m = -1);

// Fw.d, with the scale factor kP when scale is not 0 (the value times 10^k).
// Negative values that round to zero keep their sign ("-0.00").
std::string write_f(double value, int w, int d, int scale = 0);

// Ew.d and Ew.dEe with the scale factor kP: k > 0 puts k digits before the
// point and d - k + 1 after it ("(1PE16.9)" of 1.5 is " 1.500000000E+00");
// k <= 0 gives "0." then -k zeros and d + k digits. Without e, the exponent
// is "E+dd", or "+ddd" from 100 on. letter is 'E', or 'D' for the D form.
std::string write_e(double value, int w, int d, int scale = 0, int e = 0, char letter = 'E');

// Zw and Zw.m: upper-case hexadecimal digits of the bit pattern.
std::string write_z(std::uint64_t bits, int w, int m = -1);
// An int is written as its 32-bit pattern (-1 gives FFFFFFFF).
inline std::string write_z(int value, int w, int m = -1) {
  return write_z(static_cast<std::uint64_t>(static_cast<std::uint32_t>(value)), w, m);
}

// ---------------------------------------------------------------------------
// One edit descriptor, read from the first w characters of text (a shorter
// text counts as padded with blanks). Blanks inside the field are ignored and
// an all-blank field reads as zero. On io_error the value is unchanged.

// Iw: a sign and decimal digits.
io_status read_i(std::string_view text, int w, int& value);
io_status read_i(std::string_view text, int w, long long& value);

// Fw.d, Ew.d and Dw.d (all read alike): without a "." in the field the last
// d digits are the decimals ("12345" with F8.2 is 123.45); with the scale
// factor kP and no exponent in the field, the value is divided by 10^k.
io_status read_f(std::string_view text, int w, int d, float& value, int scale = 0);
io_status read_f(std::string_view text, int w, int d, double& value, int scale = 0);

// Zw: hexadecimal digits, either case; up to 32 bits for an int (stored as
// the bit pattern), 64 for a long long.
io_status read_z(std::string_view text, int w, int& value);
io_status read_z(std::string_view text, int w, long long& value);

// ---------------------------------------------------------------------------
// Format texts. A format is a parenthesised list of items, commas optional:
//   Iw[.m] Fw.d Ew.d[Ee] Dw.d Zw[.m] A[w]   data descriptors
//   kP                                     scale factor for the F, E and D after it
//   nX Tn TLn TRn                          positions (columns count from 1)
//   'text' "text"                          literal text (a doubled quote is the quote)
//   :                                      stop here when no value is left
//   r(...) rI5 ...                         repeat counts
// Letters may be in either case. A write stops before the first data
// descriptor that has no value left (the literals before it are written).

// A value handed to a formatted write.
struct fmt_value {
  enum class kind { integer, real, text };
  kind k;
  long long i = 0;
  int bits = 32;  // width of the integer's bit pattern for Z
  double r = 0;
  std::string_view s;

  fmt_value(int v) : k(kind::integer), i(v) {}
  fmt_value(unsigned v) : k(kind::integer), i(v) {}
  fmt_value(long v) : k(kind::integer), i(v), bits(64) {}
  fmt_value(long long v) : k(kind::integer), i(v), bits(64) {}
  fmt_value(unsigned long v) : k(kind::integer), i(static_cast<long long>(v)), bits(64) {}
  fmt_value(unsigned long long v) : k(kind::integer), i(static_cast<long long>(v)), bits(64) {}
  fmt_value(float v) : k(kind::real), r(v) {}
  fmt_value(double v) : k(kind::real), r(v) {}
  fmt_value(const char* v) : k(kind::text), s(v) {}
  fmt_value(std::string_view v) : k(kind::text), s(v) {}
  fmt_value(const std::string& v) : k(kind::text), s(v) {}
};

// Writes the values with the format into out (replacing it). io_error for a
// malformed format, a value of the wrong kind for its descriptor (I and Z take
// integers, F, E and D reals, A texts), a "/" or values left over; out then
// holds what was written up to that point.
io_status write_fmt(std::string& out, std::string_view format,
                    std::initializer_list<fmt_value> values);

// The same, returning the text (what was written up to an error).
std::string fmt_text(std::string_view format, std::initializer_list<fmt_value> values);

// Where a formatted read stores a value.
struct fmt_target {
  enum class kind { int32, int64, real32, real64, text };
  kind k;
  void* p;

  fmt_target(int& v) : k(kind::int32), p(&v) {}
  fmt_target(long long& v) : k(kind::int64), p(&v) {}
  fmt_target(float& v) : k(kind::real32), p(&v) {}
  fmt_target(double& v) : k(kind::real64), p(&v) {}
  fmt_target(std::string& v) : k(kind::text), p(&v) {}
};

// Reads the targets from text with the format ("(I8)", "(Z6)", "(I5)").
// Literals are not allowed in a read format. An A without a width takes the
// rest of the text; texts are stored without trailing blanks. io_error for a
// malformed format, a descriptor that does not fit its target or a field that
// does not read; io_end when the format ends with targets left.
io_status read_fmt(std::string_view text, std::string_view format,
                   std::initializer_list<fmt_target> targets);
