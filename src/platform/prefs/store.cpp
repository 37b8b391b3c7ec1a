/*
 * Queues changes in order for a back end to commit, and turns what its read() yields into an int
 * or a string: an absent value gives the fallback silently, one of the other type gives it with a
 * warning.
 */
#include "platform/prefs/store.h"

namespace prefs {

Transaction& Transaction::setInt(std::string_view key, int value) { return set(key, Value(value)); }

Transaction& Transaction::setString(std::string_view key, std::string_view value) {
  return set(key, Value(std::string(value)));
}

Transaction& Transaction::deleteKey(std::string_view key) { return set(key, std::nullopt); }

Transaction& Transaction::set(std::string_view key, std::optional<Value> value) {
  // Repeats are kept: setInt("coins", 5) then deleteKey("coins") queues two changes, which leave
  // the key absent once applied in order.
  changes_.push_back({std::string(key), std::move(value)});
  return *this;
}

Transaction& Transaction::append(const Transaction& more) {
  changes_.insert(changes_.end(), more.changes_.begin(), more.changes_.end());
  return *this;
}

int Store::getInt(std::string_view key, int fallback) const { return intOf(key, read(key), fallback); }

std::string Store::getString(std::string_view key, std::string_view fallback) const {
  return stringOf(key, read(key), fallback);
}

int Store::intOf(std::string_view key, const std::optional<Value>& value, int fallback) const {
  if (!value) return fallback;
  if (const int* number = std::get_if<int>(&*value)) return *number;
  warnUnusable(key, "holds text where a whole number is read");
  return fallback;
}

std::string Store::stringOf(std::string_view key, std::optional<Value> value, std::string_view fallback) const {
  if (!value) return std::string(fallback);
  // The parameter is this call's own object, so moving its text out leaves a value the caller
  // keeps in memory intact.
  if (std::string* text = std::get_if<std::string>(&*value)) return std::move(*text);
  warnUnusable(key, "holds a whole number where text is read");
  return std::string(fallback);
}

void Store::warnOnce(std::string_view key, std::string_view problem) const {
  if (warned_.find(key) != warned_.end()) return;
  // Marked even when no sink is set, and by key alone, so a different problem with the same key
  // later stays silent.
  warned_.emplace(key);
  if (sink_) sink_("the saved value of \"" + std::string(key) + "\" " + std::string(problem));
}

void Store::warnUnusable(std::string_view key, std::string_view what) const {
  warnOnce(key, std::string(what) + "; it is read as absent");
}

}  // namespace prefs
