#pragma once
// The working state of one read of a settings file, shared by the reading
// loop and the key table.

#include <string>
#include <string_view>
#include <vector>

struct settings_read_context {
  std::string path;               // the settings file, for messages
  bool bad_value = false;         // a value could not be taken: the reading ends after its line
  int cup_lines = 0;              // "CupFile" lines met in this read
  std::vector<int> binding_codes; // codes of the key-binding lines met, for the duplicate test
  bool grid_sizes_read = false;   // "Grid_size" or "Max_Grid_size" met: the coarsest step is derived after the read
};

// Handles one line whose key is in the table (an empty value only for the
// keys that take one). False when the key is not in the table.
bool read_settings_key(settings_read_context& ctx, std::string_view key, std::string_view value);

// The keys of the table, in the reader's order.
const std::vector<std::string_view>& settings_reader_keys();

// Fetches the waypoint and airspace files given as web addresses and locates
// the local airspace file; run after the lines are read.
void settle_web_files();

// The local name of a file downloaded from url: the text after the last "/",
// without a query or fragment. Empty when that name could leave its folder
// or is no file name at all.
std::string web_file_local_name(std::string_view url);
