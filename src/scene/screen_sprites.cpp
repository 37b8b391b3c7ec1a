/*
 * Paints the screens' pictures from distance functions and registers them by name. defineSprites
 * pairs each name with a painting function, which lays its layers into a Painter from back to
 * front, so a shadow or dark outline comes before the fill that covers most of it. A shape gives a
 * point's distance to its edge, negative inside: subtracting a number grows the shape, and an
 * absolute value less a number leaves a ring of that half width. Coordinates run from about -1 to
 * 1, with y upwards.
 */
#include "scene/screen_sprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <utility>

#include "platform/render/sprite_library.h"
#include "platform/render/sprite_painter.h"
#include "scene/ball_skins.h"

namespace scene {
namespace {

using namespace render::sprite;

constexpr Rgba kWhite{1, 1, 1, 1};
constexpr Rgba kShadow{0, 0, 0, 0.35f};
constexpr Rgba kGoldDark{0.78f, 0.50f, 0.08f, 1};
constexpr Rgba kGold{1.0f, 0.80f, 0.18f, 1};
constexpr Rgba kGoldLight{1.0f, 0.92f, 0.50f, 1};

// A soft drop shadow under an icon, so white icons stay readable on light panels.
void shadowed(Painter& pt, const std::function<float(P)>& shape, Rgba colour) {
  // Reading the shape at a shifted point moves the shadow the other way: what is drawn at (0, 0)
  // casts its shadow at (-0.03, -0.05), left and down. The 0.02 taken off makes it slightly wider
  // than the icon.
  pt.paint([&](P p) { return shape(p + P{0.03f, 0.05f}) - 0.02f; }, kShadow);
  pt.paint(shape, colour);
}

void coin(Painter& pt) {
  pt.paint([](P p) { return circle(p, {0, 0}, 0.94f); }, kGoldDark);
  pt.paint([](P p) { return circle(p, {0, 0}, 0.80f); }, [](P p) {
    // Brightest at the upper left: (-0.5, 0.5) gives 0.85 + 0.15 = 1.0, while (0.5, -0.5) gives
    // 0.70.
    float light = 0.85f + 0.15f * (p.y - p.x);
    return Rgba{kGold.r * light, kGold.g * light, kGold.b * light, 1};
  });
  pt.paint([](P p) { return std::abs(circle(p, {0, 0}, 0.64f)) - 0.035f; }, kGoldDark);
  pt.paint([](P p) { return star(p - P{0.02f, -0.03f}, 0.42f, 0.18f); }, kGoldDark);
  pt.paint([](P p) { return star(p, 0.42f, 0.18f); }, kGoldLight);
  // A glint on the rim, from radius 0.84 to 0.90. The large circle centred at the lower right cuts
  // that side away, so the shine agrees with the face's shading.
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
  // Only the middle and right lower facets are painted; the left one is the base colour showing
  // through, so changing the base changes that facet too.
  pt.paint([](P p) { return polygon(p, {{-0.3f, 0.08f}, {0.3f, 0.08f}, {0, -0.9f}}); }, Rgba{0.35f, 0.8f, 1, 1});
  pt.paint([](P p) { return polygon(p, {{0.95f, 0.08f}, {0.3f, 0.08f}, {0, -0.9f}}); }, Rgba{0.1f, 0.5f, 0.85f, 1});
  pt.paint([](P p) { return star(p - P{-0.35f, 0.3f}, 0.2f, 0.05f); }, kWhite);
}

void lock(Painter& pt) {
  auto shackle = [](P p) {
    // The ring counts only above y = 0.2; below it the 1.0 stands for "well outside". The straight
    // sides take over there and end at -0.1, behind the body, whose top is at 0.08, so no gap
    // shows.
    float arc = std::abs(circle(p, {0, 0.2f}, 0.4f)) - 0.11f;
    float sides = unite(segment(p, {-0.4f, 0.2f}, {-0.4f, -0.1f}, 0.11f), segment(p, {0.4f, 0.2f}, {0.4f, -0.1f}, 0.11f));
    return unite(p.y > 0.2f ? arc : 1.0f, sides);
  };
  auto body = [](P p) { return roundedBox(p, {0, -0.4f}, {0.68f, 0.48f}, 0.14f); };
  // The outline is grown from shackle and body united, so no dark line is left out where they meet
  // and both get the same border.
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
    // The height of a unit sphere over this point: 1 at the centre, 0 at the edge. The max keeps
    // the root defined for points just outside the circle.
    float z = std::sqrt(std::max(0.0f, 1 - dot(p, p) / (0.92f * 0.92f)));
    float nx = p.x / 0.92f, ny = p.y / 0.92f;
    // The normal (nx, ny, z) against a light from the upper left and front. At the centre diffuse
    // is 0.7 and rim 1, so v = 0.45 + 0.42 = 0.87; at the lower right edge diffuse is held at 0
    // and rim is 0.75, so v is about 0.34. The ball never goes black, and a tint stays visible all
    // round.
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

// A chevron pointing along the unit vector `towards`.
void arrow(Painter& pt, P towards) {
  shadowed(pt, [towards](P p) {
    // Turns the point into the arrow's own frame, where the tip lies at (0.35, 0). For `towards` =
    // (0, -1), q is (-p.y, p.x), so the tip lands at (0, -0.35). A vector not of length 1 would
    // also scale the chevron.
    P q{p.x * towards.x + p.y * towards.y, p.y * towards.x - p.x * towards.y};
    return unite(segment(q, {0.35f, 0}, {-0.25f, 0.6f}, 0.15f), segment(q, {0.35f, 0}, {-0.25f, -0.6f}, 0.15f));
  }, kWhite);
}

// Shared by both speaker icons, so the loudspeaker stays in place when the sound toggle swaps one
// picture for the other. It ends at x = 0.1, which leaves the right side free for the wave or the
// cross.
float speakerBody(P p) {
  return polygon(p, {{-0.7f, -0.25f}, {-0.7f, 0.25f}, {-0.35f, 0.25f}, {0.1f, 0.65f}, {0.1f, -0.65f}, {-0.35f, -0.25f}});
}

// A loudspeaker with one wave in front of it: the sound is on.
void speaker(Painter& pt) {
  shadowed(pt, [](P p) {
    // A full ring round the centre, kept only from x = 0.3 on; without that test it would run
    // through the loudspeaker.
    float wave = p.x < 0.3f ? 1.0f : std::abs(circle(p, {0, 0}, 0.62f)) - 0.09f;
    return unite(speakerBody(p), wave);
  }, kWhite);
}

// The same loudspeaker silent: no wave, a small cross where it was.
void speakerOff(Painter& pt) {
  shadowed(pt, [](P p) {
    float cross = unite(segment(p, {0.35f, -0.22f}, {0.79f, 0.22f}, 0.08f), segment(p, {0.35f, 0.22f}, {0.79f, -0.22f}, 0.08f));
    return unite(speakerBody(p), cross);
  }, kWhite);
}

void play(Painter& pt) {
  shadowed(pt, [](P p) { return polygon(p, {{-0.45f, 0.65f}, {0.7f, 0}, {-0.45f, -0.65f}}) - 0.08f; }, kWhite);
}

void restart(Painter& pt) {
  shadowed(pt, [](P p) {
    float a = std::atan2(p.y, p.x);
    // The angle is in radians, so the ring is open from about 20 to 69 degrees, at the upper
    // right. The head's base stands at the upper end of the gap and its tip points right, which
    // makes the arrow turn clockwise. Move the gap and the head together.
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
    // The door is cut out, not painted, so what lies behind the icon shows through. It ends at y =
    // -0.8, level with the walls, and the opening reaches the ground.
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
  // Painted after the box and lid so that it crosses both; its top at y = 0.57 runs in between the
  // loops of the bow.
  pt.paint([](P p) { return roundedBox(p, {0, -0.15f}, {0.14f, 0.72f}, 0.02f); }, kGold);
  pt.paint([](P p) { return unite(circle(p, {-0.25f, 0.6f}, 0.2f), circle(p, {0.25f, 0.6f}, 0.2f)); }, kGold);
}

float heartShape(P p) {
  // The triangle's upper corners, x = 0.82 either side at y = 0.08, lie almost on the lobes'
  // edges, so the sides run on without a step. Move the circles and these corners must follow.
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
    // The box cuts the circle off flat at y = 0.5, and the rim bar, from 0.48 to 0.72, covers that
    // cut.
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
    // One united shape gets one outline, so finger and knuckles join the palm without dark lines
    // between them.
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
  // The larger of two distances is their overlap: only the part of the inner circle below y =
  // -0.15 is filled. Its radius of 0.5 against 0.58 leaves a rim of glass.
  pt.paint([](P p) { return std::max(circle(p, {0, -0.3f}, 0.5f), p.y + 0.15f); }, Rgba{0.7f, 0.25f, 0.95f, 1});
  pt.paint([](P p) { return roundedBox(p, {0, 0.78f}, {0.22f, 0.1f}, 0.03f); }, Rgba{0.6f, 0.4f, 0.2f, 1});
}

void glow(Painter& pt) {
  pt.paint([](P p) { return circle(p, {0, 0}, 0.98f); }, [](P p) {
    // Held at 1 because the square below would rise again beyond it. Opacity falls from 1 at the
    // centre to 0.25 halfway out and almost 0 at the edge.
    float d = std::min(1.0f, len(p));
    float a = (1 - d) * (1 - d);
    return Rgba{1, 1, 1, a};
  });
}

}  // namespace

void defineSprites(render::SpriteLibrary& library) {
  // Keep the count equal to the list: a larger one would leave empty pairs at the end, and the
  // loop below would pass them to define.
  constexpr std::array<std::pair<const char*, render::SpritePaint>, 25> kSprites{{
      {"coin", coin},
      {"gem", gem},
      {"lock", lock},
      {"ball", ball},
      {"star", starIcon},
      {"check", check},
      {"close", closeIcon},
      {"arrow_left", [](Painter& pt) { arrow(pt, {-1, 0}); }},
      {"arrow_right", [](Painter& pt) { arrow(pt, {1, 0}); }},
      {"arrow_down", [](Painter& pt) { arrow(pt, {0, -1}); }},
      {"speaker", speaker},
      {"speaker_off", speakerOff},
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
  for (auto [name, paint] : kSprites) library.define(name, paint);
  // A store ball named after its skin key shows the shared ball picture; the Image tints it.
  for (const BallSkin& skin : ballSkins) library.alias(skinKey(skin), "ball");
}

}  // namespace scene
