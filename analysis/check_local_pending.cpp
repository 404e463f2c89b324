// TEMPORARY stand-in; see check_local_pending.h.
#include "analysis/check_local_pending.h"

// Checks nothing: sets both display row counts to 0 and always answers 1.
int check_local(int, int& ntrj_c, std::span<float>, int& ndeg_c, std::span<float>, float&, float&, float&, float&) {
  ntrj_c = 0;
  ndeg_c = 0;
  return 1;
}
