#pragma once
// Value texts the simulator's file readers need, kept here until the shared
// value-text unit provides them.

#include "support/fortran_format.h"
#include "support/text.h"

#include <string>
#include <string_view>

namespace sim_text {

// A length with an optional unit nm, ml, ft or m, in metres. Status 0 when a
// number was read.
inline int convert_length(std::string_view bb, float& xxx) {
  std::string f(bb.substr(0, 80));
  const std::size_t inm = f.find("nm"), iml = f.find("ml"), ift = f.find("ft"), im = f.find('m');
  const std::size_t cut = inm != std::string::npos   ? inm
                          : iml != std::string::npos ? iml
                          : ift != std::string::npos ? ift
                                                     : im;
  if (cut != std::string::npos) f.resize(cut);
  float v = 0.0f;
  const int st = read_free(f, v);
  if (st != io_ok) return st;
  if (ift != std::string::npos) v *= 0.3048f;
  else if (inm != std::string::npos) v *= 1852.0f;
  else if (iml != std::string::npos) v *= 1609.344f;
  xxx = v;
  return 0;
}

// A real in a fixed-point form (Fw.d), left-adjusted and trimmed.
inline std::string f2b(float v, int w, int d) { return std::string(trim_left(write_f(v, w, d))); }

} // namespace sim_text
