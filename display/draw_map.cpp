/*
 * Draws the map one layer at a time, in a fixed order, through the function pointers in map_steps;
 * each step is gated by its own display flags. Later layers paint over earlier ones.
 * reset_map_steps restores the defaults from layer_drawers, in which the six analysis slots do
 * nothing until they are replaced. The glide-ratio labels sit between begin_pixel_overlay and
 * end_pixel_overlay, which push and pop both matrices around a label batch. The thermal cross, the
 * glider silhouette and the airspace warning labels are drawn here as well.
 */
#include "display/draw_map.h"

#include "display/draw_GGR.h"
#include "display/draw_WXZ.h"
#include "display/draw_airspace.h"
#include "display/draw_apt.h"
#include "display/draw_arrival_altitude.h"
#include "display/draw_border.h"
#include "display/draw_deg_man.h"
#include "display/draw_label.h"
#include "display/draw_loc_alt.h"
#include "display/draw_map_textures.h"
#include "display/draw_markers.h"
#include "display/draw_other_labels.h"
#include "display/draw_reach_alt_scale.h"
#include "display/draw_reachable.h"
#include "display/draw_scale.h"
#include "display/draw_sil.h"
#include "display/draw_task.h"
#include "display/draw_traj.h"
#include "display/draw_wind_arrow.h"
#include "display/label_batch.h"
#include "display/map_projection.h"
#include "display/other_pilots_map.h"
#include "display/projection.h"
#include "platform/wkit/text.h"
#include "state/airspace_store.h"
#include "state/display_globals.h"
#include "state/flight_display.h"
#include "state/landing_display.h"
#include "state/map_background.h"
#include "state/map_layer_inputs.h"
#include "state/map_pointer.h"
#include "state/map_view.h"
#include "state/reach_display.h"
#include "state/startup_state.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float cross_arm = 15.0f;   // m
constexpr float cross_width = 2.0f;  // px
constexpr float least_wind = 0.5f;   // km/h; a calmer wind gets no arrow
constexpr int glide_ratio_points = 16;
constexpr float far_away = 1.0e7f;   // m, farther than any outline point
constexpr int warning_near = 101, warning_inside = 102, warning_further = 1;

// Fills the analysis slots, so that draw_map can call them before the analysis mode installs its
// own and nothing is drawn.
void nothing() {}

// Pushes both matrices and sets the pixel projection, so end_pixel_overlay must follow to close
// the batch and pop them.
void begin_pixel_overlay() {
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  set2DIdentity(pixels_map);
  platform::wkit::set_font_size(glide_ratio_points);
  glEnable(GL_BLEND);
  begin_label_batch();
}

void end_pixel_overlay() {
  end_label_batch();
  glDisable(GL_BLEND);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}

// The entries are matched to the fields by position, so their order must follow map_steps_t. The
// two pixel-overlay functions fill the glide-ratio begin and end slots, and the six nothing
// entries fill the analysis slots.
constexpr map_steps_t layer_drawers{
    draw_map_textures, draw_border,       draw_apt,           draw_task,       draw_airspace,
    draw_WXZ,          draw_traj,         draw_reachable,     draw_thermal_cross, draw_glider,
    draw_wind_arrow,   draw_deg_man,      draw_cunimb,        draw_loc_alt,    draw_scale,
    draw_markers,      draw_TP_labels,    draw_CN_labels,     draw_other_labels, begin_pixel_overlay,
    draw_GGR,          end_pixel_overlay, draw_arrival_altitude, draw_label,   draw_reach_alt_scale,
    nothing,           nothing,           nothing,            nothing,         nothing,
    nothing,           draw_airspace_warnings};

// The outline point of zone i nearest to the glider; ties keep the earlier
// point, and a zone without points keeps the middle index.
int nearest_outline_point(int i) {
  const int first = AS_Zon[i][1], last = AS_Zon[i][2];
  // The middle index is kept when the loop runs no times. For example, first 10 and last 5 give 7;
  // the caller then clamps it into AS_Pt.
  int best = (first + last) / 2;
  float best_d = far_away;
  for (int k = std::max(first, 0); k <= std::min(last, as_store_points - 1); ++k) {
    const float d = std::hypot(AS_Pt[k][0] - XPla, AS_Pt[k][1] - YPla);
    if (d < best_d) best_d = d, best = k;
  }
  return best;
}

int warning_style(int base) {
  if (base == as_trig_near) return warning_near;
  if (base == as_trig_inside) return warning_inside;
  // Any other base state the caller passes on gets style 1, a white box with a colour bar.
  return warning_further;
}

void glider_step() {
  if (PresetView == view_thermal) map_steps.draw_thermal_cross();
  map_steps.draw_glider();
}

void wind_step() {
  // With GotUDP set, WSP30 and WDI30 are used together; otherwise WindSpeed and WindDir are used.
  const float speed = GotUDP != 0 ? WSP30 : WindSpeed;
  const float direction = GotUDP != 0 ? WDI30 : WindDir;
  if (speed > least_wind) map_steps.draw_wind_arrow(speed, direction);
}

void track_steps() {
  map_steps.draw_traj();
  if (ShoRch != 0 && !ppp_rch.empty() && XPla > 0.0f) map_steps.draw_reachable();
  // Without xbaro neither the glider nor the wind arrow is drawn, although the track and the reach
  // area already were.
  if (xbaro == 0) return;
  glider_step();
  wind_step();
}

bool pilots_shown() { return Computed != 0 && Cunimb != 0 && k_cnb != 0; }

void glide_ratio_step() {
  map_steps.begin_glide_ratio_labels();
  // With ShoGGR 2 the loop starts at the first marker's entry. With no markers, mkr_num[0] holds
  // nb_apt, so no table entry gets a glide ratio.
  const int first = ShoGGR == 2 ? mkr_num[0] : 0;
  for (int i = std::max(first, 0); i < std::min(nb_apt, apt_display_capacity); ++i)
    map_steps.draw_GGR(apt_pp[i][0], apt_pp[i][1], apt_pp[i][2]);
  // The target gets a glide-ratio label too when XTrg is positive.
  if (XTrg > 0.0f) map_steps.draw_GGR(XTrg, YTrg, ZTrg);
  map_steps.end_glide_ratio_labels();
}

} // namespace

map_steps_t map_steps = layer_drawers;
void reset_map_steps() { map_steps = layer_drawers; }

void draw_thermal_cross() {
  constexpr rgba cyan{0.0f, 1.0f, 1.0f, 1.0f};
  map_shape cross;
  cross.kind = shape_kind::lines;
  cross.width = cross_width;
  cross.smooth = false;
  const float x = XPla + dx_th, y = YPla + dy_th;
  cross.add(x - cross_arm, y, cyan), cross.add(x + cross_arm, y, cyan);
  cross.add(x, y - cross_arm, cyan), cross.add(x, y + cross_arm, cyan);
  draw_shapes({cross});
}

void draw_glider() {
  // Worked: PlaneScale 1.5 and PlaneSize 100 give a scale of 300. Because the transforms apply in
  // reverse order, the silhouette is turned first, then scaled, then moved to the glider.
  const float size = 2.0f * PlaneScale * PlaneSize;
  glPushMatrix();
  glTranslatef(XPla, YPla, 0.0f);
  glScalef(size, size, 1.0f);
  glRotatef(HdgPla, 0.0f, 0.0f, 1.0f);
  glLineWidth(PlaneScale);
  draw_sil();
  glPopMatrix();
  // Puts back the line width that glLineWidth(PlaneScale) changed.
  glLineWidth(1.0f);
}

std::vector<map_label> plan_airspace_warnings() {
  std::vector<map_label> labels;
  for (int i = 0; i < std::min(AS_Nbzon, as_store_zones); ++i) {
    const int base = airspace_base_state(AS_Trig[i]);
    if (base == as_trig_none) continue;
    const int k = std::clamp(nearest_outline_point(i), 0, as_store_points - 1);
    const pixel_anchor a = map_to_label_anchor(AS_Pt[k][0], AS_Pt[k][1]);
    map_label l;
    l.style = warning_style(base);
    l.x = a.x;
    l.y = a.y;
    l.text = AS_ShortNam[i];
    labels.push_back(std::move(l));
  }
  return labels;
}

// These labels go through map_steps.draw_label, so a replacement label drawer receives them too.
void draw_airspace_warnings() { show_labels(plan_airspace_warnings(), map_steps.draw_label); }

void draw_map() {
  const bool analysis = NavAid == 0;
  // The grid and its lat/lon labels need the analysis mode, a computed state and DrawGrid; both
  // steps share this flag.
  const bool grid = analysis && Computed != 0 && DrawGrid != 0;
  map_steps.draw_map_textures();
  map_steps.draw_border();
  map_steps.draw_apt();
  if (ShoCIR != 0 && nb_tp > 0) map_steps.draw_task();
  if (analysis && ShoDeg != 0 && ndeg > 0) map_steps.draw_escape();
  if (ShoAS != 0 && AS_Nbzon != 0) map_steps.draw_airspace();
  if (grid) map_steps.draw_grid();
  if (WZCount != 0 && Show_WX != 0) map_steps.draw_WXZ();
  if (ntrj > 0) track_steps();
  if (analysis && ShoGGR != 0 && XPla > 0.0f) map_steps.draw_basic_reachable();
  if (ManDeg != 0 && nman > 0) map_steps.draw_deg_man();
  // Pilots also need CnbError 0, and they are hidden in the thermal view when CnbHideThrm is set;
  // their labels further down need only pilots_shown.
  if (pilots_shown() && CnbError == 0 && !(CnbHideThrm != 0 && PresetView == view_thermal)) map_steps.draw_cunimb();
  if (SaddleHelp != 0 && IsSaddle >= 0) map_steps.draw_loc_alt();
  if (Computed != 0) map_steps.draw_scale();
  if (grid) map_steps.draw_latlon_labels();
  if (nb_mkr > 0) map_steps.draw_markers();
  if (ShoCIR != 0 && nb_tp > 0) map_steps.draw_TP_labels();
  if (pilots_shown()) map_steps.draw_CN_labels();
  map_steps.draw_other_labels();
  if (analysis && ShoAS != 0 && AS_Nbzon > 0) map_steps.draw_airspace_sel();
  if (analysis) map_steps.draw_point_labels();
  if (ShoGGR != 0 && XPla > 0.0f) glide_ratio_step();
  if (ShoRch != 0 && (N_ArrHei != 0 || nb_mkr != 0)) map_steps.draw_arrival_altitude();
  // Without a current point there is no nearest outline point to anchor at.
  if (!analysis || NPla >= 0) map_steps.draw_airspace_warnings();
  // The reach altitude scale is drawn last, over every other layer, and only for DispReach above 3
  // once the reach computation is done.
  if (ShoRch != 0 && DispReach > 3 && ReachDone != 0) map_steps.draw_reach_alt_scale();
}
