#pragma once
// What the X server holds as a window's icon (_NET_WM_ICON), read over a
// connection of the test's own: width, height, then one ARGB value a pixel,
// rows top down; empty while the window has none.

#include <X11/Xlib.h>

#include <cstdint>
#include <vector>

namespace wkit_test {

inline std::vector<unsigned long> window_icon(Display* d, std::uintptr_t window, long most_values = 64) {
  Atom type;
  int format;
  unsigned long n = 0, after;
  unsigned char* data = nullptr;
  XGetWindowProperty(d, static_cast<Window>(window), XInternAtom(d, "_NET_WM_ICON", False), 0, most_values,
                     False, AnyPropertyType, &type, &format, &n, &after, &data);
  std::vector<unsigned long> icon;
  if (data) {
    const long* values = reinterpret_cast<long*>(data);
    for (unsigned long k = 0; k < n; ++k) icon.push_back(static_cast<unsigned long>(values[k]) & 0xFFFFFFFFul);
    XFree(data);
  }
  return icon;
}

} // namespace wkit_test
