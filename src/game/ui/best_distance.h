#pragma once
// The best distance as the menus and the failed screen show it.

#include <string>

// "Best 814 m" for the saved best distance; empty while no run has flown a whole meter yet, so
// a new player sees no "Best 0 m".
std::string bestDistanceText();
