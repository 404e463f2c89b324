#pragma once
// A layer's picture kept on the graphics side: a display list recorded in
// the coordinates the layer plans in (map metres) and replayed every frame
// under the current projection, so a pan or a zoom only changes the
// projection. The layer records it again when what it shows changes (a
// load, the selection, a state); a list dies with its GL context, and a
// new context records it afresh.

#include <functional>

class kept_picture {
public:
  kept_picture() = default;
  kept_picture(const kept_picture&) = delete;
  kept_picture& operator=(const kept_picture&) = delete;

  // Replays the picture, first recording what `record` draws when `changed`
  // or when the current context holds no recording. Needs a current context.
  void draw(bool changed, const std::function<void()>& record);
  // The next draw records.
  void forget() { valid_ = false; }
  // Recordings made so far.
  unsigned recordings() const { return recordings_; }

private:
  unsigned list_ = 0;
  unsigned serial_ = 0; // the context the list belongs to
  bool valid_ = false;
  unsigned recordings_ = 0;
};
