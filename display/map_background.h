#pragma once
// The map background: texture 1 holds the simulator's map image of the
// landscape or the shading image of the terrain window, as the map kind
// ReliefShading asks (state/map_background.h). Loads and uploads the map
// image, builds and uploads the shading, switches kinds from the menu and
// lets the user pick another map image. Main thread only, with a current
// graphics context.

#include "platform/wkit/image.h"

#include <string>
#include <string_view>

inline constexpr unsigned map_texture = 1; // the background's texture name; the kit keeps 1..8 free

// Menu entries of the map kinds; exactly one carries the check mark.
inline constexpr int menu_map_condor = 314, menu_map_relief = 308, menu_map_wind = 313, menu_map_sun = 319;

extern platform::wkit::Image image1; // the simulator's map image, fitted for the upload
extern platform::wkit::Image image2; // the shading image (rows south to north, RGB)

// Installs the routine behind UpdMap (state/display_hooks.h): the flight
// set-up's map and terrain files, grid size and landscape size.
void install_map_background();

// What UpdMap does: stores the names (MapFile and CurMapFile get `map`),
// the grid size in cells and the landscape size in metres.
void store_map_names(std::string_view map, std::string_view trn, int wid, int hei, float xx, float yy);

// Uploads an RGB or RGBA image as texture `id` with linear filtering; other
// depths upload nothing.
void registerTexture(const platform::wkit::Image& image, unsigned id);

// Loads the map image `name` into image1 and shows it: 1 when shown. A
// picture of another size than the terrain grid is refused with a warning
// and the kind stays; a file that cannot be loaded is reported and the map
// falls back to relief shading (to wind shading after an earlier failure).
int load_map(const std::string& name);

// The navigation start's load: nothing when `name` is empty, or when it is
// the image shown now and that image has the terrain's size; else load_map.
void reload_map(const std::string& name);

// Builds and uploads the shading image of the current kind (in the
// map-generation run it also writes the landscape's BMP map file); sets
// ShadingDone when the image is uploaded.
void load_relief();

// The shading step of load_relief for `image`: shades the terrain window
// into it (again only when the kind changed or a refresh is asked, while the
// window stays the same) and uploads it as texture 1. False, with the
// previous image and texture kept, when there is no window to shade or the
// buffer cannot be had.
bool copy_image_data(platform::wkit::Image& image);

// Applies ReliefShading after the user chose a map kind.
void change_map();

// Lets the user pick another map image of the landscape.
void get_Condor_map();
