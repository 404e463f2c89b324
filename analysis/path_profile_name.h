#pragma once
// The profile file of a recorded clearance path: "Tracks/" + flight name +
// "-" + hhmmss of the moment + "-" + zone name + ".csv", at most 260
// characters. The flight and zone names come from files, so every piece that
// could leave the folder or is not allowed in a file name becomes "_", and
// the file always lies in "Tracks".

#include <filesystem>
#include <string>
#include <string_view>

inline constexpr std::size_t profile_name_limit = 260;
inline constexpr std::string_view tracks_folder = "Tracks";

// The name relative to the program folder, with "/" as separator; a name too
// long is cut before ".csv".
std::string deg_profile_name(std::string_view tna, float t_cur, std::string_view zone_name);

// Makes "Tracks" in `program_folder` when missing; false with a reason.
bool make_tracks_folder(const std::filesystem::path& program_folder, std::string& error);
