#pragma once
// Every key of the saved progress that a run may read: the game's own, and those named after the
// scene's balls (the skin key, and the bare name the ball list's buttons read) and colours. A
// run's record keeps the values of these and of nothing else in the store.

#include <string>
#include <vector>

namespace scene {

std::vector<std::string> runSavedKeys();

}  // namespace scene
