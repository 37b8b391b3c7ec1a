#pragma once
// What the host's queries answer, as JSON objects in a fixed field order.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Runtime;
}

namespace app {

using OrderedJson = nlohmann::ordered_json;

// {"query": path, "found": ..., "active", "tag", "children", "text", "fill", "position",
// "velocity"}: each field where it applies.
OrderedJson queryReport(engine::Runtime& rt, std::string_view path);
// {"frame", "time", "unscaledTime", "timeScale", "gameStates", "coins", "gems", "meterScore",
// "multiplier", "ball": {"position", "velocity"}}; null for a manager the scene lacks.
OrderedJson stateReport(engine::Runtime& rt);
// {"prefs": {key: int, string or null}}; a string that is not UTF-8 shows as
// {"not_utf8": "caf\\xe9"}, each stray byte escaped.
OrderedJson prefsReport(const std::vector<std::string>& keys);

// {"warning": message, key: value}: a well-formed line the game could not follow.
OrderedJson warningReport(std::string message, const char* key, const std::string& value);

// A float as JSON with its shortest exact decimal form (0.8f shows as 0.8).
double tidy(float value);

}  // namespace app
