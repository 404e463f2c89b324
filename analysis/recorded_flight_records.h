#pragma once
// What the recorded-flight readers share with the live map.

struct rd_ftr_2_t {
  int nwp = 0; // turnpoints of the task, the takeoff included (0..31)
  bool qdbg = false; // recorded-flight debug echo (-d, -D)
};
inline rd_ftr_2_t rd_ftr_2;
