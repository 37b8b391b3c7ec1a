// The icon's shapes painted as signed distances (the screens' sprite painter), so every size is
// drawn from the shapes themselves rather than scaled from another picture.

#include <functional>

#include "app/icon/icon_art.h"
#include "platform/render/sprite_painter.h"

namespace icon {
namespace {

using render::sprite::P;

// Icon units (0..kSide, y down) to the painter's (-1..1, y up).
P toPainter(Point p) { return {p.x / (kSide / 2) - 1, 1 - p.y / (kSide / 2)}; }
float toPainter(float length) { return length / (kSide / 2); }

// The shape's signed distance at a point.
std::function<float(P)> field(const Shape& s) {
  namespace sprite = render::sprite;
  switch (s.kind) {
    case Shape::Kind::Polygon: {
      std::vector<P> corners;
      for (Point c : s.points) corners.push_back(toPainter(c));
      return [corners](P p) { return sprite::polygon(p, corners); };
    }
    case Shape::Kind::Box: {
      const P a = toPainter(s.points[0]), b = toPainter(s.points[1]);
      const P centre = (a + b) * 0.5f, half{(b.x - a.x) / 2, (a.y - b.y) / 2};
      return [centre, half, r = toPainter(s.radius)](P p) { return sprite::roundedBox(p, centre, half, r); };
    }
    case Shape::Kind::Circle:
      return [c = toPainter(s.points[0]), r = toPainter(s.radius)](P p) { return sprite::circle(p, c, r); };
    case Shape::Kind::Stroke:
      return [a = toPainter(s.points[0]), b = toPainter(s.points[1]), r = toPainter(s.radius)](P p) {
        return sprite::segment(p, a, b, r);
      };
  }
  return [](P) { return 1.0f; };
}

}  // namespace

std::vector<std::uint8_t> paint(const std::vector<Shape>& shapes, int size) {
  render::sprite::Painter painter(size);
  for (const Shape& s : shapes) {
    const render::sprite::Rgba colour{s.colour.r / 255.0f, s.colour.g / 255.0f, s.colour.b / 255.0f, s.colour.opacity};
    painter.paint(field(s), colour);
  }
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
  painter.copyInto(rgba, size, 0, 0);
  return rgba;
}

}  // namespace icon
