#pragma once
// The toolbar's buttons as the settings list them: the computing side fills
// the table while it reads the settings (settings/define_commands.h), the
// display side draws and runs it (display/toolbar.h). NbBut, the count in
// use, lives with the layout (state/map_layout.h). Main thread only.

#include <array>
#include <cstdint>

inline constexpr int toolbar_capacity = 50;   // buttons; a longer list keeps its first 50
inline constexpr int toolbar_label_size = 10; // a label line holds 9 characters and its NUL

// One button: its command code (0 for an item that names no command, which
// gives an inert button) and its two label lines, NUL-terminated; the second
// is empty on a one-line button.
struct Tlb_But {
  int32_t cmd = 0;
  char str1[toolbar_label_size] = {};
  char str2[toolbar_label_size] = {};
};

// Command codes of the toolbar's vocabulary.
inline constexpr int tb_exit = 1001, tb_z_in = 1002, tb_z_out = 1003, tb_views = 1004, tb_maps = 1005,
                     tb_shnxtp = 1006, tb_gtnxtp = 1007, tb_shorch = 1008, tb_shorgr = 1009,
                     tb_shokey = 1010, tb_shofpl = 1011, tb_shoprf = 1012, tb_rstkbd = 1013,
                     tb_cndmap = 1014, tb_shotsk = 1015, tb_setup = 1016, tb_shoas = 1017,
                     tb_detas = 1018, tb_thrcnt = 1019, tb_rsttsk = 1020, tb_toggte = 1021,
                     tb_pfdg_p = 1022, tb_pfdg_m = 1023, tb_shprtp = 1024;

namespace toolbar_mod {
extern std::array<Tlb_But, toolbar_capacity> buttons; // entries 0..NbBut-1 in use
}

// Empties the table and sets NbBut to 0 (tests).
void reset_toolbar_table();
