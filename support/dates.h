#pragma once
// Dates as day numbers, and the sun's direction for the relief's sun shading.

// Julian day number of a date of the Gregorian calendar (2000-01-01 gives
// 2451545).
int jd(int year, int month, int day);

// The date of a Julian day number.
void gdate(int jd, int& year, int& month, int& day);

// Direction toward the sun on a date at an hour of the day (0..24, local sun
// time, noon at 12) and a latitude (degrees, north positive), for shading:
// sol[0] eastward, sol[1] northward, sol[2] up, a unit vector whose horizontal
// part has the azimuth's direction; sol2 is that horizontal part alone, made
// unit length. The declination follows the day of the year from the winter
// solstice (north) or the summer solstice (south). Writes a trace to
// standard output.
void sun_pos(int annee, int mois, int jour, float heure, float cur_lat, float (&sol)[3], float (&sol2)[2]);
