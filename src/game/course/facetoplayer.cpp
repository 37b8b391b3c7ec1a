#include "game/course/facetoplayer.h"

#include "game/course/rotators.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

namespace {
// The band in which a prop turns to the ball: too close it would spin wildly, too far it is
// not seen.
constexpr float nearLimit = 50;
constexpr float farLimit = 250;
// How long after it first runs the prop lets its spinning child go, and the child's size then.
constexpr float changeDelay = 1.5f;
constexpr float detachedScale = 9;
}  // namespace

void facetoplayer::Start() {
  player = runtime().find("ball");
  invoke(&facetoplayer::Change, changeDelay, "Change");
}

void facetoplayer::Update() {
  if (!player) return;
  engine::Vec3 ball = player->transform().position();
  float d = engine::distance(transform().position(), ball);
  if (d > nearLimit && d < farLimit) transform().lookAt(ball);
}

void facetoplayer::Change() {
  RotateSample* found = nullptr;
  for (engine::GameObject* child : gameObject().children())
    if ((found = child->getComponentInChildren<RotateSample>(true))) break;
  rot = found;
  if (!found) return;
  coin = &found->gameObject();
  coin->setParent(nullptr, true);
  coin->transform().setLocalScale({detachedScale, detachedScale, detachedScale});
}

void facetoplayer::OnDestroy() {
  if (coin) runtime().destroy(coin.get());
}
