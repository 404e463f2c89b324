#pragma once
// How the window is shared out: the toolbar band at the top, the side bar,
// the map and the barogram strip under it. wnd_dim (navigation/window_layout.h)
// writes these on every reshape; the drawers, the mouse and the projection
// read them. Main thread only.
//
// Lengths are whole pixels. Window pixels count from the bottom-left corner
// as the projection does, except where a line says otherwise.

// The window as the kit gives it: its id, its place on the screen and the
// size of its client area (px).
struct window_geometry {
  int id = 0;
  int x = 0, y = 0;
  int width = 0, height = 0;
};
extern window_geometry windowInfo;

// Toolbar button size and count: the toolbar fills them (50 x 50 until it
// has measured its labels, no buttons until its list is read).
extern int ButWidth, ButHeight; // px
extern int NbBut;               // buttons in use

extern int labelheight;          // height of "UTC: 00:00:00" in the label font at size 12
extern int xbaromin, xbaromax;   // inner margins of the barogram, px from the left edge
extern int RColWid;              // side-bar width
extern int RColWid_2;            // width of the weather block's longest line
extern int RColWid_3;            // width of the other-pilots list
extern int NbButPerLine, NbButLines; // toolbar buttons per line (at least 1), lines
extern int ToolBarHeight;        // toolbar band, 0 without toolbar
extern int MapWid;               // map width, at least 1
extern int WinTop;               // window height under a docked toolbar, at least 1
extern int baroheight;           // barogram strip height
extern int MapLeft, MapRight, MapCenX; // map's left and right edges and their middle
extern int MapBot, MapTop, MapHeight, MapCenY; // map's bottom (0), top, height (at least 1), middle

// Puts every value above back to its start value (tests).
void reset_map_layout();
