#pragma once
// The three files of a simulator landscape (terrain, map image, airports),
// and the names of a terrain file and a map image to be generated.

// Sets trn00c.trnfile = lnd_path\L\L.trn, quenth01.mapfile = the same with
// ".bmp" and quenth01.aptfile with ".apt" (L: the flight plan's landscape,
// trailing blanks dropped), whatever the outcome. True when all three exist.
bool check_lnd();

// Asks for the files to generate: with qgentrn the elevation source (unless
// one was downloaded, qgot_srtm) and the terrain file to write
// (new_trnfile), then with qgenmap the map image to write (new_mapfile).
// qgentrn sets qgenmap. A dialog left without a choice leaves its field as
// it was.
void get_new_filenames();
