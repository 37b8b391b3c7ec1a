#pragma once
// The means to paint pictures for screen controls in code, so a game ships no image files:
// shapes are signed distances in sprite space (x and y in -1..1, y up, the cell's centre at the
// origin; negative inside), laid one over another in colours that may vary over the picture,
// with smooth edges. A game names its pictures in the SpriteLibrary; the back end paints them
// into its atlas.
//
//   void badge(render::sprite::Painter& pt) {
//     using namespace render::sprite;
//     pt.paint([](P p) { return circle(p, {0, 0}, 0.9f); }, Rgba{0.2f, 0.5f, 1, 1});
//     pt.paint([](P p) { return star(p, 0.5f, 0.2f); }, Rgba{1, 1, 1, 1});
//   }

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

namespace render::sprite {

// A point in sprite space.
struct P {
  float x = 0, y = 0;
  P operator-(P o) const { return {x - o.x, y - o.y}; }
  P operator+(P o) const { return {x + o.x, y + o.y}; }
  P operator*(float s) const { return {x * s, y * s}; }
};
float dot(P a, P b);
float len(P a);

// Straight (not premultiplied) colour, 0..1.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

// ---- signed distances: negative inside ----

float circle(P p, P centre, float radius);
float roundedBox(P p, P centre, P half, float radius);
// A thick line from a to b with round ends.
float segment(P p, P a, P b, float halfWidth);
// A closed polygon, convex or not.
float polygon(P p, std::span<const P> corners);
float polygon(P p, std::initializer_list<P> corners);
// A five-pointed star pointing up.
float star(P p, float outer, float inner);
// Both shapes; the first with the second cut out of it.
float unite(float a, float b);
float cut(float a, float b);

// One square picture being painted.
class Painter {
 public:
  explicit Painter(int size);

  // Lays a shape in a colour that may vary over the picture, over what is painted already.
  void paint(const std::function<float(P)>& shape, const std::function<Rgba(P)>& colour);
  void paint(const std::function<float(P)>& shape, Rgba colour);

  // Writes the picture as RGBA bytes into an atlas `atlasWidth` pixels wide, its top-left corner
  // at (left, top).
  void copyInto(std::vector<std::uint8_t>& atlas, int atlasWidth, int left, int top) const;

 private:
  int size_;
  std::vector<Rgba> pixels_;
};

}  // namespace render::sprite
