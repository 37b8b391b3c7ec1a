#pragma once
// The daily-reward calendar of the game scene: the calendar with its window and day entries,
// and the listener that totals the claimed rewards.

namespace engine {
class Runtime;
}

namespace scene {

// Builds the calendar into the scene being built. A calendar kept from an earlier load stays
// the one in use, so only the listener is built again then.
void buildCalendar(engine::Runtime& rt);

}  // namespace scene
