#pragma once
// Display-side actions that the computing side triggers. The display side
// installs its routines at start-up; until then, and in a program without a
// display, each call does nothing, so the computing side needs no display
// header and runs headless.

#include <string_view>

// Sets every toggle button of the toolbar from the display flags.
using init_tlbr_fn = void (*)();
// Sets (checked 1) or clears (0) the check mark of a menu entry.
using check_menu_entry_fn = void (*)(int id, int checked);
// Asks the window kit to draw the map again.
using post_redisplay_fn = void (*)();
// The flight set-up's map and terrain: the two file names, the terrain
// grid's sizes (cells) and the landscape's width and height (m).
using UpdMap_fn = void (*)(std::string_view map1, std::string_view trn1, int wid, int hei, float xx, float yy);
// Landing area na (0..1999; others are ignored) of nba: its label (the
// display keeps 39 characters), display X and Y (m), elevation (m MSL),
// difficulty class 0..4 and selection 0/1.
using add_apt_fn = void (*)(int nba, int na, std::string_view ligne, float x, float y, float z, int d, int s);
// The flight's summary line, the input file's path and the terrain folder:
// stored for the display (cut to 255 and 259 characters) and the file name
// shown in the window title.
using add_c_msg_fn = void (*)(std::string_view summary, std::string_view file_name,
                              std::string_view terrain_path);

inline constexpr int menu_show_airspace = 309; // the top menu's airspace-display entry

// nullptr restores the stand-in.
void set_init_tlbr_hook(init_tlbr_fn hook);
void set_check_menu_entry_hook(check_menu_entry_fn hook);
void set_post_redisplay_hook(post_redisplay_fn hook);
void set_UpdMap_hook(UpdMap_fn hook);
void set_add_apt_hook(add_apt_fn hook);
void set_add_c_msg_hook(add_c_msg_fn hook);

void init_tlbr();
void check_menu_entry(int id, int checked);
void post_redisplay();
void UpdMap(std::string_view map1, std::string_view trn1, int wid, int hei, float xx, float yy);
void add_apt(int nba, int na, std::string_view ligne, float x, float y, float z, int d, int s);
void add_c_msg(std::string_view summary, std::string_view file_name, std::string_view terrain_path);
