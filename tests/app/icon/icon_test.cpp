// The game's icon as the page and the desktop get it: painted at any size from its shapes, the
// maskable one with its figure inside a launcher's safe circle, the SVG with every shape.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/icon/icon_art.h"

namespace {

struct Rgb {
  int r, g, b;
};
constexpr Rgb kSky{0x4a, 0xa3, 0xdf};
constexpr Rgb kGround{0x5c, 0xb8, 0x5c};

Rgb pixel(const std::vector<std::uint8_t>& rgba, int size, int x, int y) {
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4;
  return {rgba[at], rgba[at + 1], rgba[at + 2]};
}

bool same(Rgb a, Rgb b) { return std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.b - b.b) <= 1; }

// Sky, ground, or the smoothed line between them.
bool background(Rgb c) {
  const float t = static_cast<float>(kSky.b - c.b) / static_cast<float>(kSky.b - kGround.b);
  if (t < -0.01f || t > 1.01f) return false;
  auto mix = [t](int a, int b) { return static_cast<float>(a) + t * static_cast<float>(b - a); };
  return std::abs(mix(kSky.r, kGround.r) - static_cast<float>(c.r)) <= 2 &&
         std::abs(mix(kSky.g, kGround.g) - static_cast<float>(c.g)) <= 2;
}

// How far from the centre the figure (whatever is not the background) reaches, in the safe
// circle's radii.
float figureReach(icon::Purpose purpose, int size) {
  const std::vector<std::uint8_t> rgba = icon::paint(icon::iconShapes(purpose), size);
  const float safe = icon::kMaskableSafeRadius / icon::kSide * static_cast<float>(size);
  float reach = 0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      if (background(pixel(rgba, size, x, y))) continue;
      const float dx = static_cast<float>(x) + 0.5f - static_cast<float>(size) / 2;
      const float dy = static_cast<float>(y) + 0.5f - static_cast<float>(size) / 2;
      reach = std::max(reach, std::hypot(dx, dy) / safe);
    }
  return reach;
}

TEST(Icon, TheMaskableIconKeepsItsFigureInsideTheSafeCircleAndAsLargeAsItAllows) {
  const float maskable = figureReach(icon::Purpose::Maskable, 192);
  EXPECT_LE(maskable, 1.0f);
  EXPECT_GT(maskable, 0.9f);
  // The full-square icon's ball and base reach past it: a mask would cut them.
  EXPECT_GT(figureReach(icon::Purpose::Any, 192), 1.1f);
}

TEST(Icon, EverySizeIsOpaqueWithSkyAboveAndGroundBelowToTheEdges) {
  for (icon::Purpose purpose : {icon::Purpose::Any, icon::Purpose::Maskable})
    for (int size : {1, 48, 180, 192}) {
      SCOPED_TRACE(size);
      const std::vector<std::uint8_t> rgba = icon::paint(icon::iconShapes(purpose), size);
      ASSERT_EQ(rgba.size(), static_cast<std::size_t>(size * size * 4));
      for (std::size_t i = 3; i < rgba.size(); i += 4) ASSERT_EQ(rgba[i], 255) << "a launcher shows through at " << i / 4;
      if (size < 48) continue;
      for (int x : {0, size / 2, size - 1}) {
        EXPECT_TRUE(same(pixel(rgba, size, x, 0), kSky));
        EXPECT_TRUE(same(pixel(rgba, size, x, size - 1), kGround));
      }
    }
}

TEST(Icon, TheSvgHasOneElementPerShapeInTheIconsUnits) {
  const std::vector<icon::Shape> shapes = icon::iconShapes(icon::Purpose::Any);
  const std::string svg = icon::toSvg(shapes);
  EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 512 512\">", 0), 0u);
  std::size_t elements = 0;
  for (std::size_t at = svg.find("/>"); at != std::string::npos; at = svg.find("/>", at + 1)) ++elements;
  EXPECT_EQ(elements, shapes.size());
  EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

}  // namespace
