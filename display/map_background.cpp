/*
 * Manages the map's background texture. load_map refuses an image whose size differs from the
 * terrain grid (checking the header first, then the decoded image), decodes it again when the
 * texture limits need another size, and uploads it. When a read fails it warns and falls back to
 * shading. load_relief shades the terrain window into image2 through copy_image_data, which reuses
 * the buffer while the window is unchanged. change_map and get_Condor_map carry out the menu's
 * kind choice and the file dialog. store_map_names, the UpdMap hook, fills in the names and sizes
 * that these checks read.
 */
#include "display/map_background.h"

#include "display/screenshot.h"
#include "platform/dlg/dlg.h"
#include "platform/fs/cp1252.h"
#include "platform/fs/host_path.h"
#include "settings/display_setters.h"
#include "state/display_globals.h"
#include "state/display_hooks.h"
#include "state/landing_display.h"
#include "state/map_background.h"
#include "state/flight_hooks.h"
#include "state/startup_state.h"
#include "support/log.h"
#include "support/messages.h"
#include "support/program_state.h"
#include "terrain/relshade.h"

#include <GL/gl.h>

#include <cstdio>
#include <exception>
#include <vector>

platform::wkit::Image image1;
platform::wkit::Image image2;

namespace {

namespace wkit = platform::wkit;

constexpr unsigned map_image_files = wkit::bitmap_files;

// The file of the image last uploaded from load_map (image1).
std::string shown_map_file;

// The index is the ReliefShading kind: 0 the map image, 1 relief, 2 wind, 3 sun.
constexpr int map_kind_entries[] = {menu_map_condor, menu_map_relief, menu_map_wind, menu_map_sun};

// Checks the entry of kind 0..3 and clears the three others.
void check_map_kind(int kind) {
  for (int k = 0; k < 4; ++k) check_menu_entry(map_kind_entries[k], k == kind ? 1 : 0);
}

// Formats in two passes. The first snprintf with a null buffer only measures; the second writes
// into a string of that length, where size() + 1 makes room for the terminator. A negative length
// yields an empty string.
std::string formatted(const char* format, auto... values) {
  const int n = std::snprintf(nullptr, 0, format, values...);
  std::string text(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
  std::snprintf(text.data(), text.size() + 1, format, values...);
  return text;
}

void report_gl_error(const char* step) {
  // Reads one pending GL error; in DBG mode it also prints when there was none.
  const GLenum e = glGetError();
  if (e != GL_NO_ERROR || DBG) std::printf("registerTexture %s: GL error %u\n", step, e);
}

void warn(const std::string& text) {
  int status = s_warning;
  error_message_qzk(status, "", text, false);
}

// The size refusal of load_map.
void report_wrong_size(const std::string& name, int width, int height) {
  // The message is in French when cmndta001.qfr is set, otherwise in English.
  const std::string file = keep_slashes(name), trn = keep_slashes(TrnFile);
  warn(cmndta001.qfr ? formatted("La taille de la carte %s \n(%dx%d)\nne correspond pas au fichier %s\n(%dx%d)",
                                 file.c_str(), width, height, trn.c_str(), scn_wid, scn_hei)
                     : formatted("%s : map size \n(%dx%d)\ndoesn't match terrain file : %s \n(%dx%d)",
                                 file.c_str(), width, height, trn.c_str(), scn_wid, scn_hei));
}

// A map image that cannot be loaded: one counted warning (its box and the
// error log, the path's slashes shown as such), then a shading in its place.
void fall_back_to_shading(const std::string& name, const std::string& reason) {
  log_message_f("Map image not loaded: " + keep_slashes(reason));
  const std::string text = cmndta001.qfr ? keep_slashes(name) + " \nChargement de l'image impossible"
                                         : keep_slashes(name) + " \nImage not loaded";
  warn(text);

  // The first failure falls back to relief (1) and any later one to wind (2). load_map_error also
  // makes change_map ignore the map-image kind until get_Condor_map clears it.
  ReliefShading = load_map_error == 0 ? 1 : 2;
  set_relsha(ReliefShading);
  check_map_kind(ReliefShading);
  // Computing is 1 only while the shading is being built.
  Computing = 1;
  load_relief();
  Computing = 0;
  ++load_map_error;
}

} // namespace

void store_map_names(std::string_view map, std::string_view trn, int wid, int hei, float xx, float yy) {
  TrnFile = trn;
  MapFile = map;
  CurMapFile = map;
  scn_wid = wid;
  scn_hei = hei;
  mapx = xx;
  mapy = yy;
  // escape_controls keeps control characters in the names from reaching the console raw.
  std::printf("UpdMap %s %s %d %d %g %g\n", escape_controls(MapFile).c_str(), escape_controls(TrnFile).c_str(), wid,
              hei, xx, yy);
}

void install_map_background() { set_UpdMap_hook(store_map_names); }

void registerTexture(const wkit::Image& image, unsigned id) {
  // The image depth doubles as the component count of the internal format, so only 3 or 4 are
  // accepted.
  if ((image.depth != 3 && image.depth != 4) || image.empty()) return;
  glBindTexture(GL_TEXTURE_2D, id);
  report_gl_error("bind");
  // Rows are packed: a width of 3 x 1023 bytes is not a multiple of 4.
  GLint alignment = 4;
  // The caller's unpack alignment is saved and restored, so later uploads see it unchanged.
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, image.depth, image.width, image.height, 0,
               image.depth == 4 ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE, image.pixels.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  report_gl_error("upload");
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

int load_map(const std::string& name) {
  // Cleared first, so that after any failure reload_map does not take the old image as the one
  // shown.
  wkit::free_image(image1);
  shown_map_file.clear();
  std::string error;
  // The header first: an image of another size than the terrain is refused
  // before it is decoded, however large it claims to be. Landscapes bring
  // their map as a bitmap: no other kind of file is decoded.
  int w = 0, h = 0;
  // When the header cannot be read, control falls through to load_image, which reports the error.
  if (wkit::image_size(name, w, h, &error, map_image_files) && (w != scn_wid || h != scn_hei)) {
    report_wrong_size(name, w, h);
    return 0;
  }
  if (!wkit::load_image(name, image1, false, &error, map_image_files)) {
    fall_back_to_shading(name, error);
    return 0;
  }
  // Checked again because the header check is skipped when the header could not be read.
  if (image1.width != scn_wid || image1.height != scn_hei) {
    report_wrong_size(name, image1.width, image1.height);
    wkit::free_image(image1);
    return 0;
  }
  const wkit::TextureLimits limits = wkit::current_texture_limits();
  std::printf("Max texture size %d\n", limits.max_size);
  int fw = 0, fh = 0;
  wkit::fitted_texture_size(image1.width, image1.height, limits, fw, fh);
  // When the limits ask for another size, the file is decoded again with the third argument true.
  if ((fw != image1.width || fh != image1.height) && !wkit::load_image(name, image1, true, &error, map_image_files)) {
    fall_back_to_shading(name, error);
    return 0;
  }
  registerTexture(image1, map_texture);
  // CurMapFile and shown_map_file are set only after a successful upload.
  CurMapFile = name;
  shown_map_file = name;
  return 1;
}

void reload_map(const std::string& name) {
  if (name.empty()) return;
  // Nothing happens when this file is already shown at the terrain's size.
  if (name == shown_map_file && image1.width == scn_wid && image1.height == scn_hei && !image1.empty()) return;
  load_map(name);
}

bool copy_image_data(wkit::Image& image) {
  int ni = 0, nj = 0;
  // Fills in the grid size ni x nj and the window's origin and dimensions (X_Ori, Y_Ori, X_Dim,
  // Y_Dim).
  relshade_param(ni, nj, X_Ori, Y_Ori, X_Dim, Y_Dim);
  std::printf("copy_image_data %d %d %g %g %g %g\n", ni, nj, X_Ori, Y_Ori, X_Dim, Y_Dim);
  if (ni < 1 || nj < 1) {
    log_message_f("No terrain window to shade");
    return false;
  }
  // Same size, depth and window: the buffer is reused and shaded again only on a kind change or a
  // refresh request. It is re-uploaded in both cases because texture 1 may hold the map image
  // meanwhile.
  if (image.width == ni && image.height == nj && image.depth == shading_depth && !image.empty() &&
      X_Ori == X_Ori_0 && Y_Ori == Y_Ori_0 && X_Dim == X_Dim_0 && Y_Dim == Y_Dim_0) {
    if (ReliefShading_0 != ReliefShading || RecomputeShading) {
      ndeg_sel = na_deg = -1;
      if (relshade(ni, nj, shading_depth, image.pixels) != relshade_status::done) return false;
      RecomputeShading = 0;
      ReliefShading_0 = ReliefShading;
    }
    registerTexture(image, map_texture);
    return true;
  }

  // A new buffer; the old image and texture stay until it is shaded.
  std::vector<unsigned char> pixels;
  try {
    // Example: 1000 x 800 cells at depth 3 need 2,400,000 bytes. An allocation failure is caught
    // and the old image is kept.
    pixels.resize(static_cast<std::size_t>(ni) * static_cast<std::size_t>(nj) * shading_depth);
  } catch (const std::exception& e) {
    log_message_f("{W}No memory for the shading image of " + std::to_string(ni) + " x " + std::to_string(nj) +
                  " cells (" + e.what() + "): the map keeps its previous picture");
    return false;
  }
  // Shading into the new buffer first means a failure leaves the previous image untouched.
  if (relshade(ni, nj, shading_depth, pixels) != relshade_status::done) return false;
  image.width = ni;
  image.height = nj;
  image.depth = shading_depth;
  image.pixels = std::move(pixels);
  // Records the window so that the next call can reuse the buffer.
  X_Ori_0 = X_Ori;
  Y_Ori_0 = Y_Ori;
  X_Dim_0 = X_Dim;
  Y_Dim_0 = Y_Dim;
  registerTexture(image, map_texture);
  return true;
}

void load_relief() {
  std::printf("load_relief GenMap %d\n", GenMap);
  if (!copy_image_data(image2)) return;
  if (GenMap) {
    call_nconvert_map(image2);
    // GenMap is cleared after one BMP is written.
    GenMap = 0;
  }
  // Set only when the shading was built and uploaded.
  ShadingDone = 1;
}

void change_map() {
  set_relsha(ReliefShading);
  if (ReliefShading >= 1 && ReliefShading <= 3) {
    // Indexed by ReliefShading 1..3; entry 0 is never read.
    static constexpr const char* names[] = {"", "Map=Relief", "Map=Wind", "Map=Sun"};
    set_message(0, names[ReliefShading]);
    std::printf("%s\n", names[ReliefShading]);
    check_map_kind(ReliefShading);
    ShadingDone = 0;
    Computing = 1;
    load_relief();
    Computing = 0;
    post_redisplay();
  } else if (ReliefShading == 0) {
    // After failed image loads, the map-image kind does nothing until a new file is picked.
    if (load_map_error != 0) return;
    set_message(0, "Map=Condor");
    check_map_kind(0);
    if (!CurMapFile.empty()) {
      load_map(std::string(CurMapFile));
      post_redisplay();
    }
  }
}

void get_Condor_map() {
  if (DEM) return;
  const std::string title =
      cmndta000.app_name + (cmndta001.qfr ? " : Changer la carte courante" : ": Change current map");
  const platform::dlg::Reply reply = platform::dlg::open_file(title, platform::host_path(TrnPath), {"*.bmp"}, "", false);
  // Logs the note when no chooser could be shown.
  if (reply.by_default) log_message_f("No one to choose a map image (" + keep_slashes(reply.note) + ")");
  if (!reply.chosen || reply.text.empty()) return;
  // The dialog answers in Windows-1252; the file system spells names in UTF-8.
  CurMapFile = platform::cp1252_to_utf8(reply.text);
  // Clears the failure count so this pick falls back to relief again on error.
  load_map_error = 0;
  std::printf("get_Condor_map %s\n", escape_controls(CurMapFile).c_str());
  // On failure load_map has already warned, and may have switched the kind to shading.
  if (!load_map(std::string(CurMapFile))) return;
  post_redisplay();
  // A shown image sets the kind to the map image.
  ReliefShading = 0;
  ShadingDone = 0;
  DefaultMap = 0;
  set_relsha(ReliefShading);
  if (UseMenu) check_map_kind(0);
}
