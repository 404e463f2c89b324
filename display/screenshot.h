#pragma once
// Screenshots of the map window and the map file of the map-generation run,
// written in-process: no outside converter, no shell.

#include "platform/wkit/image.h"

#include <string>
#include <string_view>

extern std::string SCRSHTfile;              // the last screenshot's name from the save dialog (Windows-1252)
extern platform::wkit::Image ScreenShot;    // the last captured window

// The format a screenshot name asks for: the text after its last "." (at
// most 6 characters, any letter case) "PNG" gives PNG; anything else, or no
// ".", gives JPEG. The name is used exactly as given either way.
platform::wkit::ImageFormat screenshot_format(std::string_view name);

// Saves `shot` under `path` (a host path) in the format of its name; a new
// file replaces an old one only once it is complete. False with error set.
bool call_nconvert(const std::string& path, const platform::wkit::Image& shot, std::string* error);

// The map-generation run: saves the shading image as the BMP map file named
// by the setting new_mapfile. False, logged, when it cannot be written.
bool call_nconvert_map(const platform::wkit::Image& image);

// Asks for a file name and saves the window as shown: 1 when the file was
// written; 0 on a cancel (silently) or a failure (logged and reported in a
// warning). Call it outside the display callback: it draws one frame itself.
int make_screenshot();
