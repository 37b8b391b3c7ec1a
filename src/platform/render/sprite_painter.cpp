/*
 * Turns shape functions into smooth-edged pixels. The distance functions measure how far a point
 * lies from an edge, so shapes combine by min and max. Painter::paint samples such a function at
 * each pixel centre, turns the distance into coverage and blends the colour into a float buffer,
 * which copyInto converts to bytes.
 */
#include "platform/render/sprite_painter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace render::sprite {
namespace {

constexpr float kPi = 3.14159265358979f;

}  // namespace

float dot(P a, P b) { return a.x * b.x + a.y * b.y; }
float len(P a) { return std::sqrt(dot(a, a)); }

float circle(P p, P c, float r) { return len(p - c) - r; }

// The half size includes the rounding: the box is shrunk by radius, measured, then grown back.
// With half 0.5 each way and radius 0.2, a point 0.5 right of the centre gives d.x 0.2 and
// distance 0.2 - 0.2 = 0, the edge.
float roundedBox(P p, P c, P half, float radius) {
  P d{std::abs(p.x - c.x) - half.x + radius, std::abs(p.y - c.y) - half.y + radius};
  P outside{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
  return len(outside) + std::min(std::max(d.x, d.y), 0.0f) - radius;
}

float segment(P p, P a, P b, float halfWidth) {
  P pa = p - a, ba = b - a;
  // The nearest place along the line, clamped to its ends, which rounds them. The ends must
  // differ, as this divides by their squared distance.
  float t = std::clamp(dot(pa, ba) / dot(ba, ba), 0.0f, 1.0f);
  return len(pa - ba * t) - halfWidth;
}

float polygon(P p, std::span<const P> v) {
  float d = dot(p - v[0], p - v[0]);
  float s = 1;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    P e = v[j] - v[i], w = p - v[i];
    P b = w - e * std::clamp(dot(w, e) / dot(e, e), 0.0f, 1.0f);
    d = std::min(d, dot(b, b));
    // A ray-crossing test: each edge that crosses p's height on one side of it flips the sign, so
    // an odd number of flips means inside.
    bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}
float polygon(P p, std::initializer_list<P> v) { return polygon(p, std::span<const P>(v.begin(), v.size())); }

float star(P p, float outer, float inner) {
  std::array<P, 10> v;
  for (int i = 0; i < 10; ++i) {
    float a = kPi / 2 + kPi * static_cast<float>(i) / 5;
    float r = i % 2 == 0 ? outer : inner;
    v[static_cast<std::size_t>(i)] = {std::cos(a) * r, std::sin(a) * r};
  }
  return polygon(p, std::span<const P>(v));
}

float unite(float a, float b) { return std::min(a, b); }
float cut(float a, float b) { return std::max(a, -b); }

Painter::Painter(int size) : size_(size), pixels_(static_cast<std::size_t>(size * size)) {}

void Painter::paint(const std::function<float(P)>& shape, const std::function<Rgba(P)>& colour) {
  float pixel = 2.0f / static_cast<float>(size_);
  for (int y = 0; y < size_; ++y)
    for (int x = 0; x < size_; ++x) {
      P p{(static_cast<float>(x) + 0.5f) * pixel - 1, 1 - (static_cast<float>(y) + 0.5f) * pixel};
      // An edge through the pixel centre covers 0.5; half a pixel further in covers 1, further out
      // 0.
      float coverage = std::clamp(0.5f - shape(p) / pixel, 0.0f, 1.0f);
      if (coverage <= 0) continue;
      Rgba src = colour(p);
      src.a *= coverage;
      Rgba& dst = pixels_[static_cast<std::size_t>(y * size_ + x)];
      float a = src.a + dst.a * (1 - src.a);
      // The channels below are weighted by alpha, then divided by the combined alpha to be
      // straight colour again, so it must not be zero.
      if (a <= 0) continue;
      dst.r = (src.r * src.a + dst.r * dst.a * (1 - src.a)) / a;
      dst.g = (src.g * src.a + dst.g * dst.a * (1 - src.a)) / a;
      dst.b = (src.b * src.a + dst.b * dst.a * (1 - src.a)) / a;
      dst.a = a;
    }
}

void Painter::paint(const std::function<float(P)>& shape, Rgba colour) {
  paint(shape, [colour](P) { return colour; });
}

void Painter::copyInto(std::vector<std::uint8_t>& atlas, int atlasWidth, int left, int top) const {
  auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  for (int y = 0; y < size_; ++y)
    for (int x = 0; x < size_; ++x) {
      const Rgba& px = pixels_[static_cast<std::size_t>(y * size_ + x)];
      std::size_t at = (static_cast<std::size_t>(top + y) * static_cast<std::size_t>(atlasWidth) + static_cast<std::size_t>(left + x)) * 4;
      atlas[at] = byte(px.r);
      atlas[at + 1] = byte(px.g);
      atlas[at + 2] = byte(px.b);
      atlas[at + 3] = byte(px.a);
    }
}

}  // namespace render::sprite
