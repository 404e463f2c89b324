#include "display/sidebar_layout.h"

#include "display/sidebar_values.h"
#include "state/display_globals.h"
#include "state/map_layout.h"

#include <algorithm>
#include <map>

sidebar_layout SideBarLayout;

namespace {
constexpr int pitch_margin = 2, first_line_gap = 3, chat_margin = 12;
}

bool layout_stale(const sidebar_layout& l) {
  return !l.laid_out || l.list_version != SideBarListVersion || l.base_size != TxtFontSize || l.width != RColWid;
}

int chat_font_size(int width, const text_measure& active_width) {
  const int first = kit_size((width - chat_margin) / 6);
  const int w = active_width(first);
  if (w + chat_margin <= 0) return first;
  return kit_size(static_cast<int>(static_cast<long long>(first) * width / (w + chat_margin)));
}

void lay_out_sidebar(sidebar_layout& l, const text_measure& bold_height, const text_measure& active_width) {
  std::map<int, int> pitch_at; // measured once per size
  auto pitch = [&](int size) {
    size = kit_size(size);
    auto [it, fresh] = pitch_at.try_emplace(size, 0);
    if (fresh) it->second = std::max(1, bold_height(size) + pitch_margin);
    return it->second;
  };
  l.dym2 = pitch(TxtFontSize - 2);
  l.dy = pitch(TxtFontSize);
  l.dyp2 = pitch(TxtFontSize + 2);
  l.dyp4 = pitch(TxtFontSize + 4);
  const int n = std::clamp(NbSideBarBlocks, 0, sidebar_slots);
  for (int i = 0; i < n; ++i) {
    l.dypos[static_cast<std::size_t>(i)] = pitch(SideBarFntSiz[i]);
    l.dybot[static_cast<std::size_t>(i)] =
        first_line_gap + (block_line_count(SideBarBlocks[i]) - 1) * l.dypos[static_cast<std::size_t>(i)];
  }
  l.WrnFntSiz = chat_font_size(RColWid, active_width);
  l.list_version = SideBarListVersion;
  l.base_size = TxtFontSize;
  l.width = RColWid;
  l.laid_out = true;
}
