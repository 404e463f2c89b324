#pragma once
// The start values of every setting, stored once at start before anything
// reads a setting, in three layers: the base set, the live map's values over
// it, and the values only the main program stores. The settings program
// stops after the second layer.

inline constexpr int main_program_version = 1701;     // shown "1.7.0.1"
inline constexpr int settings_program_version = 1700;

enum class program_kind { main_program, settings_program };

void store_base_defaults();
void store_live_map_defaults();
void store_main_program_defaults();

// The layers for the program, then the default display units, the running
// version in nvers and the live-navigation flag qnav.
void store_settings_defaults(program_kind kind);
