#pragma once
// The glider symbol: a filled top view of three outlines (fuselage, wing,
// tailplane) read once at start from "silhouette.txt". The file holds one
// half of the glider, nose towards +y, span along x; the drawing mirrors it
// about the y axis.
//
// File: the scale factor on the first line; then "[fuselage]", "[wing]" and
// "[tailplane]" each alone on a line from column 1 (trailing blanks allowed),
// each followed by its points, one "x y" per line (blanks or a comma between).
// Lines are read up to 80 characters. The fuselage runs from the nose to the
// tail; the wing's and the tailplane's first and last points lie on
// fuselage points (the joints). A header met again appends to its outline.

#include "display/map_shapes.h"

#include <string>

inline constexpr int sil_capacity = 10; // points an outline
inline constexpr const char* silhouette_file = "silhouette.txt";

extern float XFU[sil_capacity], YFU[sil_capacity]; // fuselage, symbol units after the scale
extern float XWI[sil_capacity], YWI[sil_capacity]; // wing
extern float XTA[sil_capacity], YTA[sil_capacity]; // tailplane
extern int NFU, NWI, NTA;
// Fuselage points where the wing's first and last and the tailplane's first
// and last points lie; 0 where none matched.
extern int NJO[4];

using sil_outline = float[sil_capacity];

// Reads `path` into the outlines: 1 when a symbol was read. A missing file,
// a missing or unreadable scale line, or a missing or empty outline gives
// every count 0 (no symbol) with one log line; points past the tenth of an
// outline are dropped with one log line; a point line that does not hold
// two numbers is skipped with one log line.
int read_sil_file(const std::string& path, sil_outline& xfu, sil_outline& yfu, sil_outline& xwi,
                  sil_outline& ywi, sil_outline& xta, sil_outline& yta, int& nfu, int& nwi, int& nta,
                  int (&njo)[4]);

// The same for "silhouette.txt" from the current folder, else the program folder.
void read_sil(sil_outline& xfu, sil_outline& yfu, sil_outline& xwi, sil_outline& ywi, sil_outline& xta,
              sil_outline& yta, int& nfu, int& nwi, int& nta, int (&njo)[4]);

// read_sil into the symbol's globals (the start-up step).
void read_glider_silhouette();

// The symbol in symbol units: the mirrored half, then the stored one, each
// filled white at 0.75 and outlined black at outline_width. Empty while
// NFU is 0.
map_shapes plan_sil(float outline_width);

// Draws the symbol in the current transformation at the current line width.
void draw_sil();
