#pragma once
// The pictures a game paints for its screen controls, by name: an Image names one in its
// `sprite`, and the back end paints every picture into its atlas before it draws them. The game
// fills the library when it registers its scenes; the platform itself names no picture.
//
//   auto& sprites = rt.service<render::SpriteLibrary>();
//   sprites.define("badge", badge);          // badge(render::sprite::Painter&) paints it
//   sprites.alias("badge_gold", "badge");    // another name for the same picture
//
// An Image whose sprite the library lacks is drawn as a plain rectangle of its colour.

#include <string>
#include <string_view>
#include <vector>

#include "platform/render/sprite_painter.h"
#include "platform/runtime/runtime.h"

namespace render {

using SpritePaint = void (*)(sprite::Painter&);

struct SpriteRecipe {
  std::string name;
  SpritePaint paint;
};

struct SpriteAlias {
  std::string name;
  std::string picture;  // the recipe it shows
};

class SpriteLibrary : public engine::Service {
 public:
  explicit SpriteLibrary(engine::Runtime&);

  // Names a picture; a later definition of the same name replaces the earlier one.
  void define(std::string name, SpritePaint paint);
  // Lets `name` show the picture `picture`.
  void alias(std::string name, std::string picture);

  const std::vector<SpriteRecipe>& recipes() const { return recipes_; }
  const std::vector<SpriteAlias>& aliases() const { return aliases_; }
  // Changes with every definition, and differs between libraries: a back end repaints its
  // atlas when the revision it painted is no longer the library's.
  unsigned revision() const { return revision_; }

 private:
  std::vector<SpriteRecipe> recipes_;
  std::vector<SpriteAlias> aliases_;
  unsigned revision_;
};

}  // namespace render
