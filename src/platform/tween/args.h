#pragma once
// The named-argument table a tween is started with: Args().set("y", 2.0f).set("time", 1.0f).
// Keys are matched ignoring letter case ("Time" and "time" are one key); setting a key again
// replaces its value. A getter whose key is missing, or holds a value of another type, returns
// the caller's default, so a tween always starts with something sensible.

#include <any>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/runtime/math.h"
#include "platform/runtime/recycled_blocks.h"
#include "platform/tween/ease.h"
#include "platform/tween/loop.h"

namespace tween {

// The keys the library understands, spelled as scene code writes them.
namespace key {
inline constexpr std::string_view x = "x";
inline constexpr std::string_view y = "y";
inline constexpr std::string_view z = "z";
inline constexpr std::string_view time = "time";
inline constexpr std::string_view delay = "delay";
inline constexpr std::string_view easeType = "EaseType";
inline constexpr std::string_view loopType = "LoopType";
inline constexpr std::string_view ignoreTimeScale = "ignoretimescale";
inline constexpr std::string_view position = "position";
inline constexpr std::string_view rotation = "rotation";
inline constexpr std::string_view scale = "scale";
inline constexpr std::string_view amount = "amount";
inline constexpr std::string_view path = "path";
inline constexpr std::string_view audioClip = "Audioclip";
inline constexpr std::string_view pitch = "pitch";
inline constexpr std::string_view volume = "volume";
inline constexpr std::string_view isLocal = "islocal";
inline constexpr std::string_view onComplete = "oncomplete";
}  // namespace key

class Args {
 public:
  // Anything the library does not know the type of (an audio clip, a callback) is kept as an
  // opaque object and read back with its exact type.
  using Value = std::variant<bool, int, float, std::string, engine::Vec3, std::vector<engine::Vec3>,
                             EaseType, LoopType, std::any>;

  // Each setter stores the value under `key` and returns the table for chaining.
  Args& set(std::string_view key, bool value) { return put(key, value); }
  Args& set(std::string_view key, int value) { return put(key, value); }
  Args& set(std::string_view key, float value) { return put(key, value); }
  // Doubles are kept as floats, so a plain 0.5 literal works.
  Args& set(std::string_view key, double value) { return put(key, static_cast<float>(value)); }
  // Needed so that a string literal is not taken for a bool.
  Args& set(std::string_view key, const char* value) { return put(key, std::string(value)); }
  Args& set(std::string_view key, std::string_view value) { return put(key, std::string(value)); }
  Args& set(std::string_view key, engine::Vec3 value) { return put(key, value); }
  Args& set(std::string_view key, std::vector<engine::Vec3> points) { return put(key, std::move(points)); }
  Args& set(std::string_view key, EaseType value) { return put(key, value); }
  Args& set(std::string_view key, LoopType value) { return put(key, value); }
  // Stores any copyable value opaquely; read it back with getObject<T>.
  template <class T>
  Args& setObject(std::string_view key, T value) {
    return put(key, std::any(std::move(value)));
  }

  // True when the key was set, whatever its value.
  bool has(std::string_view key) const { return find(key) != nullptr; }
  // The stored value, or null when the key was never set.
  const Value* find(std::string_view key) const;
  // Number of distinct keys set.
  std::size_t size() const { return entries_.size(); }

  // A float or an int.
  float getFloat(std::string_view key, float fallback = 0) const;
  // An int, or a float cut towards zero.
  int getInt(std::string_view key, int fallback = 0) const;
  bool getBool(std::string_view key, bool fallback = false) const;
  // Valid as long as the table is alive and the key is not set again.
  std::string_view getString(std::string_view key, std::string_view fallback = {}) const;
  engine::Vec3 getVec3(std::string_view key, engine::Vec3 fallback = {}) const;
  // The vector under `vectorKey` when it is set; otherwise `base` with each of "x", "y" and "z"
  // that is set replacing its axis, so axes the caller leaves out keep their value.
  engine::Vec3 getAxes(std::string_view vectorKey, engine::Vec3 base) const;
  // The points set under `key`; empty when missing. Valid like getString.
  std::span<const engine::Vec3> getPoints(std::string_view key) const;
  // The opaque object of exactly type T, or null.
  template <class T>
  const T* getObject(std::string_view key) const {
    const Value* v = find(key);
    const std::any* held = v ? std::get_if<std::any>(v) : nullptr;
    return held ? std::any_cast<T>(held) : nullptr;
  }

  // "EaseType" given as a name (any letter case), a number 0..32 or an EaseType; the fallback
  // when it is missing, an unknown name or a number outside the list.
  EaseType getEase(EaseType fallback) const;
  // "LoopType" read the same way as getEase, numbers 0..2.
  LoopType getLoop(LoopType fallback = LoopType::none) const;

 private:
  Args& put(std::string_view key, Value value);

  // Keys in lower case, in order of setting. A table is made for each tween asked for, several a
  // frame when coins come in: its entries stay off the C heap.
  engine::recycled::Vector<std::pair<std::string, Value>> entries_;
};

}  // namespace tween
