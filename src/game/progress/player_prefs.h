#pragma once
// PlayerPrefs: the game's face of the preference store. The app installs the store once; until
// it does (tests, tools) a store in memory stands in, so reads and writes always work.
// Values read back are untrusted: a caller checks a read index before it indexes anything.
// A write that fails keeps the previous value and says why on the debug log.

#include <string>
#include <string_view>

namespace prefs {
class Store;
}

class PlayerPrefs {
 public:
  // Makes `store` the game's store (not owned; it must outlive the game). Null returns to the
  // built-in memory store.
  static void install(prefs::Store* store);
  // The store in use.
  static prefs::Store& store();

  // The int under key, or fallback when absent (or holding a string).
  static int GetInt(std::string_view key, int fallback = 0);
  // Stores an int; false (previous value kept, error logged) when storage failed.
  static bool SetInt(std::string_view key, int value);
  // The string under key, or fallback when absent (or holding an int).
  static std::string GetString(std::string_view key, std::string_view fallback = "");
  // Stores a string; false (previous value kept, error logged) when storage failed.
  static bool SetString(std::string_view key, std::string_view value);
  // True when the key holds a value.
  static bool HasKey(std::string_view key);
  // Removes the key; later reads give their fallback.
  static bool DeleteKey(std::string_view key);
  // Flushes the store; false (logged) when it could not.
  static bool Save();
};
