/*
 * Builds a profile file name from cleaned pieces and creates the folder it goes into.
 */
#include "analysis/path_profile_name.h"

#include "analysis/file_name_piece.h"
#include "support/text.h"

#include <system_error>

namespace {
constexpr std::string_view profile_extension = ".csv";
}

std::string deg_profile_name(std::string_view tna, float t_cur, std::string_view zone_name) {
  const std::string hms = to_hms(t_cur); // " h:mm:ss"
  // Keeps characters 0-1, 3-4 and 6-7 of to_hms and turns blanks into zeros, so " 1:02:03" gives
  // "010203". Shorter text gives "000000".
  std::string hhmmss = hms.size() >= 8 ? hms.substr(0, 2) + hms.substr(3, 2) + hms.substr(6, 2) : "000000";
  for (char& c : hhmmss)
    if (c == ' ') c = '0';
  std::string stem = std::string(tracks_folder) + "/" + file_name_piece(trim_left(tna)) + "-" +
                     file_name_piece(hhmmss) + "-" + file_name_piece(trim_left(zone_name));
  // The stem is cut so that the name with ".csv" stays within profile_name_limit.
  const std::size_t room = profile_name_limit - profile_extension.size();
  if (stem.size() > room) stem.resize(room);
  return stem + std::string(profile_extension);
}

bool make_tracks_folder(const std::filesystem::path& program_folder, std::string& error) {
  std::error_code ec;
  const std::filesystem::path folder = program_folder / tracks_folder;
  // An existing folder is accepted without trying to create it.
  if (std::filesystem::is_directory(folder, ec)) return true;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    error = "cannot create " + folder.string() + ": " + ec.message();
    return false;
  }
  return true;
}
