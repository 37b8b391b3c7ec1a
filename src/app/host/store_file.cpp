/*
 * Opens the save's store and its score board into the host's options, telling the player of
 * trouble on `err`. The save's lock comes first and is the only step that can make openSaveFiles()
 * fail; trouble with the files themselves is reported and the launch goes on.
 */
#include "app/host/store_file.h"

#include <filesystem>
#include <ostream>

#include "platform/services/sqlite_score_board.h"

namespace app {

std::unique_ptr<prefs::Store> openStoreFile(const std::string& path, std::ostream& err) {
  prefs::OpenResult opened = prefs::openSqliteStore(path);
  if (!opened.message.empty()) err << "skyfling: " << opened.message << "\n";
  return std::move(opened.store);
}

bool openSaveFiles(const std::string& storePath, HostOptions& host, std::ostream& err) {
  std::string locked;
  host.saveLock = prefs::lockSave(storePath, locked);
  if (!host.saveLock) {
    err << "skyfling: " << locked << "\n";
    return false;
  }
  host.store = openStoreFile(storePath, err);
  // Only the last extension is replaced: "my.save.sqlite" gives "my.save.scores.sqlite".
  const std::string scoresPath = std::filesystem::path(storePath).replace_extension(".scores.sqlite").string();
  std::string error;
  // The callback holds `err` by reference, so the stream must outlive any call the board makes to
  // it.
  host.scores = services::SqliteScoreBoard::open(
      scoresPath, error, [&err](std::string_view line) { err << "skyfling: " << line << "\n"; });
  if (!host.scores)
    err << "skyfling: the leaderboard's scores cannot be kept in " << scoresPath << " (" << error
        << "); this launch keeps them in memory\n";
  return true;
}

}  // namespace app
