#pragma once
// Pieces the two header readers share; not for other callers.

#include "analysis/byte_cursor.h"
#include "analysis/flight_track_channel.h"

#include <string>
#include <string_view>
#include <vector>

// One log line about the file: its whole path, ": " and the finding.
void ftr_log(const ftr_channel& ch, std::string_view what);

// The first n bytes of the file (rewound first); fewer when it is shorter.
std::vector<unsigned char> ftr_read_front(ftr_channel& ch, std::size_t n);

// v held to lo..hi; a value outside gives one log line naming it.
int ftr_held(const ftr_channel& ch, int v, int lo, int hi, std::string_view what);

// Holds the announced fix count to what the file holds after its header
// (records of record_bytes), leaves the file at the first fix, and closes it
// when no fix is left; npts is the count to read.
void ftr_finish_header(ftr_channel& ch, int announced, int header_bytes, int record_bytes, int& npts);

// The refusal of a file that ends inside its header: logged, closed, npts 0.
void ftr_refuse_short(ftr_channel& ch, std::size_t got, int& npts);

// The date fields every generation fills: c_date from a day count.
void ftr_set_c_date(int day_count);

// One line of the raw dump: the word's number, its four bytes in hexadecimal,
// and the word as an integer, a real and four characters.
void ftr_dump_word(int number, const unsigned char* word);

// The end of every generation's turnpoint record, from the cursor on: radius
// and angle (integers), altitude, width, height and azimuth (reals) of
// turnpoint i; then its trace line.
void ftr_read_tp_sector(byte_cursor& in, std::size_t i);
