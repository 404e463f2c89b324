#pragma once
// The landscape, the terrain file and the map image of a recorded flight:
// from the flight plan's landscape when the flight has one, else the first
// listed terrain that covers the flight's latitude and longitude box, else
// elevation data downloaded for it. Starts the landscape's coordinates on
// the chosen terrain.

#include "navigation/task_progress_records.h"

// Margins of the coverage test, degrees.
inline constexpr float cover_margin_lat = 0.27027f;

// lnd_path from the simulator version (2 or 3; any other leaves it).
void set_lnd_path();

// A flight track's landscape: lnd_path, the airspace file (version 3: the
// landscape's, with its check and display switched on for this flight;
// version 2: none, with the pilot's switches; zones of another file are
// dropped), then the landscape check; a landscape not correctly
// installed is reported and the opening goes on. False (after the error)
// when the simulator version of the track is not installed.
bool flight_track_landscape();

// Forgets the airspace file and switches earlier openings put in force and
// drops their zones: the settings' file and switches are the pilot's, as at
// start.
void reset_opening_airspace();

// A flight track's terrain, lnd_path\L\L.trn: false (after the warning) when
// it does not exist; else the coordinates are started on it.
bool flight_track_terrain();

// mapmap02's flight box over fixes 1..ntot whose rows 1 and 2 hold latitude
// and longitude.
void flight_box_latlon(const fix_history& fixes, int ntot);
// The same from landscape x and y through the current projection.
void flight_box_xy(const fix_history& fixes, int ntot);

// Whether a terrain box (degrees) covers the flight box with the margins.
bool terrain_covers(float lonmin, float latmin, float lonmax, float latmax);

// The whole resolution for an IGC flight whose rows 1 and 2 hold latitude
// and longitude: 1 go on (terrain chosen, coordinates started), 0 end.
// Flown in a simulator landscape, the airspace is set as for a flight track;
// otherwise the configured airspace file and the pilot's switches are back in
// force.
int igc_terrain(const fix_history& fixes, int ntot);

// The map-setup exchange and the elevation download into trnf_00: 1 when a
// grid was stored, else 0 (one message).
int download_elevation();

// After a download: the grid becomes the terrain, coordinates started, and
// with qgentrn the generated terrain's map is asked for.
void adopt_download();
