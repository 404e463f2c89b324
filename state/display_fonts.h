#pragma once
// The window's two text faces, loaded at the display start; every drawer
// reads them. Null until loaded (or when a face failed to load).

namespace platform::wkit {
struct Font;
}

extern platform::wkit::Font* Font;   // regular face ("arial.ttf")
extern platform::wkit::Font* Font_C; // bold face ("arialbd.ttf")
