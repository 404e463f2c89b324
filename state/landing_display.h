#pragma once
// The display's landing-area table and the flight's summary texts, as the
// computing side hands them over (add_apt, add_c_msg of state/display_hooks.h).
// Landing areas come first in the table; the markers the pilot sets follow.
// Texts are NUL-terminated Windows-1252, cut to their field.

#include <string_view>

inline constexpr int apt_display_capacity = 2000; // entries 0..1999
inline constexpr int apt_name_size = 40;          // 39 characters and the NUL
inline constexpr int marker_capacity = 50;
inline constexpr int summary_size = 256;
inline constexpr int trn_path_size = 260;

extern int nb_apt;                         // entries in use
// Table index of each marker in creation order; while there is none,
// mkr_num[0] is the landing-area count (where the first marker goes).
extern int mkr_num[marker_capacity];
extern char apt_nam[apt_display_capacity][apt_name_size];
extern float apt_pp[apt_display_capacity][3]; // map X, Y (m), elevation (m MSL)
extern int apt_di[apt_display_capacity];      // difficulty class 0..4
extern int apt_sel[apt_display_capacity];     // 1 selected
extern int UseZA[5];                          // 1 where difficulty class 0..4 is in use
extern char summary[summary_size];            // the flight's summary line
extern char TrnPath[trn_path_size];           // the terrain folder

// The display's add_apt: nb_apt and mkr_num[0] become nba (held to
// 0..2000); entry na
// (0..1999, others dropped) takes the label, position, class and selection.
void store_apt(int nba, int na, std::string_view label, float x, float y, float z, int d, int s);

// The texts of add_c_msg: summary and TrnPath replaced; prints the terrain
// path and the file name.
void store_c_msg(std::string_view summary_text, std::string_view file_name,
                 std::string_view terrain_path);

// Empties the table and the texts (tests).
void reset_landing_display();
