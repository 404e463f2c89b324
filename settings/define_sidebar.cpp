/*
 * Builds the side-bar slots from the comma list. Each item is cut, checked against the flap
 * setting and the slot limit, split into a block name and bracket options, and written into a
 * freshly reset slot with its code, font size and colours. The colour schemes carry two counters
 * across items: alternation for scheme 1's grey bands and hue for scheme 2's. Blank bands advance
 * neither. The slot count and SideBarListVersion are set only after every slot is written.
 */
#include "settings/define_sidebar.h"

#include "navigation/task_progress_records.h"
#include "settings/settings_records.h"
#include "state/shared_mod.h"
#include "support/colours.h"
#include "support/log.h"
#include "support/text.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr std::size_t item_length = 64;  // an item is cut to this
constexpr std::size_t pair_length = 16;  // a key or value of a bracket pair
constexpr std::string_view font_steps = "SMLX";
// Index 0 means no step; S, M, L and X are steps 1..4. With base 12, F=L gives 14 and F=S gives
// 10.
constexpr int font_step_points[] = {0, -2, 0, 2, 4}; // by step index; 0 none
constexpr int nxtp_extra_points = 4;                 // the target block stands out
constexpr float scheme_1_grey = 0.8f;
constexpr int scheme_2_value = 77, scheme_2_chroma = 20, scheme_2_hue_step = 126;

struct item_options {
  bool has_background = false, has_text = false;
  int background = 0, text = 0; // 0xRRGGBB
  int step = 0;                 // index into font_step_points
};

// Leading blanks are dropped before the cut to 16, so they do not use up the length; trailing
// blanks left by the cut are dropped too.
std::string cut16(std::string_view s) { return std::string(trim_right(trim_left(s).substr(0, pair_length))); }

// The pairs between the brackets, in order; a later key overrides.
void read_pairs(std::string_view inner, item_options& o) {
  // Unknown keys are ignored. An F whose value is empty or does not start with one of S, M, L or X
  // sets the step back to 0, and a lowercase letter counts as no match.
  while (!inner.empty()) {
    const std::size_t semi = inner.find(';');
    const std::string_view pair = inner.substr(0, semi);
    inner = semi == std::string_view::npos ? std::string_view{} : inner.substr(semi + 1);
    if (trim_right(pair).empty()) continue;
    std::string key, val;
    extract_key_val(pair, key, val);
    key = cut16(key);
    val = cut16(val);
    if (key == "B") {
      o.background = txt2rgb(val);
      o.has_background = true;
    } else if (key == "T") {
      o.text = txt2rgb(val);
      o.has_text = true;
    } else if (key == "F") {
      const std::size_t k = val.empty() ? std::string::npos : font_steps.find(val[0]);
      o.step = k == std::string::npos ? 0 : static_cast<int>(k) + 1;
    }
  }
}

// Splits an item into its name and options: the bracket form only when a "["
// after the name's first character comes before a "]" that ends the item.
std::string split_item(const std::string& item, item_options& o) {
  const std::size_t p = item.find('['), q = item.find(']');
  const std::string_view trimmed = trim_right(item);
  // trimmed.back() needs a non-blank item, and define_sidebar skips blank items before calling.
  // "ALT[B=FF0000;F=L]" gives the name "ALT" and the pairs "B=FF0000;F=L". "ALT]x[" and "[X]" stay
  // whole names, which then match no block.
  if (p == std::string::npos || q == std::string::npos || p == 0 || p >= q || trimmed.back() != ']') return item;
  read_pairs(std::string_view(item).substr(p + 1, q - p - 1), o);
  return item.substr(0, p);
}

void set3(float (&c)[3], float r, float g, float b) {
  c[0] = r;
  c[1] = g;
  c[2] = b;
}

void reset_slot(int n, int base_size) {
  SideBarBlocks[n] = sb_none;
  set3(SideBarTxtCol[n], sidebar_text_colour[0], sidebar_text_colour[1], sidebar_text_colour[2]);
  set3(SideBarBgdCol[n], 1.0f, 1.0f, 1.0f);
  SideBarFntSiz[n] = base_size;
}

void scheme_2_colour(int hue, float (&c)[3]) {
  int h = hue, v = scheme_2_value, ch = scheme_2_chroma, r = 0, g = 0, b = 0;
  tsthvc(h, v, ch, true);
  hvcrgb(h, v, ch, r, g, b);
  set3(c, static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f);
}

} // namespace

// A linear scan of sidebarnames: "NXTP" at index 12 gives 7010 + 120 = 7130, which is sb_nxtp.
// Leading blanks are not trimmed here; define_sidebar has already removed them.
int sidebar_block_code(std::string_view name) {
  const std::string_view n = trim_right(name);
  for (int i = 0; i < sidebar_block_kinds; ++i)
    if (n == sidebarnames[static_cast<std::size_t>(i)]) return sidebar_code(i);
  return sb_none;
}

void define_sidebar() {
  const int scheme = quenth00.sidebarcol;
  const int base = std::clamp(quenth00.txtfontsize, sidebar_min_font, sidebar_max_font);
  std::printf("define_sidebar %d %d %d\n", quenth00.sidebarcol, int(quenth00.qsidebarleft), quenth00.txtfontsize);
  std::printf("Side_Bar %s\n", escape_controls(quenth01.sidebar_list).c_str());

  std::string list = quenth01.sidebar_list;
  int n = 0, alternation = 0, hue = 0, dropped = 0;
  for (;;) {
    std::string item;
    extract_comma(list, item);
    item = std::string(trim_left(item).substr(0, item_length));
    if (trim_right(item).empty()) break;
    // The prefix test drops any item that starts with FLAP. It comes before the slot limit, so
    // dropped flap items are not counted in dropped.
    if (item.starts_with("FLAP") && !my_task.qflap) continue;
    // Past the last slot the loop keeps reading only to count the extra items for the single log
    // line.
    if (n == sidebar_slots) {
      ++dropped;
      continue;
    }
    std::printf("item %d %s\n", n, escape_controls(item).c_str());

    item_options o;
    const std::string name = split_item(item, o);
    reset_slot(n, base);
    const int code = sidebar_block_code(name);
    SideBarBlocks[n] = code;
    // An explicit F step wins over the NXTP enlargement: with base 12 a plain NXTP gets 16, while
    // NXTP with F=S gets 10.
    if (o.step > 0)
      SideBarFntSiz[n] = std::clamp(base + font_step_points[o.step], sidebar_min_font, sidebar_max_font);
    else if (code == sb_nxtp)
      SideBarFntSiz[n] = std::clamp(base + nxtp_extra_points, sidebar_min_font, sidebar_max_font);

    // Blank bands stay white and advance neither counter, so colours alternate over visible blocks
    // only. For ALT, BLNK, SPD in scheme 1, ALT stays white and SPD is grey.
    const bool blank = code == sb_blnk;
    switch (scheme) {
    case 1:
      if (!blank && alternation % 2 == 1) set3(SideBarBgdCol[n], scheme_1_grey, scheme_1_grey, scheme_1_grey);
      break;
    case 2:
      if (!blank) {
        scheme_2_colour(hue, SideBarBgdCol[n]);
        hue = (hue + scheme_2_hue_step) % 360;
      }
      break;
    case 3:
      // Bracket colours take effect only in scheme 3; the other schemes parse them and ignore
      // them.
      if (o.has_background) ConvertColor(SideBarBgdCol[n], o.background);
      if (o.has_text) ConvertColor(SideBarTxtCol[n], o.text);
      break;
    default: // 0, and values outside the schemes: white
      break;
    }
    if (!blank) ++alternation;
    std::printf("slot %d code %d size %d text %g %g %g back %g %g %g\n", n, SideBarBlocks[n], SideBarFntSiz[n],
                SideBarTxtCol[n][0], SideBarTxtCol[n][1], SideBarTxtCol[n][2], SideBarBgdCol[n][0],
                SideBarBgdCol[n][1], SideBarBgdCol[n][2]);
    ++n;
  }
  if (dropped > 0)
    log_message_f("Side_Bar: " + std::to_string(dropped) + " item(s) beyond " + std::to_string(sidebar_slots) +
                  " ignored");
  NbSideBarBlocks = n;
  ++SideBarListVersion;
  std::printf("NbSideBarBlocks %d\n", n);
}
