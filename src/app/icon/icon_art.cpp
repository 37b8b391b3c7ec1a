#include "app/icon/icon_art.h"

#include <algorithm>
#include <cmath>

namespace icon {
namespace {

constexpr Colour kSky{0x4a, 0xa3, 0xdf};
constexpr Colour kGround{0x5c, 0xb8, 0x5c};
constexpr float kGroundTop = 392;
constexpr Point kCentre{kSide / 2, kSide / 2};

Shape box(Point topLeft, Point bottomRight, float rounding, Colour c) {
  return {Shape::Kind::Box, c, {topLeft, bottomRight}, rounding};
}
Shape circle(Point centre, float radius, Colour c) { return {Shape::Kind::Circle, c, {centre}, radius}; }

// A point of the quadratic curve from a through control c to b.
Point along(Point a, Point c, Point b, float t) {
  float u = 1 - t;
  return {u * u * a.x + 2 * u * t * c.x + t * t * b.x, u * u * a.y + 2 * u * t * c.y + t * t * b.y};
}

// The ball's trail: short round dashes every `period` units along the curve from the arm's tip.
void trail(std::vector<Shape>& out, Point a, Point c, Point b) {
  constexpr float kDash = 4, kPeriod = 34, kHalfWidth = 7;
  constexpr Colour kTrail{0xff, 0xff, 0xff, 0.85f};
  constexpr int kSteps = 1000;
  Point previous = a, dashStart = a;
  float walked = 0, nextStart = 0;
  bool inDash = false;
  for (int i = 1; i <= kSteps; ++i) {
    Point p = along(a, c, b, static_cast<float>(i) / kSteps);
    walked += std::hypot(p.x - previous.x, p.y - previous.y);
    previous = p;
    if (!inDash && walked >= nextStart) {
      dashStart = p;
      inDash = true;
    }
    if (inDash && (walked >= nextStart + kDash || i == kSteps)) {
      out.push_back({Shape::Kind::Stroke, kTrail, {dashStart, p}, kHalfWidth});
      nextStart += kPeriod;
      inDash = false;
    }
  }
}

// The catapult and the ball, as drawn on the full square.
std::vector<Shape> figure() {
  std::vector<Shape> f;
  f.push_back({Shape::Kind::Polygon, {0x8b, 0x5a, 0x2b}, {{120, 392}, {168, 392}, {214, 250}, {196, 242}}, 0});
  f.push_back(box({96, 380}, {216, 404}, 8, {0x6d, 0x45, 0x20}));
  trail(f, {214, 250}, {300, 120}, {392, 140});
  f.push_back(circle({392, 140}, 57, {0xc9, 0x97, 0x00}));
  f.push_back(circle({392, 140}, 47, {0xf0, 0xc4, 0x19}));
  f.push_back(circle({374, 120}, 14, {0xff, 0xff, 0xff, 0.7f}));
  return f;
}

Point scaledAboutCentre(Point p, float s) { return {kCentre.x + (p.x - kCentre.x) * s, kCentre.y + (p.y - kCentre.y) * s}; }

// The farthest any part of `shape` reaches from the icon's centre.
float reachFromCentre(const Shape& shape) {
  auto from = [](Point p) { return std::hypot(p.x - kCentre.x, p.y - kCentre.y); };
  float reach = 0;
  if (shape.kind == Shape::Kind::Box) {
    const Point a = shape.points[0], b = shape.points[1];
    for (Point corner : {a, b, Point{a.x, b.y}, Point{b.x, a.y}}) reach = std::max(reach, from(corner));
    return reach;
  }
  for (Point p : shape.points) reach = std::max(reach, from(p));
  return shape.kind == Shape::Kind::Polygon ? reach : reach + shape.radius;
}

}  // namespace

std::vector<Shape> iconShapes(Purpose purpose) {
  std::vector<Shape> fig = figure();
  float scale = 1;
  if (purpose == Purpose::Maskable) {
    // A little inside the circle, so the smoothed edges stay in it too.
    float reach = 0;
    for (const Shape& s : fig) reach = std::max(reach, reachFromCentre(s));
    scale = (kMaskableSafeRadius - 4) / reach;
    for (Shape& s : fig) {
      for (Point& p : s.points) p = scaledAboutCentre(p, scale);
      s.radius *= scale;
    }
  }
  // The ground's line moves with the figure, which stands on it; sky and ground fill the square.
  const float groundTop = scaledAboutCentre({0, kGroundTop}, scale).y;
  std::vector<Shape> shapes{box({0, 0}, {kSide, kSide}, 0, kSky), box({0, groundTop}, {kSide, kSide}, 0, kGround)};
  shapes.insert(shapes.end(), fig.begin(), fig.end());
  return shapes;
}

}  // namespace icon
