// The icon's shapes written as SVG elements, one each.

#include <cmath>
#include <cstdio>

#include "app/icon/icon_art.h"

namespace icon {
namespace {

// Rounds to hundredths, then %g drops trailing zeros: 204.799 becomes "204.8" and 392 stays "392".
// With %g's six significant digits, both decimals survive below 10000, well above the icon's 512
// units.
std::string number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", std::round(v * 100) / 100);
  return text;
}

std::string hex(Colour c) {
  char text[8];
  // Seven characters and the closing null fill the buffer exactly: 4a, a3, df gives "#4aa3df".
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

// Opaque colours write nothing, since SVG's default is 1. The leading space lets the result follow
// another attribute directly.
std::string opacity(Colour c) { return c.opacity < 1 ? " opacity=\"" + number(c.opacity) + "\"" : ""; }

std::string element(const Shape& s) {
  const std::string fill = " fill=\"" + hex(s.colour) + "\"" + opacity(s.colour);
  switch (s.kind) {
    case Shape::Kind::Polygon: {
      std::string points;
      for (Point p : s.points) points += (points.empty() ? "" : " ") + number(p.x) + "," + number(p.y);
      return "<polygon points=\"" + points + "\"" + fill + "/>";
    }
    case Shape::Kind::Box: {
      const Point a = s.points[0], b = s.points[1];
      // The corners must come top-left first, or the width and height turn negative. From (96,
      // 380) to (216, 404) gives 120 by 24.
      return "<rect x=\"" + number(a.x) + "\" y=\"" + number(a.y) + "\" width=\"" + number(b.x - a.x) + "\" height=\"" +
             number(b.y - a.y) + "\"" + (s.radius > 0 ? " rx=\"" + number(s.radius) + "\"" : "") + fill + "/>";
    }
    case Shape::Kind::Circle:
      return "<circle cx=\"" + number(s.points[0].x) + "\" cy=\"" + number(s.points[0].y) + "\" r=\"" +
             number(s.radius) + "\"" + fill + "/>";
    case Shape::Kind::Stroke:
      // A line has no area to fill, so the colour goes into its stroke. The radius is half the
      // width: 7 gives a stroke-width of 14.
      return "<line x1=\"" + number(s.points[0].x) + "\" y1=\"" + number(s.points[0].y) + "\" x2=\"" +
             number(s.points[1].x) + "\" y2=\"" + number(s.points[1].y) + "\" stroke=\"" + hex(s.colour) +
             "\" stroke-width=\"" + number(2 * s.radius) + "\" stroke-linecap=\"round\"" + opacity(s.colour) + "/>";
  }
  return {};
}

}  // namespace

std::string toSvg(const std::vector<Shape>& shapes) {
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + number(kSide) + " " + number(kSide) + "\">\n";
  // SVG paints later elements over earlier ones, so the vector's back-to-front order is kept.
  for (const Shape& s : shapes) svg += "  " + element(s) + "\n";
  return svg + "</svg>\n";
}

}  // namespace icon
