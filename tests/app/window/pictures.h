#pragma once
// Screenshots read back for the window's tests: the pixels, and the measures that tell a picture
// with something in it from a blank window.

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace window_test {

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
};

inline Picture load(const std::filesystem::path& path) {
  Picture p;
  int channels = 0;
  unsigned char* data = stbi_load(path.string().c_str(), &p.width, &p.height, &channels, 3);
  if (data) {
    p.rgb.assign(data, data + static_cast<std::size_t>(p.width * p.height * 3));
    stbi_image_free(data);
  }
  return p;
}

// Spread of brightness over the picture: near 0 for a blank window.
inline double brightnessSpread(const Picture& p) {
  double sum = 0, squares = 0;
  std::size_t n = p.rgb.size() / 3;
  for (std::size_t i = 0; i < n; ++i) {
    double v = 0.3 * p.rgb[i * 3] + 0.59 * p.rgb[i * 3 + 1] + 0.11 * p.rgb[i * 3 + 2];
    sum += v;
    squares += v * v;
  }
  double mean = sum / static_cast<double>(n);
  return std::sqrt(std::max(0.0, squares / static_cast<double>(n) - mean * mean));
}

// Mean difference per channel between two pictures of the same size, 0..255.
inline double difference(const Picture& a, const Picture& b) {
  double total = 0;
  for (std::size_t i = 0; i < a.rgb.size(); ++i) total += std::abs(static_cast<int>(a.rgb[i]) - static_cast<int>(b.rgb[i]));
  return total / static_cast<double>(a.rgb.size());
}

// The share of the picture (0..1) whose pixels pass `is(r, g, b)`.
template <class F>
double share(const Picture& p, F is) {
  std::size_t n = p.rgb.size() / 3, hits = 0;
  for (std::size_t i = 0; i < n; ++i) hits += is(p.rgb[i * 3], p.rgb[i * 3 + 1], p.rgb[i * 3 + 2]) ? 1 : 0;
  return n ? static_cast<double>(hits) / static_cast<double>(n) : 0;
}

}  // namespace window_test
