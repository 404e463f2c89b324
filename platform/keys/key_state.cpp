#include "platform/keys/key_state.h"

#include <atomic>

namespace platform::keys {
namespace {

std::atomic<const KeyStateSource*> g_source{nullptr};

bool source_says(const KeyStateSource* s, int vk) { return vk >= 0 && vk <= 255 && s->is_down(vk); }

} // namespace

void KeyStateTable::set(int vk, bool down) {
  if (vk >= 0 && vk <= 255) down_[vk] = down;
}

void KeyStateTable::clear() { down_.fill(false); }

bool KeyStateTable::is_down(int vk) const { return vk >= 0 && vk <= 255 && down_[vk]; }

void set_key_state_source(const KeyStateSource* source) { g_source.store(source); }

bool key_is_down(int vk) {
  const KeyStateSource* s = g_source.load();
  if (s == nullptr) return false;
  switch (vk) {
  case vk_shift:
    return source_says(s, vk) || source_says(s, vk_lshift) || source_says(s, vk_rshift);
  case vk_control:
    return source_says(s, vk) || source_says(s, vk_lcontrol) || source_says(s, vk_rcontrol);
  case vk_menu:
    return source_says(s, vk) || source_says(s, vk_lmenu) || source_says(s, vk_rmenu);
  default:
    return source_says(s, vk);
  }
}

} // namespace platform::keys
