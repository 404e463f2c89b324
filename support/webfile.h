#pragma once
// Keeps a local data file up to date with its copy on a web server: at most
// once per check period (cmndta001.nauto_upd days), the server's
// Last-Modified date is compared with the local file's, and a newer or
// missing file is downloaded, after a question when asked for, keeping the
// previous version as ".bak".

#include <string>
#include <string_view>

// url: full address; folder: local folder with its trailing separator, or
// blank; cmt: what the file is, at the start of every message ("Glider
// data"); locfile: local file name; qas0: ask before downloading; qsi0:
// silent, warnings and errors only to the log.
void update_webfile(std::string_view url, std::string_view folder, std::string_view cmt,
                    std::string_view locfile, bool qas0 = true, bool qsi0 = false);

// Appended to the local file's name for the file holding the last check date.
inline constexpr const char* last_check_suffix = "__LAST_CHECK.txt";

// The date text of the first "Last-Modified:" header line, upper-cased, from
// just after the colon; empty when there is none.
std::string last_modified_text(std::string_view headers);

// The 12-character stamp YYYYMMDDhhmm of a date text such as
// " WED, 21 OCT 2015 07:28:00 GMT" (day, month and year after the first ",";
// hour and minute around the first ":"); false when there is no "," or any of
// them cannot be read.
bool server_stamp(std::string_view date_text, std::string& stamp);

// The same stamp of a file time (seconds since 1970, UTC).
std::string file_stamp(long long seconds);
