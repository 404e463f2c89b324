#include "display/kept_picture.h"

#include "platform/wkit/window.h"

#include <GL/gl.h>

void kept_picture::draw(bool changed, const std::function<void()>& record) {
  const unsigned serial = platform::wkit::gl_context_serial();
  if (serial != serial_) list_ = 0, valid_ = false; // the old context took its lists along
  if (list_ == 0) {
    list_ = glGenLists(1);
    serial_ = serial;
    if (list_ == 0) { // no room for a list: draw directly
      record();
      return;
    }
  }
  if (changed || !valid_) {
    glNewList(list_, GL_COMPILE);
    record();
    glEndList();
    valid_ = true;
    ++recordings_;
  }
  glCallList(list_);
}
