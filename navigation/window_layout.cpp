/*
 * Shares the window out between the label, the side bar, the toolbar, the map and the barogram,
 * and writes every result to the shared layout globals. The order matters: MapWid needs RColWid,
 * WinTop needs ToolBarHeight, baroheight needs WinTop, and MapHeight needs baroheight. Each stage
 * is printed to stdout.
 */
#include "navigation/window_layout.h"

#include "state/display_globals.h"
#include "state/map_layout.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int barogram_margin = 15;    // px beside the time label
constexpr int sidebar_margin = 15;
constexpr int pilots_margin = 12;
constexpr int barogram_min = 150;      // barogram plot height limits, px
constexpr int barogram_max = 225;

} // namespace

// Only the low two bits are tested, so 7 or 11 also put the barogram under the map.
bool barogram_under_map() { return (DisplayMap & 3) == 3; }

void wnd_dim(const layout_metrics& m) {
  const int width = windowInfo.width;
  const int height = windowInfo.height;

  const int label_w = m.has_label_font ? m.label_width : no_font_label_width;
  labelheight = m.has_label_font ? m.label_height : no_font_label_height;
  xbaromin = label_w + barogram_margin;
  xbaromax = width - xbaromin;
  RColWid = 0;
  std::printf("Font %d Box width %d height %d\n", layout_label_size, label_w, labelheight);

  RColWid = m.sidebar_text_width + sidebar_margin;
  std::printf("bbox.width RColWid %d %d \n", m.sidebar_text_width, RColWid);
  RColWid_2 = m.weather_text_width + sidebar_margin;
  std::printf("bbox.width RColWid_2 %d %d \n", m.weather_text_width, RColWid_2);
  RColWid_3 = m.pilots_text_width + pilots_margin;
  std::printf("bbox.width RColWid_3 %d %d \n", m.pilots_text_width, RColWid_3);

  // A window narrower than one button still holds one per line.
  const int but_w = std::max(ButWidth, 1);
  std::printf("%d %d\n", ButWidth, width / but_w);
  NbButPerLine = std::max(width / but_w, 1);
  // Ceiling division: 7 buttons at 3 per line give (7 + 2) / 3 = 3 lines. A negative NbBut counts
  // as no buttons.
  NbButLines = (std::max(NbBut, 0) + NbButPerLine - 1) / NbButPerLine;
  ToolBarHeight = ToolBar != 0 ? NbButLines * ButHeight : 0;

  MapWid = std::max(width - RColWid, 1);
  // A floating toolbar takes no height from the window.
  WinTop = std::max(ToolBarFloat ? height : height - ToolBarHeight, 1);
  std::printf("Reshape : windowInfo.width RColWid MapWid %d %d %d\n", width, RColWid, MapWid);

  // The plot is a fifth of WinTop, held to 150..225 px. WinTop 600 gives 120, raised to 150;
  // WinTop 1500 gives 300, cut to 225. The label height is added on top.
  baroheight = labelheight + std::clamp(WinTop / 5, barogram_min, barogram_max);
  std::printf(" w %d h %d bh %d xb %d\n", width, height, baroheight, xbaromin);

  // With the side bar on the left the map starts after it, so MapRight comes to the window width
  // in both cases unless MapWid was raised to 1.
  MapLeft = SideBarLeft ? RColWid : 0;
  MapRight = MapWid + MapLeft;
  MapCenX = (MapLeft + MapRight) / 2;
  // The barogram's strip, when it is under the map, comes out of the map's height. The map's y
  // then runs from 0 at MapBot to MapHeight at MapTop.
  MapHeight = std::max(barogram_under_map() ? WinTop - baroheight : WinTop, 1);
  MapTop = MapHeight;
  MapBot = 0;
  MapCenY = MapHeight / 2;
  std::printf("MapLeft MapRight MapWid    MapCenX %d %d %d %d\n", MapLeft, MapRight, MapWid, MapCenX);
  std::printf("MapBot  MapTop   MapHeight MapCenY %d %d %d %d\n", MapBot, MapTop, MapHeight, MapCenY);
  std::printf("SideBarLeft WinTop %d %d \n", SideBarLeft, WinTop);
}
