#pragma once
// Waypoint and airspace files that the settings give as web addresses are
// fetched after every read of the settings file.

#include <string_view>

// Brings one local file up to date with its copy at url: the local file is
// folder followed by locfile; cmt describes the file in messages; ask: ask
// the user before downloading.
using fetch_web_file_fn = void (*)(std::string_view url, std::string_view folder,
                                   std::string_view cmt, std::string_view locfile, bool ask);

// Replaces the fetcher (tests); nullptr restores the download.
void set_web_file_fetcher(fetch_web_file_fn fetcher);

// The folder, inside the program folder, that downloaded airspace files go to.
inline constexpr const char* airspace_download_folder = "Airspace";
