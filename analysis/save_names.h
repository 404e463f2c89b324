#pragma once
// Names proposed for the files the analysis mode saves beside its inputs.
// Only the file-name part of a path is searched for its ending: a "." or an
// ending in a folder name never counts.

#include <string>
#include <string_view>

// The checked flight as IGC: the flight file without its extension, then
// "_PATHS.igc" with the clearance paths, else "_LOCAL.igc".
std::string checked_igc_name(std::string_view infile, bool with_paths);

// The rewritten airspace file: the file name cut before its last ".txt",
// else its last ".air" (either in any case), then "_NEW.air"; a name with
// neither keeps all of it.
std::string new_airspace_name(std::string_view aspfile);
