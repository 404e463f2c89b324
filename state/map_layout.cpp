/*
 * Defines the window-layout globals and a reset that matches their definitions: 50-pixel buttons,
 * one button per line, everything else zero.
 */
#include "state/map_layout.h"

window_geometry windowInfo;
int ButWidth = 50, ButHeight = 50, NbBut = 0;
int labelheight, xbaromin, xbaromax, RColWid, RColWid_2, RColWid_3;
int NbButPerLine = 1, NbButLines, ToolBarHeight, MapWid, WinTop, baroheight;
int MapLeft, MapRight, MapCenX, MapBot, MapTop, MapHeight, MapCenY;

void reset_map_layout() {
  // Value-initializing zeroes the id, position and size.
  windowInfo = {};
  ButWidth = ButHeight = 50;
  NbBut = 0;
  labelheight = xbaromin = xbaromax = RColWid = RColWid_2 = RColWid_3 = 0;
  NbButPerLine = 1;
  NbButLines = ToolBarHeight = MapWid = WinTop = baroheight = 0;
  MapLeft = MapRight = MapCenX = MapBot = MapTop = MapHeight = MapCenY = 0;
}
