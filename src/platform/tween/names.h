#pragma once
// Case-blind text helpers shared by the ease, loop and argument tables: scene data spells the
// same name as "EaseType", "easetype" or "easeType", and all of them must mean one thing.

#include <string>
#include <string_view>

namespace tween {

// True when both texts are equal ignoring ASCII letter case.
bool equalsIgnoreCase(std::string_view a, std::string_view b);
// The text with ASCII letters in lower case; other bytes are kept as they are.
std::string lowered(std::string_view text);

}  // namespace tween
