#pragma once
// Which keys are down now, by virtual-key code. The real source is filled
// by the window or the global key listener; tests install their own.
// Sources answer for the sided modifier keys (160..165); the generic Shift,
// Control and Alt codes (16, 17, 18) are answered from either side.

#include <array>

namespace platform::keys {

class KeyStateSource {
public:
  virtual ~KeyStateSource() = default;
  virtual bool is_down(int vk) const = 0; // vk 0..255
};

// A state kept from key events (or set directly by a test).
class KeyStateTable final : public KeyStateSource {
public:
  void set(int vk, bool down); // codes outside 0..255 are ignored
  void clear();
  bool is_down(int vk) const override;

private:
  std::array<bool, 256> down_{};
};

// Installs the source that key_is_down asks; nullptr means no key is down.
// The source must outlive its installation.
void set_key_state_source(const KeyStateSource* source);

// Whether the key with this virtual-key code is down now.
bool key_is_down(int vk);

inline constexpr int vk_shift = 16, vk_control = 17, vk_menu = 18;
inline constexpr int vk_lwin = 91;
inline constexpr int vk_lshift = 160, vk_rshift = 161, vk_lcontrol = 162, vk_rcontrol = 163,
                     vk_lmenu = 164, vk_rmenu = 165;

} // namespace platform::keys
