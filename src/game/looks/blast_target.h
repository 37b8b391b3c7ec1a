#pragma once
// The ball as the blast timer sees it. The ball's rules implement it and put the live ball in
// `watched`, so the looks end a ball that goes too long without a bounce without knowing the
// ball's type: the arrow runs from the ball to its looks only.

class BlastTarget {
 public:
  // The live ball, or null: set by the ball's creation hook, cleared when the ball is removed.
  static inline BlastTarget* watched = nullptr;

  // Inside a booster tunnel: the timer runs back down.
  virtual bool inTunnel() const = 0;
  // The timer ran out: the ball is lost, bursts, hides and stops where it is.
  virtual void blast() = 0;

 protected:
  ~BlastTarget() = default;
};
