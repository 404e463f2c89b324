/*
 * Defines the view state and held_zoom, which keeps zoom factors finite and in range.
 * reset_map_view returns every value to its start value: view 2, locked, zoom 1, and a 2000 m
 * scale bar.
 */
#include "state/map_view.h"

#include <algorithm>
#include <cmath>

int PresetView = view_task;
int LockView = 1;
float zoomf = 1.0f;
float xoffset, yoffset;
int xoffset_Px, yoffset_Px;
float xoffset_F, yoffset_F;
float xmin, xmax, ymin, ymax;
float xmap_min, xmap_max, ymap_min, ymap_max, xmap_cen, ymap_cen;
float xwMmin, xwMmax, ywMmin, ywMmax;
float resol, PlaneSize;
float KmSca = 2000.0f, NMSca = 1000.0f;
int selboxtop;
float tmin, tmax, zmin, zmax;
float tgrad_s, tgrad_0;
int tgrad_n;
float xwBmin, xwBmax, ywBmin, ywBmax, resBx, resBy;
char tmin_hms[hms_text_size], tmax_hms[hms_text_size];
float ddmin, ddmax, zdmin, zdmax;
float xwDmin, xwDmax, ywDmin, ywDmax, resDx, resDy;
float dx_Rch, dy_Rch;

float held_zoom(float z) {
  // NaN must be caught first: std::clamp with NaN returns it unchanged, because every comparison
  // with NaN is false.
  if (std::isnan(z)) return 1.0f;
  // For example, 0.0001 becomes 0.001, 50000 becomes 10000, and infinities go to the bounds.
  return std::clamp(z, min_zoomf, max_zoomf);
}

void reset_map_view() {
  PresetView = view_task;
  LockView = 1;
  zoomf = 1.0f;
  xoffset = yoffset = xoffset_F = yoffset_F = 0.0f;
  xoffset_Px = yoffset_Px = 0;
  xmin = xmax = ymin = ymax = 0.0f;
  xmap_min = xmap_max = ymap_min = ymap_max = xmap_cen = ymap_cen = 0.0f;
  xwMmin = xwMmax = ywMmin = ywMmax = resol = PlaneSize = 0.0f;
  KmSca = 2000.0f;
  NMSca = 1000.0f;
  selboxtop = 0;
  tmin = tmax = zmin = zmax = tgrad_s = tgrad_0 = 0.0f;
  tgrad_n = 0;
  xwBmin = xwBmax = ywBmin = ywBmax = resBx = resBy = 0.0f;
  tmin_hms[0] = tmax_hms[0] = '\0';
  ddmin = ddmax = zdmin = zdmax = 0.0f;
  xwDmin = xwDmax = ywDmin = ywDmax = resDx = resDy = 0.0f;
  dx_Rch = dy_Rch = 0.0f;
}
