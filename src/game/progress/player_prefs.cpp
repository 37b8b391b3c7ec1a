/*
 * Forwards preference calls to the installed store, or to a memory store while none is installed.
 * Writes, deletes and saves pass their result through reported(), which logs the store's last
 * error and hands the same bool back to the caller. Reads go straight to the store and log nothing
 * here.
 */
#include "game/progress/player_prefs.h"

#include <memory>

#include "platform/prefs/store.h"
#include "platform/runtime/runtime.h"

namespace {
prefs::Store* g_installed = nullptr;

// Built on first use and kept until the process ends. Values written here are not carried over to
// a store installed later.
prefs::Store& builtIn() {
  static std::unique_ptr<prefs::Store> memory = prefs::openMemoryStore();
  return *memory;
}

// A failed write keeps the old value; the player's progress is safe, but the reason is shown.
bool reported(bool ok, std::string_view what, std::string_view key) {
  if (ok) return true;
  // Without a current runtime there is no log, so the returned false is the only sign of failure.
  if (engine::Runtime* rt = engine::Runtime::current())
    rt->log().error("preference " + std::string(what) + " failed for \"" + std::string(key) +
                    "\": " + PlayerPrefs::store().lastError());
  return false;
}
}  // namespace

void PlayerPrefs::install(prefs::Store* store) { g_installed = store; }

prefs::Store& PlayerPrefs::store() { return g_installed ? *g_installed : builtIn(); }

int PlayerPrefs::GetInt(std::string_view key, int fallback) { return store().getInt(key, fallback); }

bool PlayerPrefs::SetInt(std::string_view key, int value) {
  return reported(store().setInt(key, value), "write", key);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) {
  return store().getString(key, fallback);
}

bool PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  return reported(store().setString(key, value), "write", key);
}

bool PlayerPrefs::HasKey(std::string_view key) { return store().hasKey(key); }

bool PlayerPrefs::DeleteKey(std::string_view key) { return reported(store().deleteKey(key), "delete", key); }

bool PlayerPrefs::Save() { return reported(store().save(), "save", ""); }
