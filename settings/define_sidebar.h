#pragma once
// The side bar's vocabulary and its list: the 33 block names with their
// codes, and define_sidebar, which turns the "Side_Bar" list into the
// side-bar arrays of the shared variables (state/shared_mod.h). No drawing
// here, so the settings program links it too.

#include <array>
#include <string_view>

inline constexpr int sidebar_block_kinds = 33;

// Block names in code order: the name at index i has code 7010 + 10 i.
inline constexpr std::array<std::string_view, sidebar_block_kinds> sidebarnames = {
    "WCLK", "CNDT", "TSKT", "ALT",  "SPD",  "HDG",  "CLMB", "WB",  "MC",   "PRFD", "GRMC",
    "MAP",  "NXTP", "TPTI", "TPHD", "FMIA", "DIST", "PRGB", "AVSP", "WND", "THRM", "ZLIM",
    "BLNK", "FLAP", "TAS",  "IAS",  "VGND", "AMSL", "AGL",  "GND",  "GR",  "WXZ",  "DDHF"};

constexpr int sidebar_code(int index) { return 7010 + 10 * index; }

// Block codes.
inline constexpr int sb_none = 0; // a name that matches no block: an empty band
inline constexpr int sb_wclk = 7010, sb_cndt = 7020, sb_tskt = 7030, sb_alt = 7040, sb_spd = 7050,
                     sb_hdg = 7060, sb_clmb = 7070, sb_wb = 7080, sb_mc = 7090, sb_prfd = 7100,
                     sb_grmc = 7110, sb_map = 7120, sb_nxtp = 7130, sb_tpti = 7140, sb_tphd = 7150,
                     sb_fmia = 7160, sb_dist = 7170, sb_prgb = 7180, sb_avsp = 7190, sb_wnd = 7200,
                     sb_thrm = 7210, sb_zlim = 7220, sb_blnk = 7230, sb_flap = 7240, sb_tas = 7250,
                     sb_ias = 7260, sb_vgnd = 7270, sb_amsl = 7280, sb_agl = 7290, sb_gnd = 7300,
                     sb_gr = 7310, sb_wxz = 7320, sb_ddhf = 7330;

// Text colour of a slot unless the list gives one.
inline constexpr float sidebar_text_colour[3] = {0.0f, 0.25f, 0.5f};

// Font sizes reach the window kit within these.
inline constexpr int sidebar_min_font = 1, sidebar_max_font = 1000;

// The code of a block name (trailing blanks ignored, case counts), or
// sb_none.
int sidebar_block_code(std::string_view name);

// Fills the side-bar arrays from quenth01.sidebar_list, quenth00.sidebarcol
// (colour scheme 0..3; another value gives white bands), quenth00.txtfontsize
// and my_task.qflap (FLAP items are dropped without flaps). Items are
// "NAME" or "NAME[key=value;...]" with the keys B (background) and T (text
// colour), used by scheme 3, and F (font step S, M, L or X). The first 64
// slots are kept; further items are dropped with one log line. Every slot is
// written whole, so nothing of an earlier list remains. Traces to standard
// output; raises SideBarListVersion.
void define_sidebar();
