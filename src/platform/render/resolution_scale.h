#pragma once
// How much of the screen's resolution the 3D scene is drawn at, chosen from the measured time
// between shown frames. Filling pixels is what a phone's GPU (and Mesa's software renderer) runs
// short of first, so when frames are slow the world is drawn into fewer pixels and stretched over
// the screen; the screen controls are drawn at the full resolution all the same and stay sharp.
//
// The scale goes down at once when a half second of frames is slow, by as much as the fill cost
// (the square of the scale) says; it goes up one step at a time, only after the frames have met
// the budget for a while. A step up that turns out slow doubles the wait before the next try,
// so the scale settles instead of flickering between two sizes.
//
//   render::ResolutionScale scale;                          // kept across frames
//   scale = render::nextScale(scale, secondsSinceLastFrame);  // once per shown frame
//   renderer.setSceneScale(scale.scale);

namespace render {

// Pixels per point worth filling at most, on the desktop's window and on the web page alike: a 3×
// phone would pay nine pixels per point for a picture the eye hardly tells apart from four.
inline constexpr float kMaxPixelRatio = 2;

// The fewest pixels the 3D scene is drawn into when frames are slow: a third of a small phone's
// screen (360 × 640), which still reads, stretched, on a bigger one. Half the resolution each
// way keeps a quarter of the pixels, which on a big screen is still several times this and, in
// software rendering, more than a frame's time can fill.
inline constexpr float kFewestScenePixels = 360 * 640 / 3.0f;

struct ScalePolicy {
  float budget = 1.0f / 60;  // seconds a frame may take
  float lowest = 0.5f;       // below this the world turns to mush (see scaleFloor for big screens)
  float highest = 1;         // the ceiling: 1, or less on a screen denser than is worth filling
  float period = 0.5f;       // seconds of frames averaged for one decision
  float slowAbove = 1.25f;   // an average above budget × this is slow: the scale goes down
  float metUpTo = 1.08f;     // an average up to budget × this meets the budget (a refresh's jitter)
  float step = 0.1f;         // one step up
  float longestWait = 64;    // the wait doubles after each failed step up, up to this
  float hitchAbove = 0.25f;  // a longer frame (a load, a pause) says nothing of the steady cost
};

struct ResolutionScale {
  float scale = 1;
  // Working state: the frames of the period under way, how long the budget has been met, the wait
  // before the next step up, and whether the last change was a step up not yet borne out.
  float periodSeconds = 0;
  int periodFrames = 0;
  float metFor = 0;
  float wait = 2;  // seconds of met frames before a step up
  bool tryingUp = false;
};

// The state after one more shown frame that took `frameSeconds`.
ResolutionScale nextScale(ResolutionScale state, float frameSeconds, const ScalePolicy& policy = {});

// The highest scale worth drawing on a screen of `pixelRatio` pixels per point: 1 up to
// kMaxPixelRatio, less on denser screens, so they are filled at kMaxPixelRatio.
float scaleCeiling(float pixelRatio);

// The lowest scale worth going down to on a screen of `pixels` pixels: half, or on a screen of
// more than four times kFewestScenePixels the scale that fills about that many, but never below
// 0.35, where the world turns to mush.
float scaleFloor(float pixels);

}  // namespace render
