// What happens when the store's file cannot be used: saved progress is never deleted or
// overwritten, and the game always gets a working store plus a message for the player.

#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "platform/prefs/sqlite_store.h"
#include "platform/prefs/store.h"

namespace prefs {
namespace {

namespace fs = std::filesystem;

// SQLite keeps recent commits in these beside the main file; they belong to it.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm"};

// Also true for a dangling link, which a rename would otherwise replace.
bool isThere(const fs::path& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error));
}

std::string timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// A name beside the file that neither it nor its companions would overwrite.
fs::path freeAsideName(const fs::path& file) {
  const std::string base = file.string() + ".unreadable-" + timestamp();
  for (int attempt = 1;; ++attempt) {
    const std::string name = attempt == 1 ? base : base + "-" + std::to_string(attempt);
    bool taken = isThere(name);
    for (const char* suffix : kCompanionSuffixes) taken = taken || isThere(name + suffix);
    if (!taken) return name;
  }
}

// Moves the file and its companions to a fresh name; on failure says why in error.
bool moveAside(const fs::path& file, fs::path& aside, std::string& error) {
  aside = freeAsideName(file);
  std::error_code code;
  fs::rename(file, aside, code);
  if (code) {
    error = code.message();
    return false;
  }
  // A stale log left beside a fresh database would be replayed into it, so it goes along too.
  for (const char* suffix : kCompanionSuffixes) {
    const fs::path companion = file.string() + suffix;
    if (isThere(companion)) fs::rename(companion, aside.string() + suffix, code);
    if (code) {
      error = "its " + companion.string() + " stayed behind: " + code.message();
      return false;
    }
  }
  return true;
}

OpenResult inMemory(const std::string& why) {
  return {openMemoryStore(), why + ": progress will not be saved this session."};
}

// What the player hears of a file that opened but will not take writes; empty when it will.
std::string cannotWriteNote(const std::string& path, const detail::Connecting& opened) {
  if (opened.cannotWrite.empty()) return {};
  const std::string file = "The preference store " + path + " " + opened.cannotWrite;
  if (opened.later) return file + ": saved progress loads, but this version will not save new progress in it.";
  return file + ": saved progress loads, but new progress will not be saved until the file can be written.";
}

}  // namespace

OpenResult openSqliteStore(const std::string& path) {
  // SQLite would quietly open a throwaway temporary database for an empty name.
  if (path.empty()) return inMemory("No preference store file was given");
  const fs::path file(path);
  std::error_code folderError;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), folderError);
  const bool existed = isThere(file);

  detail::Connecting first = detail::connect(path);
  if (first.connection) {
    const std::string note = cannotWriteNote(path, first);
    return {detail::sqliteStoreOver(path, std::move(first)), note};
  }
  if (!existed) {
    const std::string reason = folderError ? "cannot create folder " + file.parent_path().string() +
                                                 ": " + folderError.message()
                                           : first.error;
    return inMemory("The preference store " + path + " could not be created (" + reason + ")");
  }
  if (!first.damaged) {
    return inMemory("The preference store " + path + " could not be opened (" + first.error +
                    "); the file was left as it is");
  }

  fs::path aside;
  std::string moveError;
  if (!moveAside(file, aside, moveError)) {
    return inMemory("Saved progress in " + path + " could not be read (" + first.error +
                    ") and could not be moved aside (" + moveError + ")");
  }
  const std::string what = "Saved progress in " + path + " could not be read (" + first.error +
                           "). The file was kept as " + aside.string();
  detail::Connecting fresh = detail::connect(path);
  if (!fresh.connection) {
    return inMemory(what + ", but a new store could not be created (" + fresh.error + ")");
  }
  return {detail::sqliteStoreOver(path, std::move(fresh)), what + " and the game starts again from defaults."};
}

}  // namespace prefs
