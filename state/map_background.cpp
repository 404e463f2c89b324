/*
 * Defines the map background's globals, file names included; reset_map_background restores their
 * start values.
 */
#include "state/map_background.h"

int ShadingDone;
int ReliefShading_0, RecomputeShading, DefaultMap, DEM, load_map_error;
float X_Ori, Y_Ori, X_Dim, Y_Dim;
float X_Ori_0, Y_Ori_0, X_Dim_0, Y_Dim_0;
std::string TrnFile = "AA2.trn", MapFile = "AA2.bmp", CurMapFile;
int scn_wid, scn_hei;
float mapx, mapy;

void reset_map_background() {
  ReliefShading_0 = RecomputeShading = DefaultMap = DEM = load_map_error = 0;
  X_Ori = Y_Ori = X_Dim = Y_Dim = 0.0f;
  X_Ori_0 = Y_Ori_0 = X_Dim_0 = Y_Dim_0 = 0.0f;
  TrnFile = "AA2.trn";
  MapFile = "AA2.bmp";
  CurMapFile.clear();
  scn_wid = scn_hei = 0;
  mapx = mapy = 0.0f;
  // The reset also drops the reach worker's profile selection by setting both indices to -1.
  ndeg_sel = na_deg = -1;
}
