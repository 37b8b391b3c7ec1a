#pragma once
// Finger positions for steering, in the pixels of the 1080×1920 reference canvas the screens are
// laid out in: a pixel of a small window is a longer finger movement than a pixel of a dense
// phone, so measuring in screen pixels would steer harder on one than on the other.

#include "platform/controls/ui.h"
#include "platform/runtime/math.h"
#include "platform/runtime/runtime.h"

inline engine::Vec2 toCanvasPixels(engine::Runtime& rt, engine::Vec2 screen) {
  return rt.service<controls::Ui>().mapping().toReference(screen);
}
