#include "platform/render/sprite_library.h"

#include <atomic>

namespace render {
namespace {

// One count for every library of the process, so no two libraries share a revision.
unsigned nextRevision() {
  static std::atomic<unsigned> counter{0};
  return ++counter;
}

}  // namespace

SpriteLibrary::SpriteLibrary(engine::Runtime&) : revision_(nextRevision()) {}

void SpriteLibrary::define(std::string name, SpritePaint paint) {
  revision_ = nextRevision();
  for (SpriteRecipe& r : recipes_)
    if (r.name == name) {
      r.paint = paint;
      return;
    }
  recipes_.push_back({std::move(name), paint});
}

void SpriteLibrary::alias(std::string name, std::string picture) {
  revision_ = nextRevision();
  for (SpriteAlias& a : aliases_)
    if (a.name == name) {
      a.picture = std::move(picture);
      return;
    }
  aliases_.push_back({std::move(name), std::move(picture)});
}

}  // namespace render
