/*
 * On waking, schedules its own object's removal with lifetime as the delay.
 */
#include "platform/render/self_destruct.h"

#include "platform/runtime/runtime.h"

namespace render {

void SelfDestruct::Awake() { runtime().destroy(&gameObject(), lifetime); }

}  // namespace render
