#pragma once
// The faces the map's texts use: the regular face ("arial.ttf") and the bold
// one ("arialbd.ttf"), loaded by the display start and handed over here.
// Null until then, or where a face failed to load: the texts are then left
// out and their boxes measured as empty.

namespace platform::wkit {
struct Font;
}

void set_map_faces(platform::wkit::Font* regular, platform::wkit::Font* bold);
platform::wkit::Font* map_face();
platform::wkit::Font* map_bold_face();
