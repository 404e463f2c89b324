/*
 * Loads the glider symbol's three half-outlines from a text file into fixed global arrays and
 * turns them into drawable shapes. read_glider_silhouette fills the globals through read_sil and
 * read_sil_file, which parse the scale line and the headed point lists, locate the joints while
 * the coordinates are still unscaled, and only then apply the scale. plan_sil and draw_sil read
 * those same globals on every draw, so loading must happen before any drawing; while NFU is 0 the
 * drawing is empty.
 */
#include "display/draw_sil.h"

#include "support/bounded_line.h"
#include "support/files.h"
#include "support/fortran_format.h"
#include "support/log.h"
#include "support/text.h"

#include <GL/gl.h>

#include <cmath>
#include <fstream>

float XFU[sil_capacity], YFU[sil_capacity];
float XWI[sil_capacity], YWI[sil_capacity];
float XTA[sil_capacity], YTA[sil_capacity];
int NFU = 0, NWI = 0, NTA = 0;
int NJO[4] = {0, 0, 0, 0};

namespace {

constexpr std::size_t line_length = 80;
// The joint tolerance scales with the fuselage's length, so it does not depend on the file's
// units. For example, fuselage points whose y runs from 0 to 2 give a tolerance of 0.001.
constexpr float joint_tolerance = 0.0005f; // of the fuselage's length
constexpr rgba fill{1.0f, 1.0f, 1.0f, 0.75f};
constexpr rgba outline_colour{0.0f, 0.0f, 0.0f, 1.0f};

// One outline being filled: its header text, the arrays to write into and the count to advance.
// The flag makes an overflow log only once per outline.
struct outline_ref {
  const char* header;
  float* x;
  float* y;
  int* n;
  bool overflow_logged = false;
};

void log_sil(const std::string& what) { log_message_f(std::string("silhouette.txt: ") + what); }

bool is_blank(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }

// A point that does not parse is skipped without touching the count. Once the outline is full,
// further points are dropped and only the first drop is logged.
void add_point(outline_ref& o, const std::string& line, int line_no) {
  float x = 0.0f, y = 0.0f;
  if (read_free(line, x, y) != io_ok) {
    log_sil("line " + std::to_string(line_no) + " is not a point, skipped");
    return;
  }
  if (*o.n >= sil_capacity) {
    if (!o.overflow_logged)
      log_sil(std::string(o.header) + " holds more than 10 points; the first 10 are kept");
    o.overflow_logged = true;
    return;
  }
  o.x[*o.n] = x;
  o.y[*o.n] = y;
  ++*o.n;
}

// For each of the four wing and tailplane end points, records the index of the fuselage point
// within eps in both x and y. The loop runs upwards, so when several fuselage points match, the
// last one wins. An end point with no match keeps the 0 it was reset to.
void find_joints(const float* xfu, const float* yfu, int nfu, const float* xwi, const float* ywi, int nwi,
                 const float* xta, const float* yta, int nta, int (&njo)[4]) {
  const float eps = std::fabs(yfu[nfu - 1] - yfu[0]) * joint_tolerance;
  const float px[4] = {xwi[0], xwi[nwi - 1], xta[0], xta[nta - 1]};
  const float py[4] = {ywi[0], ywi[nwi - 1], yta[0], yta[nta - 1]};
  for (int j = 0; j < nfu; ++j)
    for (int k = 0; k < 4; ++k)
      if (std::fabs(px[k] - xfu[j]) <= eps && std::fabs(py[k] - yfu[j]) <= eps) njo[k] = j;
}

void scale_outline(float* x, float* y, int n, float scale) {
  for (int i = 0; i < n; ++i) x[i] *= scale, y[i] *= scale;
}

void add_outline_points(map_shape& s, const float* x, const float* y, int from, int to, float mirror) {
  for (int i = from; i <= to; ++i) s.add(mirror * x[i], y[i], outline_colour);
}

// Filled, unsmoothed polygon of one half-outline, mirrored by multiplying x by -1 or +1.
map_shape polygon(const float* x, const float* y, int n, float mirror) {
  map_shape s;
  s.kind = shape_kind::polygon;
  s.smooth = false;
  for (int i = 0; i < n; ++i) s.add(mirror * x[i], y[i], fill);
  return s;
}

} // namespace

int read_sil_file(const std::string& path, sil_outline& xfu, sil_outline& yfu, sil_outline& xwi,
                  sil_outline& ywi, sil_outline& xta, sil_outline& yta, int& nfu, int& nwi, int& nta,
                  int (&njo)[4]) {
  // Counts and joints are cleared first, so every early return leaves no symbol.
  nfu = nwi = nta = 0;
  for (int& j : njo) j = 0;
  std::ifstream in(path);
  if (!in) {
    log_sil("not found, no glider symbol");
    return 0;
  }
  std::string line;
  float scale = 0.0f;
  // The first line must hold the scale. Point lines are numbered from 2 in the log because of it.
  if (!read_bounded_line(in, line, line_length) || read_free(line, scale) != io_ok) {
    log_sil("no scale on the first line, no glider symbol");
    return 0;
  }
  outline_ref outlines[3] = {{"[fuselage]", xfu, yfu, &nfu}, {"[wing]", xwi, ywi, &nwi},
                             {"[tailplane]", xta, yta, &nta}};
  outline_ref* current = nullptr;
  for (int line_no = 2; read_bounded_line(in, line, line_length); ++line_no) {
    // A header matches only after trailing blanks are trimmed, so indented text is never a header.
    // Lines before the first header and blank lines are ignored.
    const std::string_view head = trim_right(line);
    outline_ref* header = nullptr;
    for (outline_ref& o : outlines)
      if (head == o.header) header = &o;
    if (header) {
      current = header;
    } else if (current && !is_blank(line)) {
      add_point(*current, line, line_no);
    }
  }
  // All three outlines must hold at least one point. Otherwise every count is zeroed, so a
  // half-read file draws nothing.
  for (const outline_ref& o : outlines) {
    if (*o.n == 0) {
      log_sil(std::string(o.header) + " is missing or empty, no glider symbol");
      nfu = nwi = nta = 0;
      return 0;
    }
  }
  // Joints are found before scaling, because the tolerance is relative to the fuselage as read.
  find_joints(xfu, yfu, nfu, xwi, ywi, nwi, xta, yta, nta, njo);
  scale_outline(xfu, yfu, nfu, scale);
  scale_outline(xwi, ywi, nwi, scale);
  scale_outline(xta, yta, nta, scale);
  return 1;
}

void read_sil(sil_outline& xfu, sil_outline& yfu, sil_outline& xwi, sil_outline& ywi, sil_outline& xta,
              sil_outline& yta, int& nfu, int& nwi, int& nta, int (&njo)[4]) {
  std::string name = silhouette_file;
  locate_file(name, true);
  read_sil_file(name, xfu, yfu, xwi, ywi, xta, yta, nfu, nwi, nta, njo);
}

void read_glider_silhouette() {
  NFU = NWI = NTA = 0;
  read_sil(XFU, YFU, XWI, YWI, XTA, YTA, NFU, NWI, NTA, NJO);
}

map_shapes plan_sil(float outline_width) {
  map_shapes out;
  if (NFU <= 0) return out;
  // Two passes, each drawing the fills and then the black edge: x mirrored (-1) and then x as
  // stored (+1).
  for (const float mirror : {-1.0f, 1.0f}) {
    out.push_back(polygon(XFU, YFU, NFU, mirror));
    out.push_back(polygon(XWI, YWI, NWI, mirror));
    out.push_back(polygon(XTA, YTA, NTA, mirror));
    // One strip around the half-glider: fuselage from the nose to the wing's first joint, the
    // whole wing, fuselage between the wing's last joint and the tailplane's first, the whole
    // tailplane, then fuselage to the tail.
    map_shape edge;
    edge.kind = shape_kind::line_strip;
    edge.width = outline_width;
    add_outline_points(edge, XFU, YFU, 0, NJO[0], mirror);
    add_outline_points(edge, XWI, YWI, 0, NWI - 1, mirror);
    add_outline_points(edge, XFU, YFU, NJO[1], NJO[2], mirror);
    add_outline_points(edge, XTA, YTA, 0, NTA - 1, mirror);
    add_outline_points(edge, XFU, YFU, NJO[3], NFU - 1, mirror);
    out.push_back(std::move(edge));
  }
  return out;
}

void draw_sil() {
  // The current line width is read, used as the outline width, and restored after draw_shapes,
  // whatever draw_shapes left set.
  GLfloat width = 1.0f;
  glGetFloatv(GL_LINE_WIDTH, &width);
  draw_shapes(plan_sil(width));
  glLineWidth(width);
}
