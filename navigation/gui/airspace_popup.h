#pragma once
// The pop-up menu of the airspace zones under the pointer: all zones or the
// zones under the pointer activated or disabled, or one zone inverted. The
// mouse builds it while zones lie under the pointer; the kit opens it on a
// right press; menuselect carries out its entries here.

#include <string>
#include <string_view>

inline constexpr int popup_all_on = 701, popup_all_off = 702, popup_marked_on = 703, popup_marked_off = 704;
inline constexpr int popup_zone_base = 10000; // entry id of zone n: popup_zone_base + n
inline constexpr std::size_t popup_name_length = 63;

// A zone's entry text: its display name cut before its first " : " and at
// 63 characters.
std::string popup_zone_name(std::string_view name);

// Replaces the pop-up by one for the cur_zon zones of CZ (listed from the
// last to the first) and attaches it to the right button.
void build_airspace_popup();

// Detaches and destroys the pop-up; popmenu0 = 0.
void drop_airspace_popup();

// Runs pop-up entry `entry`, then drops the pop-up, posts a redraw and
// empties cur_zon.
void airspace_popup_select(int window, int entry);
