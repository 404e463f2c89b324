// The text drawers: the texts' quads from the text cache gathered into one
// vertex array and sent to GL under one state change, for a single text or
// a whole batch.

#include "platform/wkit/text_cache.h"
#include "platform/wkit/text.h"

#include <GL/gl.h>
#include <SDL.h>

#include <cmath>
#include <vector>

namespace platform::wkit {

namespace {

using namespace detail;

// One corner of a glyph quad. The colour is stored per vertex so texts of different colours can
// share one draw call.
struct GlyphVertex {
  GLfloat x, y; // window px
  GLfloat u, v;
  GLfloat r, g, b, a;
};

// A contiguous range of vertices on one atlas page, sent with a single glDrawArrays.
struct PageRun {
  GLuint texture = 0;
  GLint first = 0;
  GLsizei count = 0;
};

// depth counts the open begin calls. transform_known is false when no GL context was current at
// begin, and queue_text then drops every text. The matrices and viewport are those current at the
// outermost begin.
struct TextBatch {
  int depth = 0;
  bool transform_known = false;
  GLfloat model_view[16] = {}, projection[16] = {};
  GLint viewport[4] = {};
  std::vector<GlyphVertex> vertices;
  std::vector<PageRun> runs;
};

TextBatch& batch() {
  static TextBatch b;
  return b;
}

// out = m x p, m column-major, as GL transforms a point.
void transform(const GLfloat (&m)[16], const GLfloat (&p)[4], GLfloat (&out)[4]) {
  // Element (row r, column c) sits at m[4c + r].
  for (int r = 0; r < 4; ++r) out[r] = m[r] * p[0] + m[4 + r] * p[1] + m[8 + r] * p[2] + m[12 + r] * p[3];
}

// The window position glRasterPos2f(x, y) would give under the batch's
// transform; false where the raster position would be clipped.
bool raster_position(const TextBatch& b, float x, float y, float& wx, float& wy) {
  const GLfloat object[4] = {x, y, 0.0f, 1.0f};
  GLfloat eye[4], clip[4];
  transform(b.model_view, object, eye);
  transform(b.projection, eye, clip);
  const float w = clip[3];
  if (clip[0] > w || clip[0] < -w || clip[1] > w || clip[1] < -w || clip[2] > w || clip[2] < -w) return false;
  // With w = 0 the clip test passes only when every clip coordinate is 0, and the divisor of 1
  // avoids dividing by zero.
  const float d = w == 0.0f ? 1.0f : 1.0f / w;
  const float half_w = static_cast<float>(b.viewport[2]) * 0.5f, half_h = static_cast<float>(b.viewport[3]) * 0.5f;
  wx = clip[0] * d * half_w + (half_w + static_cast<float>(b.viewport[0]));
  wy = clip[1] * d * half_h + (half_h + static_cast<float>(b.viewport[1]));
  return true;
}

// The text's quads with the baseline from window pixel (x0, y0).
void add_text(TextBatch& b, Font* font, std::string_view text, float x0, float y0, const TextColour& c) {
  for (const TextQuad& q : cached_text_quads(font, text)) {
    const float left = x0 + static_cast<float>(q.x0), right = x0 + static_cast<float>(q.x1);
    const float bottom = y0 + static_cast<float>(q.y0), top = y0 + static_cast<float>(q.y1);
    // A new run starts whenever the page changes, so consecutive quads on one page share a draw.
    if (b.runs.empty() || b.runs.back().texture != q.texture)
      b.runs.push_back({q.texture, static_cast<GLint>(b.vertices.size()), 0});
    // Atlas rows run from the text's top down, so bottom corners take v1 and top corners take v0.
    b.vertices.push_back({left, bottom, q.u0, q.v1, c.r, c.g, c.b, c.a});
    b.vertices.push_back({right, bottom, q.u1, q.v1, c.r, c.g, c.b, c.a});
    b.vertices.push_back({right, top, q.u1, q.v0, c.r, c.g, c.b, c.a});
    b.vertices.push_back({left, top, q.u0, q.v0, c.r, c.g, c.b, c.a});
    b.runs.back().count += 4;
  }
}

// Sends the queued quads in window pixels, textured by the glyph pages and
// blended, leaving GL state as it was.
void draw_queued(TextBatch& b) {
  int fb_w = 0, fb_h = 0;
  if (!b.vertices.empty() && SDL_GL_GetCurrentContext())
    SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &fb_w, &fb_h);
  // When the queue is empty, no context is current or the drawable has no size, nothing is sent,
  // but the queue is still cleared below.
  if (fb_w > 0 && fb_h > 0) {
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT | GL_VIEWPORT_BIT | GL_TRANSFORM_BIT |
                 GL_POLYGON_BIT | GL_CURRENT_BIT);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // An orthographic projection over the drawable's pixels maps the window-pixel vertices one to
    // one; the texture matrix is reset because u and v are already page fractions.
    glOrtho(0, fb_w, 0, fb_h, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glViewport(0, 0, fb_w, fb_h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDisable(GL_POLYGON_SMOOTH);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // With alpha-only pages, GL_MODULATE takes rgb from the vertex colour and multiplies its alpha
    // by the glyph coverage.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_INDEX_ARRAY);
    glDisableClientState(GL_EDGE_FLAG_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    const GlyphVertex* v = b.vertices.data();
    // The arrays are interleaved, so each pointer starts at its own field with a stride of the
    // whole vertex.
    glVertexPointer(2, GL_FLOAT, sizeof(GlyphVertex), &v->x);
    glTexCoordPointer(2, GL_FLOAT, sizeof(GlyphVertex), &v->u);
    glColorPointer(4, GL_FLOAT, sizeof(GlyphVertex), &v->r);
    for (const PageRun& run : b.runs) {
      glBindTexture(GL_TEXTURE_2D, run.texture);
      glDrawArrays(GL_QUADS, run.first, run.count);
    }
    // The matrices are popped per mode and the attributes restored last, undoing the pushes above.
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
  }
  b.vertices.clear();
  b.runs.clear();
}

} // namespace

// Draws what is queued so far, before the text cache reuses a page it reads.
static void flush_queued() { draw_queued(batch()); }

void begin_text_batch() {
  TextBatch& b = batch();
  if (b.depth++ > 0) return;
  // Only the outermost begin starts a new use round. Pages stamped from here on count as read by
  // this batch, and emptying one of them flushes first.
  next_text_use();
  set_text_atlas_flush(flush_queued);
  b.vertices.clear();
  b.runs.clear();
  b.transform_known = SDL_GL_GetCurrentContext() != nullptr;
  if (!b.transform_known) return;
  // The transform is fixed here, so matrix changes made later inside the batch do not move queued
  // texts.
  glGetFloatv(GL_MODELVIEW_MATRIX, b.model_view);
  glGetFloatv(GL_PROJECTION_MATRIX, b.projection);
  glGetIntegerv(GL_VIEWPORT, b.viewport);
}

void end_text_batch() {
  TextBatch& b = batch();
  // An end with no open batch is ignored; only the end matching the outermost begin draws.
  if (b.depth == 0 || --b.depth > 0) return;
  draw_queued(b);
}

void queue_text(Font* font, std::string_view text, float x, float y, const TextColour& colour) {
  TextBatch& b = batch();
  if (b.depth == 0) {
    // Outside a batch the text gets a batch of its own, which captures the current matrices for
    // this one text.
    begin_text_batch();
    queue_text(font, text, x, y, colour);
    end_text_batch();
    return;
  }
  float wx = 0.0f, wy = 0.0f;
  if (!font || text.empty() || !b.transform_known || !raster_position(b, x, y, wx, wy)) return;
  // Rounding to whole pixels, with whole-pixel quad offsets, keeps texels one to one with pixels
  // under the atlas's nearest filtering.
  add_text(b, font, text, std::round(wx), std::round(wy), colour);
}

void draw_text(Font* font, std::string_view text) {
  if (!font || text.empty() || !SDL_GL_GetCurrentContext()) return;
  GLboolean valid = GL_FALSE;
  // GL's raster position is already in window coordinates, so it is read as it is and no transform
  // is captured.
  glGetBooleanv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
  if (!valid) return;
  GLfloat raster[4], colour[4];
  glGetFloatv(GL_CURRENT_RASTER_POSITION, raster);
  glGetFloatv(GL_CURRENT_COLOR, colour);
  TextBatch& b = batch();
  const bool alone = b.depth == 0;
  // Inside a batch the text joins the queue, and the GL position and colour are read at this call;
  // alone, it gets a fresh queue and use round and is drawn at once.
  if (alone) {
    b.vertices.clear(), b.runs.clear();
    next_text_use();
    set_text_atlas_flush(flush_queued);
  }
  add_text(b, font, text, std::round(raster[0]), std::round(raster[1]),
             {colour[0], colour[1], colour[2], colour[3]});
  if (alone) draw_queued(b);
}

} // namespace platform::wkit
