#pragma once
// The game's sounds, synthesised at start-up: the effects in number order as the sound manager
// plays them, and the two sounds that belong to an object of their own.

#include <vector>

#include "platform/audio/clip.h"

namespace scene {

// The 21 effect clips, index = sound number. Each number that plays has a clip named after its
// own recipe, so a clip's name tells its number; the unused numbers share one clip.
std::vector<audio::ClipRef> gameplaySoundClips();
// The catapult arm's creak while the bar draws it back.
audio::ClipRef armCreakClip();
// The tune the sound manager's own source loops while the christmas ball is chosen.
audio::ClipRef christmasTuneClip();
// The wind the ball hears in flight, looped and following its speed.
audio::ClipRef flightWindClip();
// The menus' tune, looped while a menu is up.
audio::ClipRef menuTuneClip();

}  // namespace scene
