#pragma once
// The component that runs an object's tweens. The tween operations (tween.h) add it to their
// target on first use; removing it (stopAll) stops every tween of that object where it stands.
//
// Rules every tween follows:
//   - A tween asked for in frame N first moves in frame N + 1, whatever the order of hooks.
//   - Its start values are read when it begins: at the call, or when its delay ends.
//   - One tween per channel (scale, position, rotation, audio): a tween that begins stops the
//     one of its channel that was running, which stays where it was. A From tween has already
//     jumped to its start, so it takes its channel at the call even with a delay.
//   - Scaled time unless "ignoretimescale" is set: at time scale 0 a scaled tween stands still.
//   - "oncomplete" runs after the last value is written; replaced, stopped and looping tweens
//     never complete.
//   - Tweens of an inactive object wait, and go on when it is active again.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/recycled_blocks.h"
#include "platform/tween/args.h"
#include "platform/tween/interp.h"

namespace engine {
class GameObject;
}

namespace tween {

// What a tween writes; two tweens of one channel never run at once.
enum class Channel { none, scale, position, rotation, audio };

// One timed change of an object. Subclasses say what to read when it begins and what to write
// for each point of its run. Tweens come and go in play (a coin, a bounce): they take recycled
// blocks, not the C heap.
class Tween : public engine::recycled::Object {
 public:
  // Reads "time", "delay", "EaseType", "LoopType", "ignoretimescale" and "oncomplete".
  Tween(const Args& args, Channel channel);
  // The same with the timing given instead of read ("ignoretimescale" and "oncomplete" still are).
  Tween(const Args& args, Channel channel, Timing timing);
  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  Channel channel() const { return channel_; }
  // True while the delay is still running.
  bool waiting() const { return clock_.waiting(); }

 protected:
  // Reads the start values from the target; runs once, when the tween begins.
  virtual void begin(engine::GameObject& /*target*/) {}
  // Writes the value for `t`, the run's progress 0..1 after the loop type (not yet eased).
  virtual void apply(engine::GameObject& target, float t) = 0;
  // The curve the arguments asked for.
  EaseType ease() const { return ease_; }
  // Call from the constructor when the start is already on the object (From tweens).
  void claimAtOnce() { claimAtOnce_ = true; }

 private:
  friend class Tweener;
  Track<float> clock_;  // linear 0..1 with the delay and loop; subclasses ease it themselves
  EaseType ease_;
  Channel channel_;
  bool unscaled_;
  std::function<void()> onComplete_;
  long askedInFrame_ = 0;
  bool claimAtOnce_ = false;
  bool begun_ = false;
  bool claimed_ = false;
  bool over_ = false;  // finished, replaced or stopped; dropped after the walk
};

class Tweener : public engine::Behaviour {
 public:
  // Takes the tween over; it begins now unless it has a delay (see the rules above).
  void add(std::unique_ptr<Tween> tween);
  // True while a tween is waiting or running.
  bool busy() const;
  // Tweens waiting or running.
  std::size_t count() const;

  void Update() override;

 private:
  void beginTween(Tween& tween);
  // Stops every other claimed tween of the same channel.
  void claim(Tween& tween);

  engine::recycled::Vector<std::unique_ptr<Tween>> tweens_;
};

// The object's tweener, added when it has none (a tweener being removed does not count).
Tweener& tweenerOf(engine::GameObject& target);

}  // namespace tween
