#pragma once
// The window's side of the layout: the faces the layout is measured with,
// the reshape callback and the window's place on the screen.

namespace platform::wkit {
struct Font;
}

// The label face (regular) and the side bar's bold face; null where a face
// failed to load (the layout then uses stand-in sizes). Set at start-up.
void set_layout_fonts(platform::wkit::Font* label_font, platform::wkit::Font* bold_font);

// Measures the layout's texts with those faces at TxtFontSize.
struct layout_metrics;
layout_metrics measure_layout_texts();

// Recomputes the layout with the measured texts.
void wnd_dim();

// The kit's reshape callback: stores the size (0 becomes 1), hands it to the
// settings, lays the window out, sets the viewport and the map's view.
void reshape_callback(int window, int width, int height);

// The window's left and top on the screen, px; unchanged when the kit cannot tell.
void get_window_pos(int& x, int& y);
