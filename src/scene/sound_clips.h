#pragma once
// The game's sound effects in number order, as the sound manager plays them.

#include <vector>

#include "platform/audio/clip.h"

namespace scene {

// The 21 effect clips, index = sound number. Until the synthesised audio exists these are
// named clips of the right lengths without samples, which is all a headless run needs.
std::vector<audio::ClipRef> gameplaySoundClips();

}  // namespace scene
