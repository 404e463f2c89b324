/*
 * Keeps the paths of all landing zones for one checked moment packed end to end in one point
 * array. nstore and noffset index that array by zone. allocate sizes both index arrays to the zone
 * count and fills the point array with zeros. store_ppp places each zone right after the previous
 * one, so zones must be stored in increasing order at every moment. unload_ppp copies one zone's
 * points back out.
 */
#include "analysis/path_store.h"

#include "support/log.h"

#include <algorithm>
#include <new>

void path_store::allocate(int nb_lnd, int capacity) {
  // A negative zone count or capacity becomes zero, so assign never receives a huge size_t.
  const std::size_t n = static_cast<std::size_t>(std::max(nb_lnd, 0));
  nstore.assign(n, 0);
  noffset.assign(n, 0);
  pppstore.assign(static_cast<std::size_t>(std::max(capacity, 0)), {0.0f, 0.0f, 0.0f});
}

int straight_store_capacity(int nb_lnd) { return 4 * nb_lnd; }
// Integer division truncates: for example, ndegmax 200 and nb_lnd 10 give 500 points, and ndegmax
// 3 with nb_lnd 1 gives 0.
int curved_store_capacity(int ndegmax, int nb_lnd) { return ndegmax * nb_lnd / 4; }

bool store_ppp(int na, int nndd, const path_buffer& ppp, path_store& s) {
  if (na < 1 || na > static_cast<int>(s.nstore.size())) return false;
  const std::size_t k = static_cast<std::size_t>(na - 1);
  // The offset comes from zone na - 1's offset and count as they stand now, so storing zone 3
  // before zone 2 at the same moment would build on the previous moment's zone 2.
  s.noffset[k] = na == 1 ? 0 : s.noffset[k - 1] + s.nstore[k - 1];
  s.nstore[k] = 0;
  // Counts are held to 0..ldegmax, so a negative nndd stores nothing and fixes the zone's place.
  const int count = std::clamp(nndd, 0, ldegmax);
  const std::size_t end = static_cast<std::size_t>(s.noffset[k]) + static_cast<std::size_t>(count);
  if (end > s.pppstore.size()) {
    try {
      // Growth at least doubles the array: a size of 40 and an end of 45 grow it to 80. On failure
      // nstore[k] is already 0, so a later unload gives no points.
      s.pppstore.resize(std::max(end, 2 * s.pppstore.size()), {0.0f, 0.0f, 0.0f});
    } catch (const std::bad_alloc&) {
      log_message_f("{W}The path store cannot grow to " + std::to_string(end) + " points: path not stored");
      return false;
    }
  }
  for (int p = 1; p <= count; ++p)
    s.pppstore[static_cast<std::size_t>(s.noffset[k] + p - 1)] = {ppp(1, p), ppp(2, p), ppp(3, p)};
  s.nstore[k] = count;
  return true;
}

void unload_ppp(int na, int& nndd, path_buffer& ppp, const path_store& s) {
  if (na < 1 || na > static_cast<int>(s.nstore.size())) {
    nndd = 0;
    return;
  }
  const std::size_t k = static_cast<std::size_t>(na - 1);
  nndd = s.nstore[k];
  // With a count of 0 the loop does not run and ppp is left as it was.
  for (int p = 1; p <= nndd; ++p) {
    const auto& q = s.pppstore[static_cast<std::size_t>(s.noffset[k] + p - 1)];
    ppp(1, p) = q[0], ppp(2, p) = q[1], ppp(3, p) = q[2];
  }
}
