#pragma once
// The game operations a script may call by name ("Ui_Manager.OnRestart"): the ones the scene
// binds to controls and the ones no code calls. Each entry knows its parameter types, so a bad
// call is caught before anything runs.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/runtime/runtime.h"

namespace app {

enum class ArgType { Bool, Int, Float, String };

struct Operation {
  std::vector<ArgType> params;
  // Runs the operation with checked arguments; false when its target does not exist right now
  // (no such manager in the scene), which the host reports as a warning.
  std::function<bool(const nlohmann::json& args)> run;
};

class CallRegistry {
 public:
  void add(std::string name, std::vector<ArgType> params, std::function<bool(const nlohmann::json&)> run);
  // The operation of that name, or null.
  const Operation* find(std::string_view name) const;
  // Every name, sorted.
  std::vector<std::string> names() const;

 private:
  std::map<std::string, Operation, std::less<>> operations_;
};

// Empty when `args` fits `params` (count and types; integers count as floats), otherwise what
// does not fit.
std::string checkArgs(const std::vector<ArgType>& params, const nlohmann::json& args);
// "(bool, int)": the parameter list as scripts see it in error messages.
std::string describeParams(const std::vector<ArgType>& params);

// Every game operation the host can call.
CallRegistry gameOperations();

// The loaded scene's behaviour of type T (inactive ones too), looked up when an operation runs:
// the host reaches the scene from outside, as a player's taps do.
template <class T>
T* inScene() {
  engine::Runtime* rt = engine::Runtime::current();
  return rt ? rt->findObjectOfType<T>(true) : nullptr;
}

}  // namespace app
