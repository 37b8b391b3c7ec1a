#include "platform/render/gl/sprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <span>

namespace render::gl {
namespace {

constexpr float kPi = 3.14159265358979f;

// Sprite space: x and y in -1..1, y up, the cell's centre at the origin.
struct P {
  float x = 0, y = 0;
  P operator-(P o) const { return {x - o.x, y - o.y}; }
  P operator+(P o) const { return {x + o.x, y + o.y}; }
  P operator*(float s) const { return {x * s, y * s}; }
};
float dot(P a, P b) { return a.x * b.x + a.y * b.y; }
float len(P a) { return std::sqrt(dot(a, a)); }

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

// ---- signed distances: negative inside ----

float circle(P p, P c, float r) { return len(p - c) - r; }

float roundedBox(P p, P c, P half, float radius) {
  P d{std::abs(p.x - c.x) - half.x + radius, std::abs(p.y - c.y) - half.y + radius};
  P outside{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
  return len(outside) + std::min(std::max(d.x, d.y), 0.0f) - radius;
}

// A thick line from a to b with round ends.
float segment(P p, P a, P b, float halfWidth) {
  P pa = p - a, ba = b - a;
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

// ---- painting ----

class Painter {
 public:
  explicit Painter(int size) : size_(size), pixels_(static_cast<std::size_t>(size * size)) {}

  // Lays a shape in a colour that may vary over the sprite, over what is painted already.
  void paint(const std::function<float(P)>& shape, const std::function<Rgba(P)>& colour) {
    float pixel = 2.0f / static_cast<float>(size_);
    for (int y = 0; y < size_; ++y)
      for (int x = 0; x < size_; ++x) {
        P p{(static_cast<float>(x) + 0.5f) * pixel - 1, 1 - (static_cast<float>(y) + 0.5f) * pixel};
        float coverage = std::clamp(0.5f - shape(p) / pixel, 0.0f, 1.0f);
        if (coverage <= 0) continue;
        Rgba src = colour(p);
        src.a *= coverage;
        Rgba& dst = pixels_[static_cast<std::size_t>(y * size_ + x)];
        float a = src.a + dst.a * (1 - src.a);
        if (a <= 0) continue;
        dst.r = (src.r * src.a + dst.r * dst.a * (1 - src.a)) / a;
        dst.g = (src.g * src.a + dst.g * dst.a * (1 - src.a)) / a;
        dst.b = (src.b * src.a + dst.b * dst.a * (1 - src.a)) / a;
        dst.a = a;
      }
  }
  void paint(const std::function<float(P)>& shape, Rgba colour) {
    paint(shape, [colour](P) { return colour; });
  }

  void copyInto(std::vector<std::uint8_t>& atlas, int atlasWidth, int left, int top) const {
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

 private:
  int size_;
  std::vector<Rgba> pixels_;
};

constexpr Rgba kWhite{1, 1, 1, 1};
constexpr Rgba kShadow{0, 0, 0, 0.35f};
constexpr Rgba kGoldDark{0.78f, 0.50f, 0.08f, 1};
constexpr Rgba kGold{1.0f, 0.80f, 0.18f, 1};
constexpr Rgba kGoldLight{1.0f, 0.92f, 0.50f, 1};

// A soft drop shadow under an icon, so white icons stay readable on light panels.
void shadowed(Painter& pt, const std::function<float(P)>& shape, Rgba colour) {
  pt.paint([&](P p) { return shape(p + P{0.03f, 0.05f}) - 0.02f; }, kShadow);
  pt.paint(shape, colour);
}

void coin(Painter& pt) {
  pt.paint([](P p) { return circle(p, {0, 0}, 0.94f); }, kGoldDark);
  pt.paint([](P p) { return circle(p, {0, 0}, 0.80f); }, [](P p) {
    float light = 0.85f + 0.15f * (p.y - p.x);
    return Rgba{kGold.r * light, kGold.g * light, kGold.b * light, 1};
  });
  pt.paint([](P p) { return std::abs(circle(p, {0, 0}, 0.64f)) - 0.035f; }, kGoldDark);
  pt.paint([](P p) { return star(p - P{0.02f, -0.03f}, 0.42f, 0.18f); }, kGoldDark);
  pt.paint([](P p) { return star(p, 0.42f, 0.18f); }, kGoldLight);
  pt.paint([](P p) { return cut(std::abs(circle(p, {0, 0}, 0.87f)) - 0.03f, circle(p, {0.9f, -0.9f}, 1.4f)); },
           Rgba{1, 1, 1, 0.45f});
}

void gem(Painter& pt) {
  auto outline = [](P p) {
    return polygon(p, {{-0.55f, 0.5f}, {0.55f, 0.5f}, {0.95f, 0.08f}, {0, -0.9f}, {-0.95f, 0.08f}});
  };
  pt.paint([&](P p) { return outline(p) - 0.05f; }, Rgba{0.05f, 0.25f, 0.5f, 1});
  pt.paint(outline, Rgba{0.15f, 0.65f, 0.98f, 1});
  pt.paint([](P p) { return polygon(p, {{-0.55f, 0.5f}, {0.55f, 0.5f}, {0.3f, 0.08f}, {-0.3f, 0.08f}}); },
           Rgba{0.65f, 0.92f, 1, 1});
  pt.paint([](P p) { return polygon(p, {{-0.3f, 0.08f}, {0.3f, 0.08f}, {0, -0.9f}}); }, Rgba{0.35f, 0.8f, 1, 1});
  pt.paint([](P p) { return polygon(p, {{0.95f, 0.08f}, {0.3f, 0.08f}, {0, -0.9f}}); }, Rgba{0.1f, 0.5f, 0.85f, 1});
  pt.paint([](P p) { return star(p - P{-0.35f, 0.3f}, 0.2f, 0.05f); }, kWhite);
}

void lock(Painter& pt) {
  auto shackle = [](P p) {
    float arc = std::abs(circle(p, {0, 0.2f}, 0.4f)) - 0.11f;
    float sides = unite(segment(p, {-0.4f, 0.2f}, {-0.4f, -0.1f}, 0.11f), segment(p, {0.4f, 0.2f}, {0.4f, -0.1f}, 0.11f));
    return unite(p.y > 0.2f ? arc : 1.0f, sides);
  };
  auto body = [](P p) { return roundedBox(p, {0, -0.4f}, {0.68f, 0.48f}, 0.14f); };
  pt.paint([&](P p) { return unite(shackle(p), body(p)) - 0.06f; }, Rgba{0.2f, 0.16f, 0.1f, 1});
  pt.paint(shackle, Rgba{0.78f, 0.8f, 0.84f, 1});
  pt.paint(body, [](P p) {
    float light = 0.9f + 0.12f * p.y;
    return Rgba{kGold.r * light, kGold.g * light, kGold.b * light, 1};
  });
  pt.paint([](P p) { return unite(circle(p, {0, -0.3f}, 0.14f), polygon(p, {{-0.08f, -0.32f}, {0.08f, -0.32f}, {0.12f, -0.66f}, {-0.12f, -0.66f}})); },
           Rgba{0.3f, 0.18f, 0.04f, 1});
}

// White and grey shading of a lit ball; the Image's colour gives it its hue.
void ball(Painter& pt) {
  pt.paint([](P p) { return circle(p, {0.05f, -0.06f}, 0.93f); }, kShadow);
  pt.paint([](P p) { return circle(p, {0, 0}, 0.92f); }, [](P p) {
    float z = std::sqrt(std::max(0.0f, 1 - dot(p, p) / (0.92f * 0.92f)));
    float nx = p.x / 0.92f, ny = p.y / 0.92f;
    float diffuse = std::max(0.0f, -0.45f * nx + 0.55f * ny + 0.7f * z);
    float rim = 1 - 0.25f * (1 - z);
    float v = std::min(1.0f, (0.45f + 0.6f * diffuse) * rim);
    return Rgba{v, v, v, 1};
  });
  pt.paint([](P p) { return circle(p, {-0.32f, 0.38f}, 0.16f); }, Rgba{1, 1, 1, 0.8f});
}

void starIcon(Painter& pt) {
  pt.paint([](P p) { return star(p, 0.95f, 0.42f) - 0.02f; }, kGoldDark);
  pt.paint([](P p) { return star(p, 0.82f, 0.36f); }, [](P p) {
    float light = 0.9f + 0.15f * p.y;
    return Rgba{kGold.r * light, kGold.g * light, kGold.b * light, 1};
  });
}

void check(Painter& pt) {
  shadowed(pt, [](P p) { return unite(segment(p, {-0.6f, 0.0f}, {-0.15f, -0.45f}, 0.14f), segment(p, {-0.15f, -0.45f}, {0.65f, 0.5f}, 0.14f)); }, kWhite);
}

void closeIcon(Painter& pt) {
  shadowed(pt, [](P p) { return unite(segment(p, {-0.55f, -0.55f}, {0.55f, 0.55f}, 0.14f), segment(p, {-0.55f, 0.55f}, {0.55f, -0.55f}, 0.14f)); }, kWhite);
}

void arrow(Painter& pt, float direction) {
  shadowed(pt, [direction](P p) {
    P q{p.x * direction, p.y};
    return unite(segment(q, {0.35f, 0}, {-0.25f, 0.6f}, 0.15f), segment(q, {0.35f, 0}, {-0.25f, -0.6f}, 0.15f));
  }, kWhite);
}

void play(Painter& pt) {
  shadowed(pt, [](P p) { return polygon(p, {{-0.45f, 0.65f}, {0.7f, 0}, {-0.45f, -0.65f}}) - 0.08f; }, kWhite);
}

void restart(Painter& pt) {
  shadowed(pt, [](P p) {
    float a = std::atan2(p.y, p.x);
    float arc = (a > 0.35f && a < 1.2f) ? 1.0f : std::abs(circle(p, {0, 0}, 0.55f)) - 0.13f;
    float head = polygon(p, {{0.2f, 0.9f}, {0.75f, 0.55f}, {0.2f, 0.2f}});
    return unite(arc, head);
  }, kWhite);
}

void home(Painter& pt) {
  shadowed(pt, [](P p) {
    float roof = polygon(p, {{-0.85f, 0.05f}, {0, 0.8f}, {0.85f, 0.05f}});
    float walls = roundedBox(p, {0, -0.35f}, {0.55f, 0.45f}, 0.05f);
    float door = roundedBox(p, {0, -0.5f}, {0.16f, 0.3f}, 0.04f);
    return cut(unite(roof, walls), door);
  }, kWhite);
}

void video(Painter& pt) {
  shadowed(pt, [](P p) {
    float body = roundedBox(p, {-0.15f, 0}, {0.6f, 0.45f}, 0.12f);
    float lens = polygon(p, {{0.5f, 0}, {0.95f, 0.4f}, {0.95f, -0.4f}});
    return unite(body, lens);
  }, kWhite);
  pt.paint([](P p) { return polygon(p, {{-0.35f, 0.22f}, {0.1f, 0}, {-0.35f, -0.22f}}); }, Rgba{0.9f, 0.25f, 0.3f, 1});
}

void gift(Painter& pt) {
  pt.paint([](P p) { return roundedBox(p, {0, -0.3f}, {0.72f, 0.55f}, 0.06f) - 0.04f; }, Rgba{0.35f, 0.05f, 0.1f, 1});
  pt.paint([](P p) { return roundedBox(p, {0, -0.3f}, {0.72f, 0.55f}, 0.06f); }, Rgba{0.92f, 0.22f, 0.3f, 1});
  pt.paint([](P p) { return roundedBox(p, {0, 0.3f}, {0.82f, 0.16f}, 0.05f); }, Rgba{0.98f, 0.35f, 0.4f, 1});
  pt.paint([](P p) { return roundedBox(p, {0, -0.15f}, {0.14f, 0.72f}, 0.02f); }, kGold);
  pt.paint([](P p) { return unite(circle(p, {-0.25f, 0.6f}, 0.2f), circle(p, {0.25f, 0.6f}, 0.2f)); }, kGold);
}

float heartShape(P p) {
  return unite(unite(circle(p, {-0.4f, 0.25f}, 0.45f), circle(p, {0.4f, 0.25f}, 0.45f)),
               polygon(p, {{-0.82f, 0.08f}, {0.82f, 0.08f}, {0, -0.85f}}));
}

void heart(Painter& pt) {
  pt.paint([](P p) { return heartShape(p) - 0.05f; }, Rgba{0.45f, 0.05f, 0.1f, 1});
  pt.paint(heartShape, Rgba{0.95f, 0.2f, 0.3f, 1});
  pt.paint([](P p) { return circle(p, {-0.45f, 0.4f}, 0.14f); }, Rgba{1, 1, 1, 0.6f});
}

void trophy(Painter& pt) {
  auto cup = [](P p) {
    float bowl = unite(cut(circle(p, {0, 0.35f}, 0.6f), roundedBox(p, {0, 1.1f}, {1, 0.6f}, 0)), roundedBox(p, {0, 0.6f}, {0.6f, 0.12f}, 0.02f));
    float handles = unite(std::abs(circle(p, {-0.6f, 0.35f}, 0.25f)) - 0.07f, std::abs(circle(p, {0.6f, 0.35f}, 0.25f)) - 0.07f);
    float stem = roundedBox(p, {0, -0.4f}, {0.1f, 0.25f}, 0.02f);
    float base = roundedBox(p, {0, -0.75f}, {0.45f, 0.12f}, 0.04f);
    return unite(unite(bowl, handles), unite(stem, base));
  };
  pt.paint([&](P p) { return cup(p) - 0.05f; }, kGoldDark);
  pt.paint(cup, kGold);
}

void hand(Painter& pt) {
  auto shape = [](P p) {
    float palm = roundedBox(p, {0.05f, -0.45f}, {0.42f, 0.38f}, 0.18f);
    float finger = segment(p, {-0.2f, -0.2f}, {-0.2f, 0.75f}, 0.14f);
    float knuckles = unite(circle(p, {0.08f, -0.1f}, 0.15f), circle(p, {0.32f, -0.15f}, 0.14f));
    return unite(unite(palm, finger), knuckles);
  };
  pt.paint([&](P p) { return shape(p) - 0.06f; }, Rgba{0.25f, 0.15f, 0.1f, 1});
  pt.paint(shape, Rgba{1.0f, 0.86f, 0.72f, 1});
}

void bolt(Painter& pt) {
  auto shape = [](P p) { return polygon(p, {{0.15f, 0.95f}, {-0.55f, -0.05f}, {-0.05f, -0.05f}, {-0.2f, -0.95f}, {0.55f, 0.15f}, {0.05f, 0.15f}}); };
  pt.paint([&](P p) { return shape(p) - 0.06f; }, Rgba{0.55f, 0.3f, 0.0f, 1});
  pt.paint(shape, Rgba{1.0f, 0.85f, 0.1f, 1});
}

void potionIcon(Painter& pt) {
  auto shape = [](P p) { return unite(circle(p, {0, -0.3f}, 0.58f), roundedBox(p, {0, 0.45f}, {0.18f, 0.35f}, 0.05f)); };
  pt.paint([&](P p) { return shape(p) - 0.06f; }, Rgba{0.2f, 0.05f, 0.3f, 1});
  pt.paint(shape, Rgba{0.85f, 0.9f, 1, 1});
  pt.paint([](P p) { return std::max(circle(p, {0, -0.3f}, 0.5f), p.y + 0.15f); }, Rgba{0.7f, 0.25f, 0.95f, 1});
  pt.paint([](P p) { return roundedBox(p, {0, 0.78f}, {0.22f, 0.1f}, 0.03f); }, Rgba{0.6f, 0.4f, 0.2f, 1});
}

void glow(Painter& pt) {
  pt.paint([](P p) { return circle(p, {0, 0}, 0.98f); }, [](P p) {
    float d = std::min(1.0f, len(p));
    float a = (1 - d) * (1 - d);
    return Rgba{1, 1, 1, a};
  });
}

using Paint = void (*)(Painter&);
constexpr std::array<std::pair<std::string_view, Paint>, 22> kSprites{{
    {"coin", coin},
    {"gem", gem},
    {"lock", lock},
    {"ball", ball},
    {"star", starIcon},
    {"check", check},
    {"close", closeIcon},
    {"arrow_left", [](Painter& pt) { arrow(pt, -1); }},
    {"arrow_right", [](Painter& pt) { arrow(pt, 1); }},
    {"play", play},
    {"restart", restart},
    {"home", home},
    {"video", video},
    {"gift", gift},
    {"heart", heart},
    {"trophy", trophy},
    {"hand", hand},
    {"bolt", bolt},
    {"potion", potionIcon},
    {"circle", [](Painter& pt) { pt.paint([](P p) { return circle(p, {0, 0}, 0.96f); }, kWhite); }},
    {"ring", [](Painter& pt) { pt.paint([](P p) { return std::abs(circle(p, {0, 0}, 0.82f)) - 0.13f; }, kWhite); }},
    {"glow", glow},
}};

constexpr auto kNames = [] {
  std::array<std::string_view, kSprites.size()> out{};
  for (std::size_t i = 0; i < kSprites.size(); ++i) out[i] = kSprites[i].first;
  return out;
}();

}  // namespace

const SpriteCell* SpriteAtlas::find(std::string_view name) const {
  // A store ball named after its skin key shows the shared ball picture; the Image tints it.
  if (name.starts_with("ball_")) name = "ball";
  for (const SpriteCell& c : cells)
    if (c.name == name) return &c;
  return nullptr;
}

std::span<const std::string_view> spriteNames() { return kNames; }

SpriteAtlas buildSpriteAtlas(int cellSize) {
  constexpr int kColumns = 8;
  constexpr int kBorder = 2;  // transparent pixels around each picture: no bleeding under filtering
  const int rows = static_cast<int>((kSprites.size() + kColumns - 1) / kColumns);
  const int stride = cellSize + 2 * kBorder;
  SpriteAtlas atlas;
  atlas.width = kColumns * stride;
  atlas.height = rows * stride;
  atlas.rgba.assign(static_cast<std::size_t>(atlas.width * atlas.height * 4), 0);
  for (std::size_t i = 0; i < kSprites.size(); ++i) {
    int left = static_cast<int>(i % kColumns) * stride + kBorder;
    int top = static_cast<int>(i / kColumns) * stride + kBorder;
    Painter painter(cellSize);
    kSprites[i].second(painter);
    painter.copyInto(atlas.rgba, atlas.width, left, top);
    auto w = static_cast<float>(atlas.width), h = static_cast<float>(atlas.height);
    // Half a texel in, so linear filtering never samples the neighbour's border.
    atlas.cells.push_back({kSprites[i].first, (static_cast<float>(left) + 0.5f) / w, (static_cast<float>(top) + 0.5f) / h,
                           (static_cast<float>(left + cellSize) - 0.5f) / w, (static_cast<float>(top + cellSize) - 0.5f) / h});
  }
  return atlas;
}

}  // namespace render::gl
