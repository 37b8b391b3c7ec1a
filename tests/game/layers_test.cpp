// The include rules between the layers and inside the game, read from the sources themselves:
// a file that breaks one fails here with its name and the line that breaks it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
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

// The pairs of game folders that still include each other, each with the reason it stays so.
// Every other pair points one way; a new two-way pair fails here, and so does a pair listed
// here that has become one-way (drop it from the list, and from docs/architecture.md).
struct Mutual {
  const char* a;
  const char* b;
  const char* why;
};

const Mutual kMutual[] = {
    {"ball", "core", "the run throws, revives and counts the ball; the ball's rules end the run"},
    {"core", "launch", "the run swings and reloads the catapult; the catapult throws the run's ball"},
    {"core", "looks", "the run picks the world and fades the catapult; the colours follow the run's state"},
};

// folder -> the other game folders its files include.
std::map<std::string, std::set<std::string>> gameFolderIncludes() {
  const fs::path game = fs::path(SKYFLING_SOURCE_DIR) / "src" / "game";
  const std::string prefix = "#include \"game/";
  std::map<std::string, std::set<std::string>> uses;
  for (const auto& entry : fs::recursive_directory_iterator(game)) {
    const fs::path& p = entry.path();
    if (!entry.is_regular_file() || (p.extension() != ".h" && p.extension() != ".cpp")) continue;
    const std::string folder = fs::relative(p, game).begin()->string();
    std::ifstream in(p);
    for (std::string line; std::getline(in, line);) {
      if (line.rfind(prefix, 0) != 0) continue;
      std::string other = line.substr(prefix.size(), line.find('/', prefix.size()) - prefix.size());
      if (other != folder) uses[folder].insert(other);
    }
  }
  return uses;
}

TEST(Layers, GameFoldersPointOneWayButForTheKeptPairs) {
  auto uses = gameFolderIncludes();
  auto twoWay = [&](const std::string& a, const std::string& b) { return uses[a].count(b) && uses[b].count(a); };
  auto kept = [](const std::string& a, const std::string& b) {
    for (const Mutual& m : kMutual)
      if ((a == m.a && b == m.b) || (a == m.b && b == m.a)) return true;
    return false;
  };
  for (const auto& [a, others] : uses)
    for (const std::string& b : others)
      if (a < b && uses[b].count(a) && !kept(a, b))
        ADD_FAILURE() << "src/game/" << a << " and src/game/" << b
                      << " include each other: give the arrow one direction, or keep the pair with its reason";
  for (const Mutual& m : kMutual)
    EXPECT_TRUE(twoWay(m.a, m.b)) << m.a << " and " << m.b << " no longer include each other: drop the pair";
}

}  // namespace
