#pragma once
// Changing the terrain and the map image of a recorded flight, and the
// exchange with the landscape checker's map-setup program, which lets the
// user choose the area of elevation data to download.

#include <string>

// The exchange file's name: "Quenthaler_Map_TMP_", 20 random digits and
// capital letters, ".txt".
std::string map_exchange_file_name();

// The map-setup program, in the program folder, run through Wine.
inline constexpr const char* map_setup_program = "Quenthaler_Map_Setup.exe";

// Writes the exchange file (the flight's box, the terrain to generate, the
// delete flag) in the current folder, runs the map-setup program on it and
// waits. On a save (exit code above 0, not 32) reads back the map area into
// mapmap02 (NaN when its line does not read), new_trnfile, qgentrn and
// qdelasc. Exit 32 shows the setup problem. The exchange file and its ".bak"
// are deleted in every case. -1 when the program could not be started or did
// not end by itself, else its exit code.
int get_map_coord();

// True when mapmap02 holds a map area one can download: finite limits within
// +-90 and +-180 degrees, each minimum below its maximum.
bool map_area_usable();

// Lets the user choose another map image for the current terrain
// (quenth01.trnf_00); accepted only when its pixel size equals the terrain
// grid's. A wrong size or a file that is no BMP is reported and the dialog
// comes again; leaving it keeps mapf_00.
void new_map();

// Lets the user choose another terrain file (.trn, .dem, .asc) into trnf_00;
// takes the BMP of the same name beside it as the map, or asks through
// new_map. A name without a "." changes only trnf_00.
void new_trn();
