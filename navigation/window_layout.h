#pragma once
// Shares the window out between the toolbar, the side bar, the map and the
// barogram strip (state/map_layout.h). The text sizes come in measured, so
// the arithmetic runs without a window; navigation/gui measures them with
// the loaded faces.

// The texts the layout is sized on, in pixels.
struct layout_metrics {
  bool has_label_font = false; // without it the label counts as 80 x 10
  int label_width = 0;         // "UTC: 00:00:00" in the label font at size 12
  int label_height = 0;
  int sidebar_text_width = 0;  // "SL Dist 9999.9 km" in the bold face at TxtFontSize + 4
  int weather_text_width = 0;  // "Upper speed 200.0 km/h" at TxtFontSize
  int pilots_text_width = 0;   // "WWW:0000" at TxtFontSize
};

// The label text and its stand-in size without a font.
inline constexpr const char* layout_label_text = "UTC: 00:00:00";
inline constexpr int layout_label_size = 12; // points
inline constexpr int no_font_label_width = 80, no_font_label_height = 10;
inline constexpr const char* sidebar_width_text = "SL Dist 9999.9 km";
inline constexpr const char* weather_width_text = "Upper speed 200.0 km/h";
inline constexpr const char* pilots_width_text = "WWW:0000";

// The barogram goes under the map (DisplayMap 3: both).
bool barogram_under_map();

// Recomputes the layout from windowInfo, the toolbar (ToolBar, ToolBarFloat,
// ButWidth, ButHeight, NbBut), SideBarLeft and DisplayMap. Every length a
// later division uses is at least one pixel, however small the window or
// large the side bar.
void wnd_dim(const layout_metrics& metrics);
