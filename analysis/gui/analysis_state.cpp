/*
 * Defines the analysis mode's display state declared in the header, plus the reset that puts every
 * value back to where a new entry starts.
 */
#include "analysis/gui/analysis_state.h"

std::array<std::array<float, deg_row_values>, deg_row_capacity> ppdeg;
int SelDif, Vexil;
int nrch;
float pprch[reach_outline_points][4];
float Lat0, Lon0, Dlat, Dlon;
int NbLat, NbLon;
int ip_Lat[grid_labels][2], ip_Lon[grid_labels][2];
int AS_NbTyp, AS_HTyp;
std::array<std::string, 20> AS_Typ;
platform::wkit::Image SplImg;
int Measure;
float XMs, YMs, ZMs, VMs, TMs, HdgMs;
int NMs;
float wndspd, wnddir;
int Netto;
int curman;
int ty_deg;
float XRch_SVE, YRch_SVE, ZRch_SVE, TRch_SVE;
int N_TRch_SVE;
int rcmp;

void reset_analysis_state() {
  for (auto& r : ppdeg) r.fill(0.0f);
  SelDif = Vexil = 0;
  nrch = 0;
  for (auto& p : pprch) p[0] = p[1] = p[2] = p[3] = 0.0f;
  Lat0 = Lon0 = Dlat = Dlon = 0.0f;
  // -1 is the index of the last grid line when there are none, so the label loops draw nothing
  // until a grid is published.
  NbLat = NbLon = -1;
  for (int i = 0; i < grid_labels; ++i)
    ip_Lat[i][0] = ip_Lat[i][1] = ip_Lon[i][0] = ip_Lon[i][1] = label_off_window;
  AS_NbTyp = AS_HTyp = 0;
  AS_Typ.fill(std::string());
  // Releases the splash image, so it has to be loaded again before it can be drawn.
  platform::wkit::free_image(SplImg);
  Measure = 0;
  XMs = YMs = ZMs = VMs = TMs = HdgMs = 0.0f;
  NMs = 0;
  wndspd = wnddir = 0.0f;
  Netto = 0;
  curman = -1;
  // Starts the picked path's profile kind at 1, the OK kind.
  ty_deg = 1;
  // An origin X of 0 or less means no reach origin is saved.
  XRch_SVE = YRch_SVE = ZRch_SVE = TRch_SVE = 0.0f;
  N_TRch_SVE = 0;
  rcmp = 0;
}
