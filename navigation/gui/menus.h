#pragma once
// The menu bar (File, Setup, Display, Nav., Help) in the interface language,
// its check marks kept in step with the display flags, and menuselect, which
// runs the chosen entry of the bar or of the airspace pop-up menu. Main
// thread only; the menus live in the window kit's model and work without a
// display (the bar is shown once the window exists).

#include "display/menu_checks.h"

#include <span>

// Menu handles in the kit's model; 0 while a menu does not exist. The bar's
// handle topmenu0 and the check marks (set_menu_check, installed behind
// check_menu_entry) are in display/menu_checks.h.
extern int submenu0, submenu1, submenu2, submenu3, submenu4; // File, Nav., Display, Help, Setup
extern int popmenu0;                                      // the airspace pop-up

inline constexpr int menu_separator = 999;

// One entry of a menu: its id and texts; id menu_separator is a separator.
struct menu_text {
  int id;
  const char* fr;
  const char* en;
};
// One menu of the bar: its id, texts and entries, top to bottom.
struct menu_texts {
  int id;
  const char* fr;
  const char* en;
  std::span<const menu_text> entries;
};
// The bar's menus, left to right.
std::span<const menu_texts> menu_bar_texts();

// Whether entry id carries a check mark when the bar is built, from the flags.
bool checked_at_start(int id);

// Builds the bar, fills it from the tables and gives it to the window.
void define_menus();

// The kit's menu callback: the entry of the bar or of the pop-up (menu is
// the pop-up's handle) chosen in window `window`.
void menuselect(int window, int menu, int entry);

// Routines menuselect calls that draw, open dialogs or reach the window;
// tests replace them. reset_menu_routines puts the program's back.
struct menu_routines_t {
  void (*check_stop)();
  int (*make_screenshot)();
  void (*change_map)();
  void (*get_Condor_map)();
  void (*wnd_dim)();
  void (*display_manual)();
  void (*about_box)();
  void (*load_airspace)();
};
extern menu_routines_t menu_routines;
void reset_menu_routines();

// The About box: the program's name, version and web address.
void show_about_box();
inline constexpr const char* project_web_address = "https://brelvin.example.org";

// The menus' model back to empty and every handle 0 (tests).
void reset_menus();
