#pragma once
// The wind every glide computation uses, kept in wnd000. Speeds are km/h,
// the direction is where the wind comes from, degrees 0..360. The stored
// vector points towards where the wind comes from: from the north it is
// (0, +wnd), from the east (-wnd, 0), x growing westward.

inline constexpr float max_wind_kmh = 200.0f; // faster winds are stored as this

// Stores the wind and sets qwind; 0 or less means no wind.
void set_wind(float speed_kmh, float direction_deg);

// Gives back the stored wind (direction 0 when there is none) and sets qwind.
void get_wind(float& speed_kmh, float& direction_deg);
