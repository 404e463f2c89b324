#pragma once
// The form window's checks of what the user typed, and the arrow steps of
// numeric inputs. The window passes its own fields of one input: the index
// from 0, the active flag, the integer and real values and its zero-ended
// value and message texts (written back cut to their buffers). Accepted
// values go into the form model's input index + 1. Messages are English only.

#include <span>

// The arrow steps kept between presses: integer and real.
extern int di;
extern float dr;

// 1 accepted, 0 refused with a message, or the application's answer
// (check_values_app) for an accepted value. An inactive input is accepted
// unchecked; a blank INT, FLT or IFP text is accepted and changes nothing.
int check_values(int index, int active, int& ival, float& rval, std::span<char> text, std::span<char> message);
// check_values without the application's check: 1 when the text reads as a
// value of the input's type (the model then holds it), else 0.
int check_value_text(int index, int active, int& ival, float& rval, std::span<char> text, std::span<char> message);

// 1 when the model's value of an INT or FLT input lies within its limits (any
// other type always), else 0 with a message naming the limits.
int check_minmax(int index, int& ival, float& rval, std::span<char> text, std::span<char> message);

// 1 when max <= min (no range) or min <= x <= max, else 0 (0 for NaN).
int check_minmax_0(float x, float min, float max);

// The arrow step for a value: |v| / 25 rounded to the 1-2-5 series, the
// thresholds at the geometric middles; 1 for 0.
float get_incr(float v);

// One arrow press on an INT or FLT input, direction +1 or -1: the value read
// from the text steps by an amount taken from the model's current value and
// is held within the limits. 1 stepped; 0 when the text does not read (a
// message for FLT) or the type has no arrows.
int incrm_val(int index, int& ival, float& rval, std::span<char> text, int direction);
