#include "game/saves/player_prefs.h"

#include <map>
#include <memory>
#include <optional>

#include "platform/prefs/store.h"
#include "platform/runtime/runtime.h"

namespace {

using Kept = std::map<std::string, std::optional<prefs::Value>, std::less<>>;

struct State {
  prefs::Store* installed = nullptr;
  // Plain writes the store refused, newest per key: the game reads them back as written.
  Kept kept;
  std::string problem;
  GameEvent<const std::string&> onProblem;
};

State& state() {
  static State s;
  return s;
}

prefs::Store& builtIn() {
  static std::unique_ptr<prefs::Store> memory = prefs::openMemoryStore();
  return *memory;
}

// The part of a store error a player can act on: the cause, which comes after the last ": ".
std::string causeOf(const std::string& error) {
  std::size_t colon = error.rfind(": ");
  return colon == std::string::npos ? error : error.substr(colon + 2);
}

// Saving works (empty) or fails for `cause`: announced only when that changes, so a full disk
// says so once and not at every write.
void setProblem(const std::string& cause) {
  State& s = state();
  bool changed = s.problem.empty() != cause.empty();
  s.problem = cause;
  if (!changed) return;
  if (engine::Runtime* rt = engine::Runtime::current()) {
    if (cause.empty())
      rt->log().info("Progress is saved again.");
    else
      rt->log().error("Progress cannot be saved: " + PlayerPrefs::store().lastError());
  }
  s.onProblem.invoke(s.problem);
}

// The kept writes, then `changes`, as one transaction.
prefs::Transaction withKept(const prefs::Transaction& changes) {
  prefs::Transaction all;
  for (const auto& [key, value] : state().kept) all.set(key, value);
  return all.append(changes);
}

// Writes `changes` after the kept writes; true when the store took them all.
bool commitWithKept(const prefs::Transaction& changes) {
  bool ok = PlayerPrefs::store().commit(withKept(changes));
  if (ok) state().kept.clear();
  setProblem(ok ? "" : causeOf(PlayerPrefs::store().lastError()));
  return ok;
}

// One plain write: straight to the store while nothing is kept, with the kept writes otherwise;
// kept itself when the store refuses.
template <class Write>
bool plainWrite(std::string_view key, std::optional<prefs::Value> value, Write write) {
  State& s = state();
  bool ok = false;
  if (s.kept.empty()) {
    ok = write(PlayerPrefs::store());
    setProblem(ok ? "" : causeOf(PlayerPrefs::store().lastError()));
  } else {
    ok = commitWithKept(prefs::Transaction().set(key, value));
  }
  if (!ok) s.kept.insert_or_assign(std::string(key), std::move(value));
  return ok;
}

// What the game reads under key: a kept write first, then the store.
std::optional<prefs::Value> readKept(std::string_view key, bool& found) {
  auto it = state().kept.find(key);
  found = it != state().kept.end();
  return found ? it->second : std::nullopt;
}

}  // namespace

void PlayerPrefs::install(prefs::Store* store) {
  State& s = state();
  s.installed = store;
  s.kept.clear();
  s.problem.clear();
}

prefs::Store& PlayerPrefs::store() { return state().installed ? *state().installed : builtIn(); }

int PlayerPrefs::GetInt(std::string_view key, int fallback) {
  bool kept = false;
  std::optional<prefs::Value> value = readKept(key, kept);
  if (!kept) return store().getInt(key, fallback);
  const int* number = value ? std::get_if<int>(&*value) : nullptr;
  return number ? *number : fallback;
}

int PlayerPrefs::GetCount(std::string_view key) {
  int value = GetInt(key, 0);
  if (value >= 0) return value;
  store().warnOnce(key, "is negative (" + std::to_string(value) + "); it counts as 0");
  return 0;
}

bool PlayerPrefs::SetInt(std::string_view key, int value) {
  return plainWrite(key, prefs::Value(value), [&](prefs::Store& s) { return s.setInt(key, value); });
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) {
  bool kept = false;
  std::optional<prefs::Value> value = readKept(key, kept);
  if (!kept) return store().getString(key, fallback);
  const std::string* text = value ? std::get_if<std::string>(&*value) : nullptr;
  return text ? *text : std::string(fallback);
}

bool PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  return plainWrite(key, prefs::Value(std::string(value)), [&](prefs::Store& s) { return s.setString(key, value); });
}

bool PlayerPrefs::HasKey(std::string_view key) {
  bool kept = false;
  std::optional<prefs::Value> value = readKept(key, kept);
  return kept ? value.has_value() : store().hasKey(key);
}

bool PlayerPrefs::DeleteKey(std::string_view key) {
  return plainWrite(key, std::nullopt, [&](prefs::Store& s) { return s.deleteKey(key); });
}

bool PlayerPrefs::Commit(const prefs::Transaction& changes) { return commitWithKept(changes); }

bool PlayerPrefs::Save() {
  if (!state().kept.empty() && !commitWithKept(prefs::Transaction{})) return false;
  bool ok = store().save();
  setProblem(ok ? "" : causeOf(store().lastError()));
  return ok;
}

const std::string& PlayerPrefs::SaveProblem() { return state().problem; }

GameEvent<const std::string&>& PlayerPrefs::onSaveProblem() { return state().onProblem; }
