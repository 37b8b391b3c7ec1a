#pragma once
// What the endless course, the power-ups and the looks add to the headless host:
//
//   {"state": true}   gains "segments" (z of each live course segment, oldest first),
//                     "isPowerUp", "powerUps": {"isflying", "coinDouble", "isPotionGet",
//                     "multiplyScore", "intunnel"}, "blastTimer" and "skinNo"

#include "app/host/reports.h"

namespace app {

// Adds the course fields to a state report; null where the loaded scene lacks the ball, the
// course builder or the skin manager.
void addCourseState(engine::Runtime& rt, OrderedJson& report);

}  // namespace app
