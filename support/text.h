#pragma once
// Small text helpers every module uses: trailing blanks, the two text forms
// (std::string fields and NUL-terminated buffers), key=value lines and
// separated lists, truth values, version numbers and times as text, case
// changes, CSV texts with a decimal comma, quotes, and random characters for
// temporary file names.
//
// The rule for text fields: trailing blanks never matter. Every helper here
// returns texts without trailing blanks, and comparisons ignore them. Where a
// field's declared length matters, the caller cuts explicitly (fit_field).
// Nothing here reports errors: a text that does not fit is cut.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// ----- trailing blanks and field lengths -------------------------------------

std::string_view trim_right(std::string_view s);  // without trailing blanks
std::string_view trim_left(std::string_view s);   // without leading blanks
// Equal when trailing blanks are ignored ("abc" and "abc  ").
bool same_text(std::string_view a, std::string_view b);
// s cut to a field of len characters, without trailing blanks.
std::string fit_field(std::string_view s, std::size_t len);

// ----- the two text forms ----------------------------------------------------

// Copies a NUL-terminated text into a field of field_len characters: up to the
// NUL, or at most n characters when n > 0 on entry (never more than
// field_len). n returns the count copied. The std::string form drops trailing
// blanks; the char form pads the field with blanks (no NUL is written).
void strcpy_c2f(const char* in, std::string& out, std::size_t field_len, int& n);
void strcpy_c2f(const char* in, char* field, std::size_t field_len, int& n);

// Copies a field without its trailing blanks into a NUL-terminated buffer of
// out_size bytes, cutting it when the buffer is too small; n = the length
// copied.
void strcpy_f2c(std::string_view field, char* out, std::size_t out_size, int& n);

// ----- key=value lines and lists ---------------------------------------------

// Splits a line at its first "=", or at its first ":" when it has no "=":
// "Port = 55278" gives "Port" and "55278"; "C:\x" gives "C" and "\x". Both
// parts lose their leading blanks. With neither, key is the whole line and val
// is empty.
void extract_key_val(std::string_view ligne, std::string& key, std::string& val);

// Splits a line at a relational operator ("=", "!=", "<", "<=", ">", ">=",
// "[]"): of those that occur, the last in that order wins, at its first
// occurrence ("a<=b" gives "a", "<=", "b"). Without one, key is the line.
void extract_key_val_rel(std::string_view ligne, std::string& key, std::string& val, std::string& rel);

// Takes the first item off a list separated by sep's first character (a blank
// when sep is empty). The item loses its leading blanks, except the last item,
// which comes back as it stands ("a, b" gives "a", then " b"). A double quote
// before the separator whose closing quote follows keeps separators between
// the quotes in the item, quotes included.
void extract_list(std::string& val, std::string& item, std::string_view sep);
void extract_comma(std::string& val, std::string& item);

// All items of a list into lst[0], lst[1], ... (a caller whose array starts at
// entry 1 passes the span from entry 1), each cut to 256 characters and then
// to entry_len when entry_len > 0. An empty item ends the list ("a,,b" gives
// one item). n = the count stored, never more than lst.size(); items beyond
// the capacity are dropped with one log line. Returns the count dropped.
int read_list(std::string_view val, int& n, std::span<std::string> lst, std::string_view sep,
              std::size_t entry_len = 0);

// Position (1 to n) of the first of the first n entries equal to name,
// trailing blanks ignored; 0 when none.
int list_index(std::string_view name, int n, std::span<const std::string> list);

// ----- values as text --------------------------------------------------------

// 1701 gives "1.7.0.1", 12345 gives "12.3.4.5".
std::string numver_to_char(int numver);

// True when the first character is "1", "Y" or "y".
bool is_true(std::string_view cc);
int log2int(bool q);
bool int2log(int i);

// Seconds as " h:mm:ss" (hours in two places), or " h:mm:ss.hh" when the
// hundredths are not 0 and the field holds 11 characters. 3723 gives
// " 1:02:03". Hours above 99 show "**".
std::string to_hms(float sec, std::size_t field_len = 8);
// A time of day, in seconds from the midnight before the flight's start,
// as to_hms shows it on the clock: past the next midnight it starts again
// at 0:00:00 (86400 + 60 gives " 0:01:00").
std::string to_hms_day(float sec, std::size_t field_len = 8);
// Echoes sec to standard output, then the 8-character form into ccc.
void to_hms_c(float sec, char* ccc, std::size_t ccc_size);

// "1:02:03" gives 3723; -999 when a part (of the first 16 characters) is not
// an integer, minutes or seconds lie outside 0..59, or the total does not
// fit an int.
int hms2sec(std::string_view ccc);

// ----- case, CSV, quotes -----------------------------------------------------

void majusc(std::string& strng);  // a-z to A-Z, nothing else
void minusc(std::string& strng);  // A-Z to a-z, nothing else
// Equal ignoring the case of a-z and trailing blanks.
bool case_blind_compare(std::string_view s1, std::string_view s2);

// French CSV: every "," becomes ";" and every "." becomes ",".
void subs_dot_comma(std::string& ligne);
// French CSV field by field: "," becomes ";" and "." becomes "," only in a
// numeric field outside double quotes; echoes the first field to standard output.
void to_frcsv(std::string& ligne);
void subs_comma(std::string& ligne);  // every "," becomes ";"
void from_frcsv(std::string& ligne);  // "," becomes "." and ";" becomes ","

// Not empty and only digits, "+", "-", ".", "E", "e".
bool is_num(std::string_view str);
// Not empty and only digits.
bool is_uint(std::string_view str);

// Cuts the text at its first NUL.
void remove_trail_0(std::string& str);
// Removes every NUL, echoing the length and text before and after.
void remove_0(std::string& buff);
// Every line feed becomes "/".
void make_printable(std::string& str);
// Removes one pair of enclosing double quotes or enclosing single quotes.
void remove_quotes(std::string& buff);
// Removes one pair of enclosing single quotes.
void remove_simple_quotes(std::string& buff);
// Encloses the text in double quotes when it holds a blank; echoes it.
void quote_spaces(std::string& strng);

// One random character: a digit with probability 0.3 (the end digits "0" and
// "9" half as often as the others), else a capital letter ("A" and "Z" half
// as often). The generator is seeded from the system's random source.
char random_char();
