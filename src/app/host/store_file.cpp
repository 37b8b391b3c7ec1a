#include "app/host/store_file.h"

#include <ostream>

namespace app {

std::unique_ptr<prefs::Store> openStoreFile(const std::string& path, std::ostream& err) {
  prefs::OpenResult opened = prefs::openSqliteStore(path);
  if (!opened.message.empty()) err << "skyfling: " << opened.message << "\n";
  return std::move(opened.store);
}

}  // namespace app
