/*
 * Keeps a tween's named arguments in one flat list and reads them back by type. Writes go through
 * put and reads through find; both scan the list without regard to letter case, which keeps a name
 * to a single entry. The getters then test which type is stored and hand back the caller's
 * fallback on a mismatch, with int and float converting into each other where a number is wanted.
 * getString and getPoints return views into the table, not copies.
 */
#include "platform/tween/args.h"

#include <cmath>
#include <optional>

#include "platform/tween/names.h"

namespace tween {
namespace {

// A float counts as a number only when it is whole, so 21.5 is not taken for 21.
std::optional<int> wholeNumber(const Args::Value& v) {
  if (const int* i = std::get_if<int>(&v)) return *i;
  if (const float* f = std::get_if<float>(&v)) {
    // The finite and size tests come before the cast, because casting NaN, infinity or a float
    // beyond the int range is undefined behaviour.
    if (std::isfinite(*f) && std::trunc(*f) == *f && std::fabs(*f) < 1e9f) return static_cast<int>(*f);
  }
  return std::nullopt;
}

}  // namespace

Args& Args::put(std::string_view key, Value value) {
  for (auto& [name, stored] : entries_) {
    if (equalsIgnoreCase(name, key)) {
      stored = std::move(value);
      return *this;
    }
  }
  // A new key goes to the end, while a replaced one keeps its old place in the list.
  entries_.emplace_back(lowered(key), std::move(value));
  return *this;
}

const Args::Value* Args::find(std::string_view key) const {
  for (const auto& [name, stored] : entries_) {
    if (equalsIgnoreCase(name, key)) return &stored;
  }
  return nullptr;
}

float Args::getFloat(std::string_view key, float fallback) const {
  const Value* v = find(key);
  if (!v) return fallback;
  if (const float* f = std::get_if<float>(v)) return *f;
  if (const int* i = std::get_if<int>(v)) return static_cast<float>(*i);
  return fallback;
}

int Args::getInt(std::string_view key, int fallback) const {
  const Value* v = find(key);
  if (!v) return fallback;
  if (const int* i = std::get_if<int>(v)) return *i;
  if (const float* f = std::get_if<float>(v)) {
    // Unlike wholeNumber this accepts fractions: 21.9 gives 21 and -21.9 gives -21.
    if (std::isfinite(*f) && std::fabs(*f) < 1e9f) return static_cast<int>(*f);
  }
  return fallback;
}

bool Args::getBool(std::string_view key, bool fallback) const {
  const Value* v = find(key);
  const bool* b = v ? std::get_if<bool>(v) : nullptr;
  return b ? *b : fallback;
}

std::string_view Args::getString(std::string_view key, std::string_view fallback) const {
  const Value* v = find(key);
  const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? std::string_view(*s) : fallback;
}

engine::Vec3 Args::getVec3(std::string_view key, engine::Vec3 fallback) const {
  const Value* v = find(key);
  const engine::Vec3* p = v ? std::get_if<engine::Vec3>(v) : nullptr;
  return p ? *p : fallback;
}

engine::Vec3 Args::getAxes(std::string_view vectorKey, engine::Vec3 base) const {
  // A vector wins over the separate axes, but a value of another type under vectorKey falls
  // through to them. With base (1, 2, 3) and just "y" set to 5, the result is (1, 5, 3).
  if (const Value* v = find(vectorKey)) {
    if (const engine::Vec3* p = std::get_if<engine::Vec3>(v)) return *p;
  }
  return {getFloat(key::x, base.x), getFloat(key::y, base.y), getFloat(key::z, base.z)};
}

std::span<const engine::Vec3> Args::getPoints(std::string_view key) const {
  const Value* v = find(key);
  const auto* points = v ? std::get_if<std::vector<engine::Vec3>>(v) : nullptr;
  return points ? std::span<const engine::Vec3>(*points) : std::span<const engine::Vec3>{};
}

EaseType Args::getEase(EaseType fallback) const {
  const Value* v = find(key::easeType);
  if (!v) return fallback;
  if (const EaseType* e = std::get_if<EaseType>(v)) return *e;
  // A string is settled here as a name; the text "5" is not tried as a number and yields the
  // fallback.
  if (const std::string* s = std::get_if<std::string>(v)) return easeFromName(*s).value_or(fallback);
  std::optional<int> n = wholeNumber(*v);
  // A number outside the list gives the caller's fallback, whereas easeFromNumber gives linear.
  return (n && *n >= 0 && *n < easeCount) ? static_cast<EaseType>(*n) : fallback;
}

LoopType Args::getLoop(LoopType fallback) const {
  const Value* v = find(key::loopType);
  if (!v) return fallback;
  if (const LoopType* l = std::get_if<LoopType>(v)) return *l;
  if (const std::string* s = std::get_if<std::string>(v)) return loopFromName(*s).value_or(fallback);
  std::optional<int> n = wholeNumber(*v);
  // pingPong serves as the upper bound, so a loop type numbered after it would be refused here.
  return (n && *n >= 0 && *n <= static_cast<int>(LoopType::pingPong)) ? static_cast<LoopType>(*n)
                                                                       : fallback;
}

}  // namespace tween
