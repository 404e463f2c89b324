#pragma once
// Saves the frame a benchmark drew as a binary PPM when BRELVIN_BENCH_SHOT
// names a file (suffixed with the given tag), so that two builds' pictures
// can be compared pixel by pixel.

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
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
