/*
 * Applies the frame's delta of a lone touch to the object: at the default sensitivity a 50 pixel
 * drag moves it 0.5 meters.
 */
#include "platform/input/touch_translate.h"

#include "platform/input/input.h"
#include "platform/runtime/object.h"

namespace input {

void TouchTranslate::Update() {
  const Input& in = runtime().service<Input>();
  if (in.touchCount() != 1) return;
  const Touch& t = in.touch(0);
  if (t.overControl) return;
  engine::Vec2 drag = t.deltaPosition * sensitivity;
  if (drag == engine::Vec2{}) return;
  transform().translate({drag.x, drag.y, 0});
}

}  // namespace input
