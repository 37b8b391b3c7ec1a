#pragma once
// Movement along a path, the part of moveTo that "path" selects.

#include "platform/tween/args.h"

namespace engine {
class GameObject;
}

namespace tween {

// Runs the object from where it stands through every point of "path" (world points, or the
// parent's space with "islocal"), eased along the whole curve. An empty path logs a warning and
// moves nothing.
void startPath(engine::GameObject& target, const Args& args);

}  // namespace tween
