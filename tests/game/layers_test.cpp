// The include rules between the layers and inside the game, read from the sources themselves:
// a file that breaks one fails here with its name and the line that breaks it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = SKYFLING_SOURCE_DIR;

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

bool isSource(const fs::directory_entry& entry) {
  const fs::path& p = entry.path();
  return entry.is_regular_file() && (p.extension() == ".h" || p.extension() == ".cpp");
}

// Every `#include "..."` line of the sources under src/<folder> that starts with `prefix`.
std::vector<std::string> offenders(const Rule& rule) {
  const fs::path src = kRoot / "src";
  const fs::path except = rule.except[0] ? src / rule.except : fs::path();
  const std::string include = std::string("#include \"") + rule.forbidden;
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(src / rule.folder)) {
    const fs::path& p = entry.path();
    if (!isSource(entry)) continue;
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
    ASSERT_TRUE(fs::is_directory(kRoot / "src" / rule.folder)) << rule.folder;
    for (const std::string& line : offenders(rule))
      ADD_FAILURE() << line << "\n  (src/" << rule.folder << " must not include " << rule.forbidden << ": " << rule.why
                    << ")";
  }
}

// ---- the game's folder graph ----

// folder -> the other folders its files include.
using Graph = std::map<std::string, std::set<std::string>>;

struct FolderGraph {
  Graph uses;
  // One include line that makes each arrow, "file: #include ...", to name it in a failure.
  std::map<std::pair<std::string, std::string>, std::string> because;
};

// The graph of the folders under `game` (a tree laid out as src/game is): an arrow from a folder
// to every other one that one of its files includes as "game/<other>/...".
FolderGraph folderGraph(const fs::path& game) {
  const std::string prefix = "#include \"game/";
  FolderGraph g;
  for (const auto& entry : fs::recursive_directory_iterator(game)) {
    if (!entry.is_directory() || entry.path().parent_path() != game) continue;
    g.uses[entry.path().filename().string()];
  }
  for (const auto& entry : fs::recursive_directory_iterator(game)) {
    if (!isSource(entry)) continue;
    const fs::path relative = fs::relative(entry.path(), game);
    const std::string folder = relative.begin()->string();
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      if (line.rfind(prefix, 0) != 0) continue;
      std::string other = line.substr(prefix.size(), line.find('/', prefix.size()) - prefix.size());
      if (other == folder) continue;
      g.uses[folder].insert(other);
      g.because.try_emplace({folder, other}, relative.string() + ": " + line);
    }
  }
  return g;
}

// The loops of the graph: its strongly connected components of more than one folder (Tarjan's
// algorithm), each sorted, in the order of their first folder.
std::vector<std::vector<std::string>> loops(const Graph& uses) {
  std::map<std::string, int> index, low;
  std::set<std::string> onStack;
  std::vector<std::string> stack;
  std::vector<std::vector<std::string>> found;
  int next = 0;
  std::function<void(const std::string&)> visit = [&](const std::string& v) {
    index[v] = low[v] = next++;
    stack.push_back(v);
    onStack.insert(v);
    if (auto it = uses.find(v); it != uses.end())
      for (const std::string& w : it->second) {
        if (!index.count(w)) {
          visit(w);
          low[v] = std::min(low[v], low[w]);
        } else if (onStack.count(w)) {
          low[v] = std::min(low[v], index[w]);
        }
      }
    if (low[v] != index[v]) return;
    std::vector<std::string> component;
    std::string w;
    do {
      w = stack.back();
      stack.pop_back();
      onStack.erase(w);
      component.push_back(w);
    } while (w != v);
    if (component.size() < 2) return;
    std::sort(component.begin(), component.end());
    found.push_back(component);
  };
  for (const auto& [v, others] : uses)
    if (!index.count(v)) visit(v);
  std::sort(found.begin(), found.end());
  return found;
}

std::string joined(const std::vector<std::string>& names) {
  std::string s;
  for (const std::string& n : names) s += (s.empty() ? "" : " ") + n;
  return s;
}

TEST(Layers, LoopsOfAnyLengthAreFound) {
  struct Case {
    const char* what;
    Graph uses;
    std::vector<std::vector<std::string>> loops;
  };
  const Case cases[] = {
      {"a chain", {{"a", {"b"}}, {"b", {"c"}}, {"c", {}}}, {}},
      {"a diamond", {{"a", {"b", "c"}}, {"b", {"d"}}, {"c", {"d"}}, {"d", {}}}, {}},
      {"a two-way pair", {{"a", {"b"}}, {"b", {"a"}}}, {{"a", "b"}}},
      {"three folders round", {{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}, {"d", {"a"}}}, {{"a", "b", "c"}}},
      {"two loops apart", {{"a", {"b"}}, {"b", {"a", "c"}}, {"c", {"d"}}, {"d", {"e"}}, {"e", {"c"}}},
       {{"a", "b"}, {"c", "d", "e"}}},
      {"seven in one loop", {{"g", {"a"}}, {"a", {"b"}}, {"b", {"c"}}, {"c", {"d"}}, {"d", {"e"}}, {"e", {"f"}}, {"f", {"g"}}},
       {{"a", "b", "c", "d", "e", "f", "g"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(loops(c.uses), c.loops) << c.what;
}

// A planted tree of three folders that include each other round, and a fourth that only points
// into them: the scan of the sources finds the loop and nothing else.
TEST(Layers, APlantedThreeFolderLoopIsFoundInTheSources) {
  FolderGraph g = folderGraph(kRoot / "tests/game/fixtures/folder_loop");
  EXPECT_EQ(g.uses, (Graph{{"engine", {"wheels"}}, {"wheels", {"brakes"}}, {"brakes", {"engine"}}, {"horn", {"engine"}}}));
  EXPECT_EQ(loops(g.uses), (std::vector<std::vector<std::string>>{{"brakes", "engine", "wheels"}}));
}

TEST(Layers, GameFoldersFormNoLoop) {
  FolderGraph g = folderGraph(kRoot / "src/game");
  for (const std::vector<std::string>& loop : loops(g.uses)) {
    std::ostringstream why;
    why << "src/game folders " << joined(loop) << " include each other round; the arrows among them:";
    for (const std::string& a : loop)
      for (const std::string& b : g.uses[a])
        if (std::find(loop.begin(), loop.end(), b) != loop.end()) why << "\n  " << g.because[{a, b}];
    ADD_FAILURE() << why.str() << "\n  give one of them the other direction (an interface below, an announcement, "
                  << "or the file in the folder it belongs to)";
  }
}

// docs/architecture.md lists the folder graph (the lines "folder -> others" of its block "Who
// includes whom"), so the map a newcomer reads is the graph the sources make.
Graph documentedGraph() {
  std::ifstream in(kRoot / "docs/architecture.md");
  Graph documented;
  bool inBlock = false, started = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("Who includes whom", 0) == 0) inBlock = true;
    if (!inBlock) continue;
    if (line.rfind("```", 0) == 0) {
      if (started) break;
      started = true;
      continue;
    }
    std::size_t arrow = line.find(" -> ");
    if (!started || arrow == std::string::npos) continue;
    std::set<std::string> others;
    std::istringstream right(line.substr(arrow + 4));
    for (std::string word; right >> word;)
      if (word.front() != '(') others.insert(word);
      else break;
    std::istringstream left(line.substr(0, arrow));
    for (std::string folder; std::getline(left, folder, ',');) {
      folder.erase(0, folder.find_first_not_of(' '));
      folder.erase(folder.find_last_not_of(' ') + 1);
      documented[folder] = others;
    }
  }
  return documented;
}

TEST(Layers, TheArchitectureNotesListTheFolderGraph) {
  EXPECT_EQ(documentedGraph(), folderGraph(kRoot / "src/game").uses)
      << "docs/architecture.md's \"Who includes whom\" must list every game folder with the folders it includes";
}

}  // namespace
