/*
 * Turns the frame's screen controls, and the ad card or caption above them, into one list of quads
 * that a single draw call puts on the screen. Each frame empties the list, brings the sprite atlas
 * up to date, appends quads control by control and uploads them at the end. Depth testing is off,
 * so later quads cover earlier ones and the order of appending is the order of layers. Fills,
 * rounded shapes, pictures and text share one vertex format, whose last number tells the shader
 * which of them it is drawing. The atlas and the canvas scale must be set before the first image
 * is added.
 */
#include "platform/render/gl/ui_pass.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/controls/button.h"
#include "platform/controls/image.h"
#include "platform/controls/ui.h"
#include "platform/render/gl/ad_card.h"
#include "platform/render/gl/shaders.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_painter.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

namespace render::gl {
namespace {

using controls::ScreenRect;
using engine::Color;
using engine::Vec2;
using font::FontFace;
using font::Glyph;
using font::nextCodePoint;

// Position 2, texture or local coordinates 2, colour 4, then three shape parameters and the
// shape's kind: 12 in all. quad() writes this layout and init() declares it, so the three must
// change together.
constexpr int kFloatsPerVertex = 12;
constexpr float kPressedScale = 0.94f;
constexpr float kPressedBrightness = 0.8f;
// Text at least this big (reference pixels) is set in bold: headings, counters and buttons.
constexpr int kBoldFrom = 40;
// How far a light label's dark outline reaches, in distance-field units (0.5 is the edge).
constexpr float kOutline = 0.16f;
// Corner radius of "rounded" images, in reference pixels.
constexpr float kCornerRadius = 28;

ScreenRect around(Vec2 centre, Vec2 size) { return {centre - size * 0.5f, centre + size * 0.5f}; }

// Alpha is kept, so a pressed control darkens without turning see-through.
Color dimmed(Color c, float brightness) { return {c.r * brightness, c.g * brightness, c.b * brightness, c.a}; }

// The weights add up to 1: white gives 1 and black 0, the range in which text() picks its outline.
float luminance(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// A picture keeps its shape inside a rectangle of another shape: centred, as large as fits.
ScreenRect fitSquare(ScreenRect r) {
  // A 300 × 100 box gives a 100 × 100 square with 100 left free on either side.
  Vec2 size = r.size();
  float side = std::min(size.x, size.y);
  return around(r.centre(), {side, side});
}

// The ad card's own picture: the platform names none of the game's.
constexpr const char* kAdPlayMark = "ad card: play";
void paintAdPlayMark(sprite::Painter& pt) {
  using namespace sprite;
  pt.paint([](P p) { return polygon(p, {{-0.45f, 0.65f}, {0.7f, 0}, {-0.45f, -0.65f}}) - 0.08f; }, Rgba{1, 1, 1, 1});
}

// The caller owns the returned texture, which stays bound to whichever texture unit is active.
unsigned texture(int width, int height, GLenum format, const std::uint8_t* pixels, bool mipmaps) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // Rows are tightly packed. With GL's default alignment of 4, a one-channel row 5 pixels wide
  // would be read as 8 bytes and the picture would shear.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  GLenum internal = format == GL_RED ? GL_R8 : GL_RGBA8;
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
  // A mipmap filter needs the whole chain generated below; without that chain the texture would be
  // incomplete, so the filter has to follow the flag.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  return id;
}

}  // namespace

// An id still at 0 was never created, so a pass whose init() stopped early deletes just what it
// made. The GL context must still be current here.
UiPass::~UiPass() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ebo_) glDeleteBuffers(1, &ebo_);
  if (spriteTexture_) glDeleteTextures(1, &spriteTexture_);
  if (fontTexture_) glDeleteTextures(1, &fontTexture_);
  if (program_) glDeleteProgram(program_);
}

bool UiPass::init(std::string& error) {
  program_ = buildProgram(kUiVertex, kUiFragment, error);
  if (!program_) return false;
  screenAt_ = glGetUniformLocation(program_, "uScreen");
  spritesAt_ = glGetUniformLocation(program_, "uSprites");
  fontAt_ = glGetUniformLocation(program_, "uFont");

  fontTexture_ = texture(font_.width(), font_.height(), GL_RED, font_.pixels().data(), false);

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ebo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  constexpr GLsizei stride = kFloatsPerVertex * sizeof(float);
  // Attributes 0 to 3 start at floats 0, 2, 4 and 8 of each vertex. The vertex array remembers
  // vbo_ as their source, so flush() can give that buffer new storage without declaring them
  // again.
  const int sizes[4] = {2, 2, 4, 4};
  int offset = 0;
  for (GLuint a = 0; a < 4; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset * sizeof(float)));
    offset += sizes[a];
  }
  glBindVertexArray(0);
  // Room for 4096 quads up front; clearing the list each frame keeps the memory.
  vertices_.reserve(4096 * 4 * kFloatsPerVertex);
  return true;
}

void UiPass::paintSprites(const engine::Runtime& rt) {
  const auto* library = rt.findService<SpriteLibrary>();
  unsigned revision = library ? library->revision() : 0;
  // The texture test makes the first frame paint even if the revision numbers already agree.
  if (spriteTexture_ && revision == paintedRevision_) return;
  std::vector<SpriteRecipe> recipes;
  std::vector<SpriteAlias> aliases;
  if (library) {
    recipes = library->recipes();
    aliases = library->aliases();
  }
  // adCard() relies on this cell being in every atlas, so it is added even when there is no
  // library.
  recipes.push_back({kAdPlayMark, paintAdPlayMark});
  sprites_ = buildSpriteAtlas(recipes, aliases);
  if (spriteTexture_) glDeleteTextures(1, &spriteTexture_);
  spriteTexture_ = texture(sprites_.width, sprites_.height, GL_RGBA, sprites_.rgba.data(), true);
  paintedRevision_ = revision;
}

// u0, v0 belong to the min corner and u1, v1 to the max corner. The meaning of s0 to s2 depends on
// the shape: half width, half height and radius for Rounded, the outline's reach in s0 for Text.
void UiPass::quad(ScreenRect r, float u0, float v0, float u1, float v1, Color c, Shape shape, float s0, float s1,
                  float s2) {
  auto kind = static_cast<float>(static_cast<int>(shape));
  const float corners[4][4] = {{r.min.x, r.min.y, u0, v0}, {r.max.x, r.min.y, u1, v0}, {r.max.x, r.max.y, u1, v1},
                               {r.min.x, r.max.y, u0, v1}};
  for (const auto& k : corners)
    vertices_.insert(vertices_.end(), {k[0], k[1], k[2], k[3], c.r, c.g, c.b, c.a, s0, s1, s2, kind});
}

// `whole` defines the shape and `cut` the part of it that is drawn. The texture coordinates carry
// pixel offsets from the centre of `whole`: a bar 200 wide and half filled runs from -100 to 0, so
// its left corners stay round and the cut edge is straight.
void UiPass::rounded(ScreenRect cut, ScreenRect whole, Color c, float radius) {
  Vec2 centre = whole.centre();
  Vec2 half = whole.size() * 0.5f;
  // A radius above half the shorter side would make opposite corners overlap.
  radius = std::min({radius, half.x, half.y});
  quad(cut, cut.min.x - centre.x, cut.min.y - centre.y, cut.max.x - centre.x, cut.max.y - centre.y, c, Shape::Rounded,
       half.x, half.y, radius);
}

// Looks from the control up through its parents for the nearest enabled, pressed button, so a
// label or icon inside a button shrinks and darkens with it. The pivot is that button's centre,
// which keeps the parts together as they shrink.
UiPass::Style UiPass::styleOf(const engine::GameObject& control) const {
  for (const engine::GameObject* o = &control; o; o = o->parent()) {
    const auto* button = o->getComponent<controls::Button>();
    if (button && button->enabled() && button->pressed()) {
      const auto* rect = o->getComponent<controls::Rect>();
      Vec2 pivot = rect ? rect->placed().centre : Vec2{};
      return {kPressedScale, kPressedBrightness, pivot};
    }
    // Tested after the button, so a button on the canvas object itself still counts, but nothing
    // above the canvas does.
    if (o->getComponent<controls::Canvas>()) break;
  }
  return {};
}

void UiPass::image(const controls::Image& img, ScreenRect r, const Style& style) {
  Color c = dimmed(img.color, style.brightness);
  if (c.a <= 0) return;
  float fill = img.fillAmount();
  // Fills grow from the left or from the bottom, as screen y runs upwards: a box from x = 100 to
  // 300 with a fill of 0.25 is cut at 150.
  auto cutOf = [&](ScreenRect whole) {
    ScreenRect cut = whole;
    if (img.fillMethod == controls::FillMethod::Horizontal) cut.max.x = whole.min.x + (whole.max.x - whole.min.x) * fill;
    if (img.fillMethod == controls::FillMethod::Vertical) cut.max.y = whole.min.y + (whole.max.y - whole.min.y) * fill;
    return cut;
  };
  // The amount matters only with a fill method; an image without one is drawn whole even at 0.
  if (img.fillMethod != controls::FillMethod::None && fill <= 0) return;
  const std::string& sprite = img.sprite;
  if (sprite == "rounded" || sprite == "pill") {
    Vec2 size = r.size();
    // Half the shorter side gives a pill semicircular ends. The fixed radius is in reference
    // pixels, so it is scaled: 28 becomes 14 at a scale of 0.5.
    float radius = sprite == "pill" ? std::min(size.x, size.y) * 0.5f : kCornerRadius * mappingScale_;
    rounded(cutOf(r), r, c, radius);
    return;
  }
  const SpriteCell* cell = sprite.empty() ? nullptr : sprites_.find(sprite);
  // No sprite, or a name the atlas lacks, gives a plain rectangle over the full box rather than
  // the fitted square.
  if (!cell) {
    ScreenRect cut = cutOf(r);
    quad(cut, 0, 0, 0, 0, c, Shape::Fill);
    return;
  }
  ScreenRect whole = fitSquare(r);
  ScreenRect cut = cutOf(whole);
  // The share of the picture left after the cut, 1 when uncut. Texture coordinates are shortened
  // by the same share, so a partly filled picture is cropped, not squeezed. A box without size
  // would divide by zero.
  float tx = whole.size().x > 0 ? (cut.max.x - whole.min.x) / whole.size().x : 0;
  float ty = whole.size().y > 0 ? (cut.max.y - whole.min.y) / whole.size().y : 0;
  // Atlas rows run downwards, screen y upwards: the cell's last row is the picture's bottom.
  quad(cut, cell->u0, cell->v1, cell->u0 + (cell->u1 - cell->u0) * tx, cell->v1 + (cell->v0 - cell->v1) * ty, c,
       Shape::Sprite);
}

// Lays the label out twice: first to count lines and find the widest, which shrinking and vertical
// centring need, then to place the glyphs. px is the screen size of one em.
void UiPass::text(std::string_view label, ScreenRect r, float px, Color c, controls::TextAlignment alignment,
                  FontFace face) {
  if (label.empty() || px <= 0 || c.a <= 0) return;
  const font::FontAtlas& font = font_;
  float boxWidth = r.size().x;
  // Line widths are in ems, so the box width is divided by the text size. A box without width
  // passes 0 and skips the shrinking below.
  auto measure = [&](float size, int& lines, float& widest) {
    lines = 0;
    widest = 0;
    font.forEachLine(face, label, boxWidth > 0 ? boxWidth / size : 0, [&](std::string_view, float w) {
      ++lines;
      widest = std::max(widest, w);
    });
  };
  int lines = 0;
  float widest = 0;
  measure(px, lines, widest);
  // A word too long for its box shrinks the label instead of spilling over its neighbours.
  if (boxWidth > 0 && widest * px > boxWidth) {
    // A widest line of 5 em at 40 px takes 200 px; in a box of 150 the size drops to 30. The
    // smaller size may break lines elsewhere, so they are measured again.
    px = boxWidth / widest;
    measure(px, lines, widest);
  }
  float lineHeight = font.lineHeight(face) * px;
  // Two lines of height 50 start 50 above the box's centre, so their middles fall 25 above and 25
  // below it.
  float top = r.centre().y + lineHeight * static_cast<float>(lines) * 0.5f;
  float outline = luminance(c) > 0.55f ? kOutline : 0;
  int line = 0;
  font.forEachLine(face, label, boxWidth > 0 ? boxWidth / px : 0, [&](std::string_view text, float widthEm) {
    float width = widthEm * px;
    float x = alignment == controls::TextAlignment::Left    ? r.min.x
              : alignment == controls::TextAlignment::Right ? r.max.x - width
                                                            : r.centre().x - width * 0.5f;
    // Centred on the capitals' height, so digits and words sit in the middle of their box.
    float baseline = top - (static_cast<float>(line) + 0.5f) * lineHeight - 0.36f * px;
    // nextCodePoint moves `at` past the character it reads, which may be several bytes long, so
    // the loop header has no step.
    for (std::size_t at = 0; at < text.size();) {
      const Glyph& g = font.glyph(face, nextCodePoint(text, at));
      // A glyph with nothing to draw, such as a space, still moves the pen by its advance.
      if (g.visible) {
        ScreenRect q{{x + g.left * px, baseline + g.bottom * px}, {x + g.right * px, baseline + g.top * px}};
        quad(q, g.u0, g.v1, g.u1, g.v0, c, Shape::Text, outline);
        ++glyphs_;
      }
      x += g.advance * px;
    }
    ++line;
  });
}

// Call only while an ad is showing, as showing() is read straight away. Positions are in reference
// pixels and the layers go from back to front: the dimmed screen, the card, then its contents.
void UiPass::adCard(const services::AdScreen& ads, const controls::CanvasMapping& map, int width, int height) {
  const services::ShownAd& ad = *ads.showing();
  auto at = [&](Vec2 centre, Vec2 size) { return map.toScreen(centre, size); };
  float s = map.scale;
  quad({{0, 0}, {static_cast<float>(width), static_cast<float>(height)}}, 0, 0, 0, 0, {0.02f, 0.03f, 0.06f, 0.82f},
       Shape::Fill);
  ScreenRect card = at({540, 1000}, {940, 1360});
  rounded(card, card, {0.11f, 0.13f, 0.21f, 1}, 40 * s);

  text("Advertisement", at({540, 1590}, {860, 70}), 44 * s, {0.75f, 0.8f, 0.9f, 1}, controls::TextAlignment::Centre,
       FontFace::Bold);
  const char* network = ad.network == services::AdNetworkId::Unit ? "unit network" : "placement network";
  char line[128];
  // A long ad name is cut to fit the buffer. text() turns the line into quads at once, so the same
  // buffer serves the later labels.
  std::snprintf(line, sizeof line, "Test ad \xC2\xB7 %s \xC2\xB7 %s", network, ad.name.c_str());
  text(line, at({540, 1520}, {860, 50}), 32 * s, {0.6f, 0.65f, 0.75f, 1}, controls::TextAlignment::Centre,
       FontFace::Regular);

  // The "ad": a slowly shifting colour field, so a frozen card is told apart from a playing one.
  float phase = static_cast<float>(ad.elapsedSeconds) * 0.6f;
  // The channels swing 2 radians out of step and stay within 0 to 1; red, for one, moves between
  // 0.05 and 0.35. A full cycle takes about 10.5 seconds.
  Color field{0.2f + 0.15f * std::sin(phase), 0.55f + 0.1f * std::sin(phase + 2), 0.75f + 0.1f * std::sin(phase + 4), 1};
  ScreenRect screen = at({540, 1090}, {820, 620});
  rounded(screen, screen, field, 28 * s);
  ScreenRect icon = at({540, 1150}, {220, 220});
  const SpriteCell* play = sprites_.find(kAdPlayMark);
  quad(icon, play->u0, play->v1, play->u1, play->v0, {1, 1, 1, 0.9f}, Shape::Sprite);
  text(isRewarded(ad) ? "Watch to the end for your reward" : "Thanks for playing Skyfling!", at({540, 900}, {760, 60}),
       40 * s, {1, 1, 1, 1}, controls::TextAlignment::Centre, FontFace::Bold);

  int left = secondsLeft(ad);
  // An ad without a length gets no countdown or bar, which also keeps the division below away from
  // zero.
  if (ad.lengthSeconds > 0) {
    std::snprintf(line, sizeof line, isRewarded(ad) ? "Reward in %d s" : "Ad ends in %d s", left);
    text(line, at({540, 700}, {800, 70}), 54 * s, {1, 1, 1, 1}, controls::TextAlignment::Centre, FontFace::Bold);
    ScreenRect track = at({540, 610}, {820, 26});
    rounded(track, track, {0.25f, 0.28f, 0.38f, 1}, 13 * s);
    ScreenRect done = track;
    // After 3 of 12 seconds the bar covers a quarter of the track, 205 of its 820 units. The clamp
    // stops it at the track's end if the ad runs over.
    done.max.x = track.min.x + (track.max.x - track.min.x) *
                                   static_cast<float>(std::clamp(ad.elapsedSeconds / ad.lengthSeconds, 0.0, 1.0));
    rounded(done, track, {1.0f, 0.8f, 0.2f, 1}, 13 * s);
  }

  AdCardButton button = adCardButton(ad);
  ScreenRect b = at(button.centre, button.size);
  rounded(b, b, button.active ? Color{1, 1, 1, 1} : Color{0.35f, 0.38f, 0.48f, 1}, 70 * s);
  // Stays for any result other than Skipped and Closed.
  const char* label = "Close";
  if (button.result == services::AdResult::Skipped) {
    if (button.active) {
      label = "Skip ad";
    } else {
      // Rounds up, so 2.3 seconds left reads 3. The tiny subtraction stops a floating-point
      // remainder just above 3 from reading 4.
      std::snprintf(line, sizeof line, "Skip in %d",
                    static_cast<int>(std::ceil(kSkipAfterSeconds - ad.elapsedSeconds - 1e-9)));
      label = line;
    }
  } else if (button.result == services::AdResult::Closed) {
    label = "Close (no reward)";
  }
  text(label, b, 48 * s, button.active ? Color{0.1f, 0.12f, 0.2f, 1} : Color{0.8f, 0.82f, 0.9f, 1},
       controls::TextAlignment::Centre, FontFace::Bold);
}

// Along the foot of the screen, under the thumb's buttons, where no screen of the game puts a
// control.
void UiPass::captionPill(std::string_view caption, const controls::CanvasMapping& map) {
  // Tied to the bottom edge, with a reference box from y = 35 to 125.
  ScreenRect pill = map.toScreen({540, 80}, {640, 90}, controls::Edge::Bottom);
  rounded(pill, pill, {0.02f, 0.03f, 0.06f, 0.72f}, pill.size().y * 0.5f);
  text(caption, pill, 44 * map.scale, {1, 1, 1, 1}, controls::TextAlignment::Centre, FontFace::Bold);
}

void UiPass::flush(int width, int height) {
  if (vertices_.empty()) return;
  std::size_t quads = vertices_.size() / (4 * kFloatsPerVertex);
  if (quads > quadCapacity_) {
    // At least doubling keeps regrowth rare: from 100, a need of 120 gives 200, while a need of
    // 250 gives 250.
    quadCapacity_ = std::max(quads, quadCapacity_ * 2);
    // Indices are the same for every frame: written once per growth.
    std::vector<unsigned> indices;
    indices.reserve(quadCapacity_ * 6);
    for (unsigned q = 0; q < quadCapacity_; ++q)
      indices.insert(indices.end(), {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3});
    // The vertex array records the index buffer's binding, so it has to be bound first.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)), indices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadCapacity_ * 4 * kFloatsPerVertex * sizeof(float)),
                 nullptr, GL_STREAM_DRAW);
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Overwrites just the front of the buffer; the draw call below counts this frame's quads, so
  // leftovers further back are not drawn.
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data());
  glUseProgram(program_);
  glUniform2f(screenAt_, static_cast<float>(width), static_cast<float>(height));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, spriteTexture_);
  glUniform1i(spritesAt_, 0);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, fontTexture_);
  glUniform1i(fontAt_, 1);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque framebuffer stays opaque: 0.5 drawn over 1 gives
  // 0.5 + 1 × 0.5 = 1, where the colour factors would leave 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
  // Later code that binds a texture without choosing a unit, as texture() does, lands on unit 0
  // again.
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(0);
}

void UiPass::draw(engine::Runtime& rt, int width, int height, const services::AdScreen* ads, std::string_view caption,
                  FrameStats& stats) {
  vertices_.clear();
  glyphs_ = 0;
  // Worked out anew each frame, so a resize or a change of the safe insets takes effect at once.
  const controls::CanvasMapping map = controls::CanvasMapping::forScreen(
      static_cast<float>(width), static_cast<float>(height), rt.service<controls::Ui>().safeInsets());
  mappingScale_ = map.scale;
  paintSprites(rt);
  rt.service<controls::Ui>().drawList(controls_);
  for (engine::GameObject* control : controls_) {
    const auto* rect = control->getComponent<controls::Rect>();
    Style style = styleOf(*control);
    controls::Rect::Placed at = rect->placed();
    // The press is applied in reference pixels, before mapping to the screen: at 0.94 a centre 100
    // from the pivot moves to 94 and a width of 200 becomes 188.
    ScreenRect r = map.toScreen(style.pivot + (at.centre - style.pivot) * style.scale, at.size * style.scale, at.edge);
    bool drawn = false;
    // The image goes in before the text, so a control with both has its label on top of its own
    // background.
    if (const auto* img = control->getComponent<controls::Image>(); img && img->enabled()) {
      image(*img, r, style);
      drawn = true;
    }
    if (const auto* label = control->getComponent<controls::Text>(); label && label->enabled()) {
      FontFace face = label->fontSize >= kBoldFrom ? FontFace::Bold : FontFace::Regular;
      text(label->text, r, static_cast<float>(label->fontSize) * map.scale, dimmed(label->color, style.brightness),
           label->alignment, face);
      drawn = true;
    }
    // A control with both image and text counts once, and it counts even if its colour was fully
    // transparent and added no quads.
    if (drawn) ++stats.controlsDrawn;
  }
  // The ad card takes precedence: a caption is left out while an ad is busy.
  if (ads && ads->busy()) {
    adCard(*ads, map, width, height);
    stats.adCardShown = true;
  } else if (!caption.empty()) {
    captionPill(caption, map);
    stats.captionShown = true;
  }
  // Read after the card or caption, so their glyphs are included.
  stats.glyphsDrawn = glyphs_;
  flush(width, height);
}

}  // namespace render::gl
