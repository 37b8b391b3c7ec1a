/*
 * Keeps operations in a map by name and checks a script's JSON arguments against their declared
 * types. checkArgs() compares the counts first and then asks fits() about the arguments in order,
 * so the first mismatch becomes the error text. The check belongs before an operation's `run`,
 * which is handed the raw JSON array.
 */
#include "app/host/call_registry.h"

#include <cmath>
#include <limits>

namespace app {

void CallRegistry::add(std::string name, std::vector<ArgType> params, std::function<bool(const nlohmann::json&)> run) {
  // Adding a name a second time replaces the earlier operation.
  operations_[std::move(name)] = Operation{std::move(params), std::move(run)};
}

const Operation* CallRegistry::find(std::string_view name) const {
  // The map's std::less<> comparator lets a string_view be looked up without building a
  // std::string.
  auto it = operations_.find(name);
  return it == operations_.end() ? nullptr : &it->second;
}

std::vector<std::string> CallRegistry::names() const {
  std::vector<std::string> out;
  for (const auto& [name, op] : operations_) out.push_back(name);
  return out;
}

namespace {
std::string_view typeName(ArgType t) {
  switch (t) {
    case ArgType::Bool: return "bool";
    case ArgType::Int: return "int";
    case ArgType::Float: return "float";
    case ArgType::String: return "string";
  }
  return "?";
}

// What the type's range is, where a number can have the right type and still not fit.
std::string_view rangeNote(ArgType t) {
  switch (t) {
    case ArgType::Int: return " (32 bits)";
    case ArgType::Float: return " (within 3.4e38 of 0)";
    default: return "";
  }
}

bool fits(ArgType t, const nlohmann::json& v) {
  switch (t) {
    case ArgType::Bool: return v.is_boolean();
    case ArgType::Int:
      // is_number_integer() is also true for unsigned values, so these are tested first:
      // 18446744073709551615 read as int64_t would become -1 and pass.
      if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= std::uint64_t{std::numeric_limits<int>::max()};
      if (v.is_number_integer()) {
        auto i = v.get<std::int64_t>();
        return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
      }
      return false;
    // The game takes it as a float: a double beyond the float range would arrive infinite.
    case ArgType::Float: return v.is_number() && std::fabs(v.get<double>()) <= std::numeric_limits<float>::max();
    case ArgType::String: return v.is_string();
  }
  return false;
}
}  // namespace

std::string describeParams(const std::vector<ArgType>& params) {
  std::string out = "(";
  for (std::size_t i = 0; i < params.size(); ++i) {
    if (i) out += ", ";
    out += typeName(params[i]);
  }
  return out + ")";
}

std::string checkArgs(const std::vector<ArgType>& params, const nlohmann::json& args) {
  if (!args.is_array()) return "\"args\" must be an array";
  if (args.size() != params.size())
    return "takes " + std::to_string(params.size()) + " argument(s) " + describeParams(params) + ", got " +
           std::to_string(args.size());
  // Arguments are numbered from 1 in the message: {Int, Bool} given [1, 2] yields "argument 2 must
  // be bool, got 2".
  for (std::size_t i = 0; i < params.size(); ++i)
    if (!fits(params[i], args[i]))
      return "argument " + std::to_string(i + 1) + " must be " + std::string(typeName(params[i])) +
             std::string(rangeNote(params[i])) + ", got " + args[i].dump();
  return {};
}

}  // namespace app
