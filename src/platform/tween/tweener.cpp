/*
 * Runs an object's tweens: add queues one, and Update advances each clock, begins tweens whose
 * delay has ended, applies them and fires their completion callbacks. A tween that begins claims
 * its channel and ends the earlier claimant. Ended tweens are just marked over and are erased
 * after the loop, and the component disables itself once the list is empty.
 */
#include "platform/tween/tweener.h"

#include <algorithm>

#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "platform/tween/tween.h"

namespace tween {

Tween::Tween(const Args& args, Channel channel) : Tween(args, channel, timingFrom(args)) {}

// The clock is linear so that its percentage is plain progress; the requested curve is kept apart
// in ease_ for the tween to apply itself.
Tween::Tween(const Args& args, Channel channel, Timing timing)
    : clock_(0, 1, Timing{timing.duration, timing.delay, EaseType::linear, timing.loop}),
      ease_(timing.ease),
      channel_(channel),
      unscaled_(args.getBool(key::ignoreTimeScale)) {
  if (const auto* done = args.getObject<std::function<void()>>(key::onComplete)) onComplete_ = *done;
}

void Tweener::add(std::unique_ptr<Tween> tween) {
  Tween& added = *tween;
  // Update skips a tween during the frame it was added in, so its first step falls in a later
  // frame.
  added.askedInFrame_ = runtime().time().frameCount;
  tweens_.push_back(std::move(tween));
  if (!added.waiting())
    beginTween(added);
  else if (added.claimAtOnce_)
    claim(added);
  if (!enabled()) setEnabled(true);
}

bool Tweener::busy() const { return count() > 0; }

std::size_t Tweener::count() const {
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->over_; }));
}

void Tweener::beginTween(Tween& tween) {
  tween.begun_ = true;
  tween.begin(gameObject());
  claim(tween);
}

void Tweener::claim(Tween& tween) {
  tween.claimed_ = true;
  if (tween.channel_ == Channel::none) return;
  // Tweens still waiting without a claim are spared; they take the channel when their own delay
  // ends.
  for (auto& other : tweens_)
    if (other.get() != &tween && other->channel_ == tween.channel_ && other->claimed_) other->over_ = true;
}

void Tweener::Update() {
  const engine::Time& clock = runtime().time();
  const float scaled = clock.deltaTime;
  // Capped so that a long stall does not make a real-time tween leap ahead.
  const float unscaled = std::min(clock.unscaledDeltaTime, clock.maximumDeltaTime);
  // By index: a completion callback may start tweens here, which moves the list.
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    // Refers to the tween itself, not its list slot, so it stays valid when a callback grows the
    // list.
    Tween& tween = *tweens_[i];
    if (tween.over_ || tween.askedInFrame_ == clock.frameCount) continue;
    float dt = tween.unscaled_ ? unscaled : scaled;
    if (!(dt > 0)) continue;
    tween.clock_.advance(dt);
    // The clock carries over time beyond the delay: with 0.1 seconds left and a dt of 0.3, the
    // tween begins and is applied 0.2 seconds in.
    if (!tween.begun_ && !tween.clock_.waiting()) beginTween(tween);
    if (!tween.begun_ || tween.over_) continue;
    tween.apply(gameObject(), tween.clock_.percentage());
    if (!tween.clock_.done()) continue;
    tween.over_ = true;
    if (tween.onComplete_) {
      // Moved to a local so the function being run no longer depends on the tween.
      std::function<void()> done = std::move(tween.onComplete_);
      done();
      if (isBeingDestroyed()) return;  // the callback stopped everything
    }
  }
  // Erasing here rather than in the loop keeps its indexes valid.
  std::erase_if(tweens_, [](const auto& t) { return t->over_; });
  if (tweens_.empty()) setEnabled(false);  // idle: no per-frame cost until the next tween
}

Tweener& tweenerOf(engine::GameObject& target) {
  if (auto* existing = target.getComponent<Tweener>()) return *existing;
  return *target.addComponent<Tweener>();
}

void stopAll(engine::GameObject& target) {
  // Uses getComponent instead of tweenerOf, which would add a tweener just to destroy it.
  if (auto* tweener = target.getComponent<Tweener>()) target.runtime().destroy(tweener);
}

bool isTweening(const engine::GameObject& target) {
  const auto* tweener = target.getComponent<Tweener>();
  return tweener && tweener->busy();
}

}  // namespace tween
