#include "game/saves/player_prefs.h"

#include <map>
#include <memory>
#include <optional>

#include "platform/prefs/store.h"
#include "platform/runtime/runtime.h"

namespace {

// What the game holds under a key: what the store gave when it was first read, or what the game
// wrote since.
struct Entry {
  std::optional<prefs::Value> value;
  bool unsaved = false;  // not in the store yet: refused, or waiting for the run's end
};
// Entries are never removed while a store is installed: a key read or written again finds its
// place without a heap call.
using Entries = std::map<std::string, Entry, std::less<>>;

struct State {
  prefs::Store* installed = nullptr;
  Entries entries;
  int unsaved = 0;  // entries not in the store yet
  bool inRun = false;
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

// The entry of key, read from the store the first time the key is asked for.
Entry& entryOf(std::string_view key) {
  Entries& entries = state().entries;
  auto it = entries.find(key);
  if (it == entries.end()) it = entries.emplace(std::string(key), Entry{PlayerPrefs::store().read(key)}).first;
  return it->second;
}

// The entry of a key about to be written, which needs no read.
Entry& placeOf(std::string_view key) {
  Entries& entries = state().entries;
  auto it = entries.find(key);
  if (it == entries.end()) it = entries.emplace(std::string(key), Entry{}).first;
  return it->second;
}

void setUnsaved(Entry& entry, bool unsaved) {
  state().unsaved += int(unsaved) - int(entry.unsaved);
  entry.unsaved = unsaved;
}

// The entries not in the store yet, then `changes`, as one transaction.
prefs::Transaction withUnsaved(const prefs::Transaction& changes) {
  prefs::Transaction all;
  if (state().unsaved > 0)
    for (const auto& [key, entry] : state().entries)
      if (entry.unsaved) all.set(key, entry.value);
  return all.append(changes);
}

// Writes `changes` after the entries not in the store yet; true when the store took them all,
// and then the game reads back what it wrote.
bool commitWithUnsaved(const prefs::Transaction& changes) {
  State& s = state();
  bool ok = PlayerPrefs::store().commit(withUnsaved(changes));
  if (ok) {
    for (auto& [key, entry] : s.entries) entry.unsaved = false;
    s.unsaved = 0;
    for (const prefs::Transaction::Change& change : changes.changes()) placeOf(change.key).value = change.value;
  }
  setProblem(ok ? "" : causeOf(PlayerPrefs::store().lastError()));
  return ok;
}

// One plain write: kept in memory during a run; otherwise straight to the store while nothing is
// unsaved, with the unsaved entries if any; kept itself when the store refuses.
template <class Write>
bool plainWrite(std::string_view key, std::optional<prefs::Value> value, Write write) {
  State& s = state();
  Entry& entry = placeOf(key);
  bool ok = true;
  if (s.inRun) {
    // Waits for the next Save or Commit.
  } else if (s.unsaved == 0) {
    ok = write(PlayerPrefs::store());
    setProblem(ok ? "" : causeOf(PlayerPrefs::store().lastError()));
  } else {
    ok = commitWithUnsaved(prefs::Transaction().set(key, value));
  }
  entry.value = std::move(value);
  setUnsaved(entry, s.inRun || !ok);
  return ok;
}

}  // namespace

void PlayerPrefs::install(prefs::Store* store) {
  State& s = state();
  s.installed = store;
  s.entries.clear();
  s.unsaved = 0;
  s.inRun = false;
  s.problem.clear();
}

prefs::Store& PlayerPrefs::store() { return state().installed ? *state().installed : builtIn(); }

int PlayerPrefs::GetInt(std::string_view key, int fallback) { return store().intOf(key, entryOf(key).value, fallback); }

int PlayerPrefs::GetCount(std::string_view key) {
  int value = GetInt(key, 0);
  if (value >= 0) return value;
  store().warnOnce(key, "is negative (" + std::to_string(value) + "); it counts as 0");
  return 0;
}

bool PlayerPrefs::GetFlag(std::string_view key) {
  int value = GetInt(key, 0);
  if (value == 0 || value == 1) return value == 1;
  store().warnOnce(key, "is " + std::to_string(value) + " where 0 or 1 belongs; it counts as 1");
  return true;
}

int PlayerPrefs::GetIndex(std::string_view key, int count) {
  int value = GetInt(key, 0);
  if (count <= 0 || (value >= 0 && value < count)) return count <= 0 ? 0 : value;
  store().warnOnce(key, "is " + std::to_string(value) + ", not one of the " + std::to_string(count) +
                            " entries 0 to " + std::to_string(count - 1) + "; 0 is used");
  return 0;
}

bool PlayerPrefs::SetInt(std::string_view key, int value) {
  return plainWrite(key, prefs::Value(value), [&](prefs::Store& s) { return s.setInt(key, value); });
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) {
  return store().stringOf(key, entryOf(key).value, fallback);
}

bool PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  return plainWrite(key, prefs::Value(std::string(value)), [&](prefs::Store& s) { return s.setString(key, value); });
}

bool PlayerPrefs::HasKey(std::string_view key) { return entryOf(key).value.has_value(); }

std::optional<prefs::Value> PlayerPrefs::Read(std::string_view key) {
  auto it = state().entries.find(key);
  if (it != state().entries.end() && it->second.unsaved) return it->second.value;
  return store().read(key);
}

bool PlayerPrefs::DeleteKey(std::string_view key) {
  return plainWrite(key, std::nullopt, [&](prefs::Store& s) { return s.deleteKey(key); });
}

bool PlayerPrefs::Commit(const prefs::Transaction& changes) { return commitWithUnsaved(changes); }

bool PlayerPrefs::Save() {
  if (state().unsaved > 0 && !commitWithUnsaved(prefs::Transaction{})) return false;
  bool ok = store().save();
  setProblem(ok ? "" : causeOf(store().lastError()));
  return ok;
}

void PlayerPrefs::BeginRun() { state().inRun = true; }

bool PlayerPrefs::EndRun() {
  state().inRun = false;
  return Save();
}

const std::string& PlayerPrefs::SaveProblem() { return state().problem; }

GameEvent<const std::string&>& PlayerPrefs::onSaveProblem() { return state().onProblem; }
