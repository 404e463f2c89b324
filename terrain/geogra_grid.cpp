/*
 * Opens a terrain file by its kind and checks its header against the file's size before anything
 * is allocated, then reads the whole grid as 16-bit heights. open must succeed first, since
 * read_grid and trn_place use its header and the stream position it leaves just after the header.
 * Binary grids go in large blocks straight into the grid, while .asc text goes through a buffered
 * scanner one token at a time. A file that ends early still gives a grid: its whole records, or
 * the values parsed, are kept and the rest is 0.
 */
#include "terrain/geogra_grid.h"

#include "support/fortran_format.h"
#include "terrain/terrain_headers.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <new>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr std::size_t block_bytes = std::size_t(16) << 20; // one read of the grid

bool read_exact(std::FILE* f, unsigned char* buf, std::size_t n) { return std::fread(buf, 1, n, f) == n; }

// One text line without its line end; false at the end of the file.
bool read_line(std::FILE* f, std::string& line) {
  line.clear();
  int c;
  while ((c = std::getc(f)) != EOF && c != '\n') line.push_back(static_cast<char>(c));
  // A last line with no line end still counts; only an end of file with nothing read gives false.
  if (c == EOF && line.empty()) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

bool sizes_ok(long long ni, long long nj) {
  // The product is taken in long long, so two header ints near INT_MAX cannot overflow before the
  // cap is checked.
  return ni > 0 && nj > 0 && ni * nj <= max_grid_cells;
}

// Bytes of the file from the current position to its end; -1 when unknown.
long long bytes_left(std::FILE* f) {
  struct stat st;
  const long here = std::ftell(f);
  if (here < 0 || fstat(fileno(f), &st) != 0) return -1;
  return static_cast<long long>(st.st_size) - here;
}

// Whether the rest of the file can hold the grid the header claims: the
// header alone must not decide how much memory a load takes.
bool holds_grid(std::FILE* f, long long cells, long long min_bytes_per_cell, long long less = 0) {
  const long long left = bytes_left(f);
  // An unknown size (-1) fails the check, so a file whose size cannot be found is refused.
  return left >= 0 && left >= cells * min_bytes_per_cell - less;
}

// A .trn cell is a real size on the ground.
bool cell_size_ok(float c) { return std::isfinite(c) && c >= min_trn_cell && c <= max_trn_cell; }

// The grid text of a .asc file, in chunks: integers separated by blanks,
// tabs, commas and line ends.
class asc_scanner {
public:
  explicit asc_scanner(std::FILE* f) : f_(f), buf_(chunk + max_token) {}

  enum result { value, end, bad };

  result next(std::int16_t& v) {
    for (;;) {
      if (!ensure(max_token)) return end;
      while (pos_ < end_ && separator(buf_[pos_])) ++pos_;
      if (pos_ < end_) break;
    }
    // Separators may have used up the bytes ahead, so this refill puts the whole token and its
    // following separator in the buffer; ensure may move the data, so p and e are taken only after
    // it.
    ensure(max_token);
    const char* p = buf_.data() + pos_;
    const char* e = buf_.data() + end_;
    bool neg = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    const char* digits = p;
    long long n = 0;
    while (p < e && *p >= '0' && *p <= '9' && p - digits < 7) n = n * 10 + (*p++ - '0');
    // A lone sign or a token like 12a is bad; a number that ends at the end of the file is
    // accepted.
    if (p == digits || (p < e && !separator(*p))) return bad;
    n = neg ? -n : n;
    // Example: 40000 fits in 7 digits but exceeds INT16_MAX, so it is bad; -32768 is accepted.
    if (n < INT16_MIN || n > INT16_MAX) return bad;
    v = static_cast<std::int16_t>(n);
    // pos_ stays on the separator after the number, so a skip_line after a row's last value
    // consumes that line's own end.
    pos_ = static_cast<std::size_t>(p - buf_.data());
    return value;
  }

  // Past the end of the current line.
  void skip_line() {
    for (;;) {
      if (!ensure(1)) return;
      // With no line end in the buffer, all of it is dropped and the next chunk is searched; the
      // end of the file ends the skip.
      const void* nl = std::memchr(buf_.data() + pos_, '\n', end_ - pos_);
      if (nl) {
        pos_ = static_cast<std::size_t>(static_cast<const char*>(nl) - buf_.data()) + 1;
        return;
      }
      pos_ = end_;
    }
  }

private:
  static constexpr std::size_t chunk = std::size_t(1) << 20;
  static constexpr std::size_t max_token = 64;

  static bool separator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n'; }

  // At least n bytes ahead, unless the file ends; false when none is left.
  bool ensure(std::size_t n) {
    if (end_ - pos_ >= n || eof_) return pos_ < end_;
    std::memmove(buf_.data(), buf_.data() + pos_, end_ - pos_);
    end_ -= pos_;
    pos_ = 0;
    std::size_t got = std::fread(buf_.data() + end_, 1, buf_.size() - end_, f_);
    end_ += got;
    // A short read ends the data only when the stream reports end or error, so a read error ends
    // the scan like the end of the file.
    if (got == 0 || end_ < buf_.size()) eof_ = std::feof(f_) || std::ferror(f_);
    return pos_ < end_;
  }

  std::FILE* f_;
  std::vector<char> buf_;
  std::size_t pos_ = 0, end_ = 0;
  bool eof_ = false;
};

} // namespace

terrain_kind terrain_kind_of(std::string_view name) {
  // The order of this list decides, not the position in the name: a.dem.trn is a trn because .trn
  // is tested first. A mixed case such as .Trn gives none.
  for (auto [text, kind] : {std::pair{".trn", terrain_kind::trn}, {".TRN", terrain_kind::trn},
                            {".dem", terrain_kind::dem}, {".DEM", terrain_kind::dem},
                            {".asc", terrain_kind::asc}, {".ASC", terrain_kind::asc}})
    if (name.find(text) != std::string_view::npos) return kind;
  return terrain_kind::none;
}

terrain_file::~terrain_file() { close(); }

void terrain_file::close() {
  if (f_) std::fclose(f_);
  f_ = nullptr;
}

int terrain_file::open(const std::string& path, terrain_kind kind) {
  close();
  kind_ = kind;
  hdr_ = grid_header{};
  // none fails without opening anything; the header has been reset first, so no earlier header
  // remains.
  if (kind == terrain_kind::none) return grid_bad_header;
  f_ = std::fopen(path.c_str(), "rb");
  if (!f_) return grid_open_failed;
  switch (kind) {
  case terrain_kind::trn: return read_trn_header();
  case terrain_kind::dem: return read_dem_header();
  default: return read_asc_header();
  }
}

int terrain_file::read_trn_header() {
  unsigned char h[trn_header_bytes];
  if (!read_exact(f_, h, sizeof h)) return grid_bad_header;
  hdr_.ni = le_int32(h + 0);
  hdr_.nj = le_int32(h + 4);
  hdr_.ori = le_real32(h + 8);
  // A negative cell size in the file is kept as its magnitude.
  hdr_.rew = std::fabs(le_real32(h + 12));
  hdr_.rns = std::fabs(le_real32(h + 16));
  hdr_.orig_e = le_real32(h + 20);
  hdr_.orig_n = le_real32(h + 24);
  hdr_.zone = static_cast<std::int8_t>(h[28]);
  hdr_.hemisphere = static_cast<char>(h[32]);
  if (!sizes_ok(hdr_.ni, hdr_.nj) || !cell_size_ok(hdr_.rew) || !cell_size_ok(hdr_.rns)) return grid_bad_header;
  return holds_grid(f_, static_cast<long long>(hdr_.ni) * hdr_.nj, 2) ? grid_ok : grid_short_file;
}

int terrain_file::read_dem_header() {
  unsigned char h[dem_header_bytes];
  if (!read_exact(f_, h, sizeof h)) return grid_bad_header;
  hdr_.lonmin = static_cast<float>(le_real64(h + 0));
  hdr_.lonmax = static_cast<float>(le_real64(h + 8));
  hdr_.latmax = static_cast<float>(le_real64(h + 16));
  hdr_.latmin = static_cast<float>(le_real64(h + 24));
  hdr_.dlatlon = static_cast<float>(le_real64(h + 32));
  // The row count (nj) is stored before the column count (ni).
  hdr_.nj = le_int32(h + 40);
  hdr_.ni = le_int32(h + 44);
  bool cell_ok = std::isfinite(hdr_.dlatlon) && hdr_.dlatlon > 0.0f;
  if (!cell_ok || !std::isfinite(hdr_.lonmin) || !std::isfinite(hdr_.latmin) || !sizes_ok(hdr_.ni, hdr_.nj))
    return grid_bad_header;
  return holds_grid(f_, static_cast<long long>(hdr_.ni) * hdr_.nj, 2) ? grid_ok : grid_short_file;
}

int terrain_file::read_asc_header() {
  int values = 0;
  std::string line;
  // Exactly asc_header_lines lines are taken as the header. Other keys are passed over, and keys
  // match only in lower case at the start of the line.
  for (int n = 1; n <= asc_header_lines; ++n) {
    if (!read_line(f_, line)) return grid_bad_header;
    std::string_view l = line;
    io_status st;
    if (l.starts_with("ncols")) st = read_free(l.substr(5), hdr_.ni);
    else if (l.starts_with("nrows")) st = read_free(l.substr(5), hdr_.nj);
    else if (l.starts_with("xllcorner")) st = read_free(l.substr(9), hdr_.lonmin);
    else if (l.starts_with("yllcorner")) st = read_free(l.substr(9), hdr_.latmin);
    else if (l.starts_with("cellsize")) st = read_free(l.substr(8), hdr_.dlatlon);
    else continue;
    // Each key read without error counts; five are required below.
    if (st == io_ok) ++values;
  }
  // Example: ncols 1200, cellsize 0.00083333 and xllcorner 5 give a lonmax of about 6.
  hdr_.lonmax = hdr_.dlatlon * static_cast<float>(hdr_.ni) + hdr_.lonmin;
  hdr_.latmax = hdr_.dlatlon * static_cast<float>(hdr_.nj) + hdr_.latmin;
  bool cell_ok = std::isfinite(hdr_.dlatlon) && hdr_.dlatlon > 0.0f;
  if (values != 5 || !cell_ok || !sizes_ok(hdr_.ni, hdr_.nj)) return grid_bad_header;
  // Each height takes a digit and a separator, the last one no separator.
  return holds_grid(f_, static_cast<long long>(hdr_.ni) * hdr_.nj, 2, 1) ? grid_ok : grid_short_file;
}

int terrain_file::read_grid(terrain_grid& g) {
  g.kind = kind_;
  g.ni = hdr_.ni;
  g.nj = hdr_.nj;
  // With nothrow, a failed allocation becomes grid_no_memory rather than an exception.
  g.h.reset(new (std::nothrow) std::int16_t[g.cells()]);
  if (!g.h) return grid_no_memory;
  // A .trn record is a column of nj heights, and there are ni of them; a .dem record is a row of
  // ni heights, and there are nj of them.
  std::size_t filled = kind_ == terrain_kind::trn   ? read_binary(g, static_cast<std::size_t>(g.nj), g.ni)
                       : kind_ == terrain_kind::dem ? read_binary(g, static_cast<std::size_t>(g.ni), g.nj)
                                                    : read_asc(g);
  std::fill(g.h.get() + filled, g.h.get() + g.cells(), std::int16_t{0});
  g.cells_read = filled;
  return grid_ok;
}

trn_grid_place terrain_file::trn_place() const {
  trn_grid_place p;
  p.fd = f_ ? fileno(f_) : -1;
  p.offset = trn_header_bytes;
  p.ni = hdr_.ni;
  p.nj = hdr_.nj;
  struct stat st;
  if (p.fd >= 0 && fstat(p.fd, &st) == 0 && p.nj > 0) {
    const long long bytes = static_cast<long long>(st.st_size) - p.offset;
    // Example: nj = 1000 and 5,000,500 bytes after the header give 2500 whole columns; the partial
    // column is dropped, and the result never exceeds ni.
    p.whole_columns = std::clamp<long long>(bytes / (2LL * p.nj), 0, p.ni);
  }
  return p;
}

// Whole records of record_cells heights; the cells filled.
std::size_t terrain_file::read_binary(terrain_grid& g, std::size_t record_cells, std::size_t records) {
  auto* bytes = reinterpret_cast<unsigned char*>(g.h.get());
  const std::size_t want = record_cells * records * sizeof(std::int16_t);
  std::size_t got = 0;
  while (got < want) {
    std::size_t n = std::fread(bytes + got, 1, std::min(block_bytes, want - got), f_);
    got += n;
    // A zero read, at the end of the file or on an error, ends the loop, and the short count is
    // kept.
    if (n == 0) break;
  }
  // The count is rounded down to whole records: with records of 1000 cells, 5001 bytes keep 2
  // records, or 2000 cells, and read_grid zeroes the rest.
  const std::size_t filled = got / (record_cells * sizeof(std::int16_t)) * record_cells;
  if constexpr (std::endian::native == std::endian::big) {
    std::int16_t* h = g.h.get();
    for (std::size_t k = 0; k < filled; ++k) {
      auto u = static_cast<std::uint16_t>(h[k]);
      h[k] = static_cast<std::int16_t>(static_cast<std::uint16_t>(u << 8 | u >> 8));
    }
  }
  return filled;
}

// Rows of free-format integers, each row one read: a row may span lines,
// and what its last line holds beyond the row is skipped.
std::size_t terrain_file::read_asc(terrain_grid& g) {
  asc_scanner scan(f_);
  std::int16_t* h = g.h.get();
  const std::size_t ni = static_cast<std::size_t>(g.ni);
  for (std::size_t row = 0; row < static_cast<std::size_t>(g.nj); ++row) {
    std::int16_t* r = h + row * ni;
    for (std::size_t k = 0; k < ni; ++k) {
      if (scan.next(r[k]) != asc_scanner::value) {
        // This zeroes the rest of the failing row; read_grid zeroes the rows after it.
        std::fill(r + k, r + ni, std::int16_t{0});
        // This is the count of values parsed: with ni = 100, row 2 failing at k = 5 returns 205.
        return row * ni + k;
      }
    }
    // Values past ni on the row's last line are dropped, so the next row starts on a new line.
    scan.skip_line();
  }
  return g.cells();
}
