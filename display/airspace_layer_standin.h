#pragma once
// The airspace on the map draws nothing until the airspace drawing lands.

void draw_airspace();
