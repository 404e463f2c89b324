/*
 * Holds the landing-area table and the summary texts that the computing side hands over. store_apt
 * sets the table's count and fills at most one entry per call. store_c_msg replaces the summary
 * and the terrain path and prints both paths. reset_landing_display empties everything. copy_field
 * cuts each text into its fixed NUL-terminated field.
 */
#include "state/landing_display.h"
#include "support/log.h"

#include "state/map_layer_inputs.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

int nb_apt;
int mkr_num[marker_capacity];
char apt_nam[apt_display_capacity][apt_name_size];
float apt_pp[apt_display_capacity][3];
int apt_di[apt_display_capacity];
int apt_sel[apt_display_capacity];
int UseZA[5] = {1, 1, 1, 1, 1};
char summary[summary_size];
char TrnPath[trn_path_size];

namespace {

// Copies text up to its first NUL into a field of `size` bytes, cut to fit.
void copy_field(std::string_view text, char* field, std::size_t size) {
  // find returns npos when there is no NUL, so min caps the cut at size - 1; a 50-byte label in
  // the 40-byte name field keeps 39 bytes.
  text = text.substr(0, std::min(text.find('\0'), size - 1));
  std::memcpy(field, text.data(), text.size());
  field[text.size()] = '\0';
}

} // namespace

void store_apt(int nba, int na, std::string_view label, float x, float y, float z, int d, int s) {
  // A count beyond the table would send the drawers past its end.
  // A rebuilt table holds no markers.
  nb_apt = mkr_num[0] = std::clamp(nba, 0, apt_display_capacity);
  nb_mkr = 0;
  // An out-of-range na still updates the count above; only the entry write is skipped.
  if (na < 0 || na >= apt_display_capacity) return;
  const auto i = static_cast<std::size_t>(na);
  copy_field(label, apt_nam[i], apt_name_size);
  apt_pp[i][0] = x;
  apt_pp[i][1] = y;
  apt_pp[i][2] = z;
  apt_di[i] = d;
  apt_sel[i] = s;
}

void store_c_msg(std::string_view summary_text, std::string_view file_name,
                 std::string_view terrain_path) {
  copy_field(summary_text, summary, summary_size);
  copy_field(terrain_path, TrnPath, trn_path_size);
  // The file name is cut at its first NUL but not shortened further, since it is only printed.
  const std::string file(file_name.substr(0, file_name.find('\0')));
  std::printf("TRNPATH %s\n", escape_controls(TrnPath).c_str());
  std::printf("INFILE  %s\n", escape_controls(file).c_str());
}

void reset_landing_display() {
  nb_apt = 0;
  std::fill(std::begin(mkr_num), std::end(mkr_num), 0);
  std::memset(apt_nam, 0, sizeof apt_nam);
  std::memset(apt_pp, 0, sizeof apt_pp);
  std::fill(std::begin(apt_di), std::end(apt_di), 0);
  std::fill(std::begin(apt_sel), std::end(apt_sel), 0);
  // The class flags go back to 1, meaning every class is in use.
  std::fill(std::begin(UseZA), std::end(UseZA), 1);
  summary[0] = TrnPath[0] = '\0';
}
