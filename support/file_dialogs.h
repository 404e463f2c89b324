#pragma once
// Open-file, save-file and select-folder dialogs, and the input box. An empty
// choice is reported in a box and as a warning in the error log, in the
// user's interface language (not the program's).

#include <string>
#include <string_view>
#include <vector>

// The patterns of a filter "*.trn,*.dem,*.asc". A comma ends a pattern only
// after at least one character; the text from a leading comma on is one last
// pattern, comma included. An empty filter gives none.
std::vector<std::string> split_filter(std::string_view filter);

// 1 and the chosen name in file (len its length); 0 when nothing was chosen
// (len 0). With multi non-zero several files may be chosen, joined by "|".
// desc is not used.
int GetFileName(std::string& file, std::string_view title, std::string_view path,
                std::string_view filter, std::string_view desc, int multi, int& len);

// 1 and the chosen name; 0 when nothing was chosen (len 0). desc is not used.
int SaveFileName(std::string& file, std::string_view title, std::string_view path,
                 std::string_view filter, std::string_view desc, int& len);

// Note the opposite results: 0 and the chosen folder; 1 when nothing was
// chosen (len 0).
int GetFolder(std::string_view title, std::string_view deflt, int& len, std::string& folder);

// One line of text from the input box: string and len, or len 0 when cancelled.
void GetString(std::string_view title, std::string_view prompt, std::string& string,
               std::string_view def, int& len);

// sub = s from position p1 to p2 inclusive (from 0); empty when p2 < p1.
// Positions beyond s are left out.
void substrpos(std::string_view s, std::string& sub, int p1, int p2);

// sub = l characters of s from position p (from 0); returns the count taken,
// which is l unless s ends first.
int substring(std::string_view s, std::string& sub, int p, int l);
