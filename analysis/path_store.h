#pragma once
// The packed path stores of the local-flight check: at every checked moment
// each landing zone's path is stored, zone after zone, so that the chosen
// zone's path can be taken out again once all zones are examined. One store
// holds the straight paths, one the crest and valley paths.

#include "analysis/clearance_path_records.h"

#include <vector>

struct path_store {
  std::vector<int> nstore;                  // [na - 1]: points of zone na at this moment
  std::vector<int> noffset;                 // [na - 1]: index of the zone's first point minus 1
  std::vector<std::array<float, 3>> pppstore; // x, y, altitude; grows when a moment needs more

  // Room for nb_lnd zones and `capacity` points, all cleared.
  void allocate(int nb_lnd, int capacity);
};

// Capacities at allocation, points: the straight store 4 x nb_lnd, the curved
// one (ndegmax x nb_lnd) / 4.
int straight_store_capacity(int nb_lnd);
int curved_store_capacity(int ndegmax, int nb_lnd);

// Stores the nndd points of ppp as zone na's (1..nb_lnd): zone 1 starts at
// offset 0, every other right after zone na - 1. Zones are stored in
// increasing order at every moment; count 0 fixes a zone's place. The store
// grows when the points do not fit; false (nothing stored, count 0) when na
// is outside the zones or memory runs out.
bool store_ppp(int na, int nndd, const path_buffer& ppp, path_store& s);

// Takes zone na's points out: nndd = its count, and the points into ppp 1..nndd
// when the count is above 0 (ppp unchanged otherwise).
void unload_ppp(int na, int& nndd, path_buffer& ppp, const path_store& s);
