#pragma once
// Variables shared by name between the computing side and the display side.
// The settings reader and writer use the members below; the display side
// adds its own here.

#include "state/task_tables.h" // the task tables belong to the same set

#include <array>

extern int KeyPassHelp; // key-binding code of the pass-help command, "h" at start
extern int KeyPassFind; // key-binding code of the find-pass command, "j" at start

// Display forms (red, green, blue 0..1) of the settings "Red_color",
// "Green_color" and "Orange_color".
extern std::array<float, 3> RedCol;
extern std::array<float, 3> GreenCol;
extern std::array<float, 3> OrangeCol;

extern int opt_ddh;  // "Optim_DDH", 0 or 1
extern int opt_sect; // "Optim_Sectors", 0 or 1
