#include "navigation/window_placement.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// Centring is computed in unsigned 32-bit arithmetic, so a window larger
// than the screen gives a far-off position, which the limit then puts at 0.
int centred(int screen, int size) {
  const std::uint32_t free_px = static_cast<std::uint32_t>(screen) - static_cast<std::uint32_t>(size);
  return static_cast<int>(static_cast<std::int64_t>(free_px / 2u) > max_position ? max_position + 1 : free_px / 2u);
}

int within_limit(int v) { return std::abs(static_cast<long long>(v)) > max_position ? 0 : v; }

} // namespace

window_request place_window(int width, int height, int x, int y, int screen_width, int screen_height) {
  window_request r;
  if (width < 0) {
    r.full_screen = true;
    return r;
  }
  r.width = width != 0 ? width : std::max(screen_width / 2, min_default_width);
  r.height = height >= 1 ? height : std::max(screen_height / 2, min_default_height);
  if (x < stored_position_floor) {
    r.x = centred(screen_width, r.width);
    r.y = centred(screen_height, r.height);
  } else {
    r.x = x;
    r.y = y;
  }
  r.x = within_limit(r.x);
  r.y = within_limit(r.y);
  return r;
}
