#pragma once
// The game's icon, drawn once in code: the page's icons (SVG, PNGs, the maskable one, the
// home-screen one) and the desktop's are all made from these shapes, so they never drift apart.
// A sky, a strip of ground, a catapult's arm on its base, and a ball in flight with its trail.
//
//   auto shapes = icon::iconShapes(icon::Purpose::Maskable);
//   std::string svg = icon::toSvg(shapes);
//   std::vector<std::uint8_t> rgba = icon::paint(shapes, 192);

#include <cstdint>
#include <string>
#include <vector>

namespace icon {

// Icon units: 0..kSide each way, y down, as in SVG.
inline constexpr float kSide = 512;
// A maskable icon's safe circle: a launcher may crop the icon to any shape that holds it, so the
// figure stays inside it and only the sky and the ground reach the edges.
inline constexpr float kMaskableSafeRadius = 0.4f * kSide;

struct Point {
  float x = 0, y = 0;
};

struct Colour {
  std::uint8_t r = 0, g = 0, b = 0;
  float opacity = 1;
};

struct Shape {
  enum class Kind {
    Polygon,  // points: its corners
    Box,      // points: the top-left and bottom-right corners; radius: the corners' rounding
    Circle,   // points: the centre
    Stroke,   // points: the two ends of a line with round ends; radius: half its width
  };
  Kind kind = Kind::Polygon;
  Colour colour;
  std::vector<Point> points;
  float radius = 0;
};

enum class Purpose {
  Any,       // the art as drawn, filling the square
  Maskable,  // the figure shrunk into the safe circle, the sky and the ground still to the edges
};

// The icon's shapes, back to front.
std::vector<Shape> iconShapes(Purpose purpose);

// The shapes as an SVG document of kSide × kSide units.
std::string toSvg(const std::vector<Shape>& shapes);

// The shapes painted into size × size RGBA pixels, top row first, edges smoothed.
std::vector<std::uint8_t> paint(const std::vector<Shape>& shapes, int size);

}  // namespace icon
