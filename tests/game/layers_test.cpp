// The include rules between the layers and inside the game, read from the sources themselves:
// a file that breaks one fails here with its name and the line that breaks it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Rule {
  const char* folder;     // under src/
  const char* forbidden;  // an include path prefix its files must not use
  const char* except;     // a sub-folder of `folder` the rule leaves out, or ""
  const char* why;
};

const Rule kRules[] = {
    {"platform", "game/", "", "the platform knows nothing of the game"},
    {"platform", "scene/", "", "the platform knows nothing of the scene"},
    {"platform", "app/", "", "the platform knows nothing of the entry points"},
    {"game", "scene/", "", "the game never reaches up into its content"},
    {"game", "app/", "", "the game never reaches up into the entry points"},
    {"scene", "app/", "", "the scene never reaches up into the entry points"},
    {"game", "game/ui/", "game/ui", "the screens are a leaf: the game announces, the screens listen"},
    {"game/state", "game/", "", "the run's state stands on nothing else in the game"},
};

// Every `#include "..."` line of the sources under src/<folder> that starts with `prefix`.
std::vector<std::string> offenders(const Rule& rule) {
  const fs::path src = fs::path(SKYFLING_SOURCE_DIR) / "src";
  const fs::path except = rule.except[0] ? src / rule.except : fs::path();
  const std::string include = std::string("#include \"") + rule.forbidden;
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(src / rule.folder)) {
    const fs::path& p = entry.path();
    if (!entry.is_regular_file() || (p.extension() != ".h" && p.extension() != ".cpp")) continue;
    if (!except.empty() && p.string().rfind(except.string() + "/", 0) == 0) continue;
    std::ifstream in(p);
    for (std::string line; std::getline(in, line);) {
      bool ownFolder = line.rfind("#include \"" + fs::relative(p.parent_path(), src).string() + "/", 0) == 0;
      if (line.rfind(include, 0) == 0 && !ownFolder) found.push_back(fs::relative(p, src).string() + ": " + line);
    }
  }
  return found;
}

TEST(Layers, IncludesPointOneWay) {
  for (const Rule& rule : kRules) {
    ASSERT_TRUE(fs::is_directory(fs::path(SKYFLING_SOURCE_DIR) / "src" / rule.folder)) << rule.folder;
    for (const std::string& line : offenders(rule))
      ADD_FAILURE() << line << "\n  (src/" << rule.folder << " must not include " << rule.forbidden << ": " << rule.why
                    << ")";
  }
}

}  // namespace
