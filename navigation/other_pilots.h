#pragma once
// Other pilots from the online service: the stored pilot list
// (CUNIMB_TMP.xml) read into pilot lines, those lines merged into the pilot
// records (cunimb, cunim1) with each pilot's climb, the user's excluded and
// favourite IDs applied, and the display store rebuilt from the records.
// Also the user interface's setters of the list mode, a pilot's map
// visibility and the favourites.
//
// Reading the file touches no record, so the other-pilots worker can do it;
// merging reads and writes the records and runs on the main thread only.

#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* cnb_list_file_name = "CUNIMB_TMP.xml";
inline constexpr std::size_t cnb_line_size = 256;  // characters read of a line
inline constexpr std::size_t cnb_time_len = 16;
inline constexpr int cnb_leave_list_d = 300;       // a "d" above it takes the pilot off the list
inline constexpr float cnb_not_moving = -1000.0f;  // climb of a pilot slower than 1 m/s
inline constexpr int max_cnb_lines = 8192;         // pilot lines kept from one list

// One pilot line as read. A line lacking an attribute keeps the value of the
// line before (the first line starts from zeros and empty texts).
struct cnb_line {
  float lat = 0.0f, lon = 0.0f; // degrees
  int alt = 0;                  // m
  int d = 0;
  std::string cn;  // competition ID, up to 3 characters
  std::string nam; // pilot name, up to 32 characters
  std::string tim; // h:m:s of the position, up to 16 characters
};

// Takes the attributes of one line of the list into values; false (values
// untouched) when the line is no pilot line (it does not begin with "<m ").
// A value ends at the first blank; an unreadable or impossible number
// (a latitude past 90, a longitude past 180, an altitude that is no
// integer) leaves its value as it was.
bool read_cnb_attributes(std::string_view line, cnb_line& values);

// Every pilot line of the list file, in order (at most max_cnb_lines, the
// rest ignored with one log line); false when the file cannot be opened.
bool read_cnb_list(const std::string& path, std::vector<cnb_line>& lines);

// Merges pilot lines into the records, then hands every known pilot to the
// display store. Main thread.
void merge_cnb_lines(const std::vector<cnb_line>& lines);

// What is left of a request once the list was fetched (fetch_status 0 or
// 1) and read (read_ok, lines): counts the parse, merges. The status of
// do_cnb. Main thread.
int finish_cnb(int fetch_status, bool read_ok, const std::vector<cnb_line>& lines);

// request 0: parse the stored list again; otherwise fetch it first (unless
// offline). 0 parsed, 1 the fetch failed (nothing changes), 2 no list file.
// Blocks while fetching: the worker makes the fetches of the live map.
int do_cnb(int request);

// The list mode from the display side.
void set_cnb(int mode);
// The visibility code of pilot index (from 0); others are ignored.
void set_cnb_vis(int pilot, int code);
// k > 0 adds the ID of pilot k (from 1) to the favourites, k < 0 removes that
// of pilot -k; an ID already there (or not there) changes nothing.
void set_cnb_fav(int k);

// Where the list file is: cnb_list_file_name in the current folder unless a
// test put it elsewhere.
extern std::string cnb_list_path;

// Pilot records, the parse count and the once-per-run notes back to their
// start (tests).
void reset_other_pilots();
