#include "display/panel_text.h"

// Steps the size down one point while the centred text would start left of x = 1.
int fitted_title_size(int start_points, int panel_width, const std::function<int(int)>& text_width) {
  int size = start_points;
  while (size > title_floor_points && (panel_width - text_width(size)) / 2 < 1) --size;
  return size;
}
