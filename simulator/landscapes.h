#pragma once
// Listing landscapes and terrain files, and sizing an airspace file.

#include <string>
#include <string_view>
#include <vector>

// Appends what the folder defdir holds to entries ndir1 + 1 onwards of defs
// and defl (ndir1 grows), at most up to the lists' last entry (entry 0 is
// unused). Three modes, by defdir:
//  - a simulator folder (its text holds "\Condor2" or "\Condor3", either
//    separator): its sub-folders, and symbolic links to folders, that hold a
//    terrain file named after them: defs = folder\name\name.trn, defl =
//    folder\name, or the link's target;
//  - folder + "____" + extension: the files of that extension (case kept);
//  - any other folder: its ".trn" files.
// Entries come sorted by name, ignoring case.
void read_dir(std::string_view defdir, int& ndir1, std::vector<std::string>& defs, std::vector<std::string>& defl);

// The landscapes of a simulator's Landscapes folder, as read_dir lists a
// simulator folder, whatever the folder is named.
void list_landscape_folders(std::string_view folder, int& ndir1, std::vector<std::string>& defs,
                            std::vector<std::string>& defl);

// Whether the landscape's terrain file exists: nam itself when it holds
// ".trn", else dir\nam\nam.trn.
bool is_landscape(std::string_view dir, std::string_view nam);

// Every blank, backslash and colon up to the last non-blank becomes "_".
void cleanup_filename(std::string& deff);

// The number of airspace records (lines starting "AC") of an airspace file;
// 0 with an error message when it cannot be opened.
int get_airspace_size(std::string_view aspfile);
