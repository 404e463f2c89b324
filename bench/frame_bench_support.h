#pragma once
// Helpers of the frame benchmarks: the frame saved as a binary PPM when
// BRELVIN_BENCH_SHOT names a file (suffixed with the given tag), so that two
// builds' pictures can be compared pixel by pixel; the process's and the
// calling thread's CPU time.

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

inline void save_frame_shot(const char* tag, int width, int height) {
  const char* base = std::getenv("BRELVIN_BENCH_SHOT");
  if (!base || !*base) return;
  std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  const std::string path = std::string(base) + "-" + tag + ".ppm";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  std::fprintf(f, "P6\n%d %d\n255\n", width, height);
  for (int y = height - 1; y >= 0; --y)
    std::fwrite(&rgb[static_cast<std::size_t>(y) * width * 3], 1, static_cast<std::size_t>(width) * 3, f);
  std::fclose(f);
}



// CPU time of the whole process (the renderer's threads included), ms: on
// a busy machine a steadier measure of the work than the wall clock.
inline double process_cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return 1e3 * static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_nsec);
}

// CPU time of the calling thread alone, ms: the main thread's own work,
// which no faster renderer takes away.
inline double thread_cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return 1e3 * static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_nsec);
}
