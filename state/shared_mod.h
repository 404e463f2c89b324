#pragma once
// Variables shared by name between the computing side and the display side.
// The settings reader and writer use the members below; the display side
// adds its own here.

#include "state/task_tables.h" // the task tables belong to the same set

extern int KeyPassHelp; // key-binding code of the pass-help command, "h" at start
extern int KeyPassFind; // key-binding code of the find-pass command, "j" at start

// Display forms (red, green, blue 0..1) of the settings "Red_color",
// "Green_color" and "Orange_color".
extern float RedCol[3];
extern float GreenCol[3];
extern float OrangeCol[3];

extern int opt_ddh;  // "Optim_DDH", 0 or 1
extern int opt_sect; // "Optim_Sectors", 0 or 1

// ----- the side bar ----------------------------------------------------------
// define_sidebar (settings/define_sidebar.h) fills these from the side-bar
// list at every flight set-up; the side bar reads the first NbSideBarBlocks
// slots every frame. All zero at program start.
inline constexpr int sidebar_slots = 64;
extern int SideBarBlocks[sidebar_slots];     // block code of each slot, 0 for none
extern int NbSideBarBlocks;                  // slots in use, 0..64
extern float SideBarTxtCol[sidebar_slots][3]; // text colour, red, green, blue 0..1
extern float SideBarBgdCol[sidebar_slots][3]; // background colour
extern int SideBarFntSiz[sidebar_slots];     // font size of the slot
// Counts the rebuilds of the list, so that the side bar knows when to lay
// itself out again.
extern int SideBarListVersion;
