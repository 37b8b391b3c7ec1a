// The sprite library: a name defined again replaces its picture, and every change gives a
// revision no other library has, so a back end knows when to repaint.
#include <gtest/gtest.h>

#include "platform/render/sprite_library.h"
#include "platform/runtime/runtime.h"

namespace {

void first(render::sprite::Painter&) {}
void second(render::sprite::Painter&) {}

TEST(SpriteLibrary, ADefinitionAgainReplacesAndEveryChangeIsANewRevision) {
  engine::Runtime rt;
  auto& library = rt.service<render::SpriteLibrary>();
  unsigned empty = library.revision();
  library.define("badge", first);
  unsigned one = library.revision();
  library.define("badge", second);
  library.alias("badge_gold", "badge");
  library.alias("badge_gold", "badge");
  ASSERT_EQ(library.recipes().size(), 1u);
  EXPECT_EQ(library.recipes()[0].paint, second);
  ASSERT_EQ(library.aliases().size(), 1u);
  EXPECT_NE(one, empty);
  EXPECT_NE(library.revision(), one);

  engine::Runtime other;
  EXPECT_NE(other.service<render::SpriteLibrary>().revision(), library.revision())
      << "a fresh library is never mistaken for one already painted";
}

}  // namespace
