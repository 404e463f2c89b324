#pragma once
// Numbers in and out of the form's texts, shared by the form reader, the item
// interface and the value checks.

#include <string>
#include <string_view>

// One number in free form (blanks around it allowed). A text with no number
// in front (blank, or starting with "," or "/") does not read, and a failed
// read leaves v as it was.
bool read_form_number(std::string_view text, int& v);
bool read_form_number(std::string_view text, float& v);

// A number the user typed: the whole text is one number (blanks around it
// allowed). "12 5", "12,5" and "12/5" do not read, where a free-format read
// would take the 12 and drop the rest without a word.
bool read_typed_number(std::string_view text, int& v);
bool read_typed_number(std::string_view text, float& v);

// Nearest whole number, halves away from zero, held to the int range; 0 for
// a value that is not a number.
int nearest_int(float v);

// "#" and six upper-case hexadecimal digits, or "#******" for a value below
// 0 or above 0xFFFFFF.
std::string colour_text(int rgb);

// A value the user typed or stepped, as the box shows it again: exponent form
// with nine decimals when |r| > 1e6 or 0 < |r| < 0.001, else up to six
// decimals, as few as give the same value back (0 is "0", 12.5 is "12.5").
std::string checked_real_text(float r);

// A real value the application sets without a text: exponent form with six
// decimals when |r| > 1e6 or 1e-10 < |r| < 0.001, else as checked_real_text.
std::string set_real_text(float r);
