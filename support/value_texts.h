#pragma once
// Short value texts: numbers, times and logicals for the settings file and
// file names (left-adjusted, without trailing blanks, with their length), and
// the degree and time labels of the map and side bar (NUL-terminated, in the
// caller's buffer, cut to fit it).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The integer in decimal, in a field of min(field_len, 16) characters: a
// number that does not fit gives asterisks.
void i2b(int32_t ii4, std::string& buff, int& lb, int field_len = 16);

// The real written with a format such as "(F8.1)" or "(1PE16.9)", into a
// field of field_len characters. A fixed-point value keeps at most nine
// significant digits (the decimals are cut to fit) and loses its trailing
// zeros and a trailing point; an exponent form stays as written.
void f2b(float rr4, std::string& buff, std::string_view fstr, int& lb, int field_len = 256);

// A time in decimal hours as hh:mm:ss (two digits each; "**" beyond 99).
void t2b(float rr4, std::string& buff, int& lb);

// "1" or "0".
void l2b(bool qqq, std::string& buff, int& lb);

inline constexpr char degree_sign = '\xB0'; // in the Windows-1252 code page

// Degrees as dd°mm'N or ddd°mm'ss"E (latitude when islat is non-zero).
void d2dms(float deg, int islat, std::span<char> ccc);

// Seconds as hh:mm:ss from an hour on, else mm:ss; "-" before a negative time.
void s2hms(float secs, std::span<char> ccc);
