/*
 * Measures the side bar's line pitches and chat-warning size through measuring functions and fits
 * texts to the column width. lay_out_sidebar stores the results in a sidebar_layout together with
 * the list version, base size and width they were made for. layout_stale compares those recorded
 * inputs with the current globals, so measuring runs again only after one of them changed.
 * fit_to_column shortens a text with an ellipsis, finding the longest kept prefix by binary
 * search.
 */
#include "display/sidebar_layout.h"

#include "display/sidebar_values.h"
#include "state/display_globals.h"
#include "state/map_layout.h"
#include "support/text.h"

#include <algorithm>
#include <map>

sidebar_layout SideBarLayout;

namespace {
constexpr int pitch_margin = 2, first_line_gap = 3, chat_margin = 12;

// The longest head of `head` (cut at a character, its trailing blanks
// dropped) that with an ellipsis and `tail` fits; empty when none does.
std::string shortened(std::string_view head, const std::string& tail, int max_width, const text_width& width_of) {
  // Trailing blanks of the cut are dropped, so the ellipsis follows a character.
  auto candidate = [&](std::size_t n) { return std::string(trim_right(head.substr(0, n))) + ellipsis + tail; };
  if (width_of(candidate(0)) > max_width) return {};
  // Binary search over the prefix length, relying on wider text for a longer prefix. An empty head
  // skips the loop.
  std::size_t lo = 0, hi = head.size(); // candidate(lo) fits; the whole head does not
  while (hi - lo > 1) {
    const std::size_t mid = lo + (hi - lo) / 2;
    if (width_of(candidate(mid)) <= max_width)
      lo = mid;
    else
      hi = mid;
  }
  return candidate(lo);
}
} // namespace

bool layout_stale(const sidebar_layout& l) {
  return !l.laid_out || l.list_version != SideBarListVersion || l.base_size != TxtFontSize || l.width != RColWid;
}

int chat_font_size(int width, const text_measure& active_width) {
  // The first guess gives each of the six letters of "ACTIVE" an equal share; it is then scaled by
  // the measure. For example, width 132 gives a first guess of kit_size(20). If "ACTIVE" measures
  // 150 at that size, the result is kit_size(20 * 132 / 162) = kit_size(16).
  const int first = kit_size((width - chat_margin) / 6);
  const int w = active_width(first);
  // This guards the division against a zero or negative width.
  if (w + chat_margin <= 0) return first;
  return kit_size(static_cast<int>(static_cast<long long>(first) * width / (w + chat_margin)));
}

void lay_out_sidebar(sidebar_layout& l, const text_measure& bold_height, const text_measure& active_width) {
  std::map<int, int> pitch_at; // measured once per size
  auto pitch = [&](int size) {
    size = kit_size(size);
    // Each size is measured once per layout, and a pitch is never below 1.
    auto [it, fresh] = pitch_at.try_emplace(size, 0);
    if (fresh) it->second = std::max(1, bold_height(size) + pitch_margin);
    return it->second;
  };
  l.dym2 = pitch(TxtFontSize - 2);
  l.dy = pitch(TxtFontSize);
  l.dyp2 = pitch(TxtFontSize + 2);
  l.dyp4 = pitch(TxtFontSize + 4);
  // The block count is held to the slot range. Slots past it keep their earlier values.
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

std::string fit_to_column(const std::string& text, int max_width, bool keep_limits, const text_width& width_of) {
  if (width_of(text) <= max_width) return text;
  const std::size_t colon = keep_limits ? text.rfind(':') : std::string::npos;
  // A colon at 0 leaves no name to shorten, so plain shortening applies.
  if (colon != std::string::npos && colon > 0) {
    const std::string limits = text.substr(colon);
    std::string fitted = shortened(std::string_view(text).substr(0, colon), limits, max_width, width_of);
    if (!fitted.empty()) return fitted;
    // When even an ellipsis plus the limits is too wide, the limits without their leading colon
    // are tried alone.
    if (width_of(limits.substr(1)) <= max_width) return limits.substr(1); // the limits alone
  }
  // Last resort: the whole text is shortened, and the result is empty when not even the ellipsis
  // fits.
  return shortened(text, "", max_width, width_of);
}
