/*
 * Counts instructions by running the program a second time under callgrind. In the parent,
 * countInChild starts that run with its dumps sent to a temporary directory, then builds a map
 * from section name to total. In the child, each Section switches collection on and off and ends
 * by writing a dump labelled with its name. That label is the only link between the two processes,
 * as readDump recovers it from the dump's trigger line.
 */
#include "instruction_count.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
// Without valgrind's headers the program still builds; counting() is then never true.
#define RUNNING_ON_VALGRIND 0
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS_AT(name) ((void)(name))
#endif

extern char** environ;

namespace instructions {
namespace fs = std::filesystem;

bool counting() { return RUNNING_ON_VALGRIND != 0; }

Section::Section(std::string name) : name_(std::move(name)) { resume(); }

Section::~Section() {
  pause();
  // Everything counted since the last dump, under this section's name.
  CALLGRIND_DUMP_STATS_AT(name_.c_str());
}

// The client request flips collection rather than setting it, so on_ must mirror callgrind's
// state. Without the early return, a second pause() would start counting again.
void Section::pause() {
  if (!on_) return;
  CALLGRIND_TOGGLE_COLLECT;
  on_ = false;
}

void Section::resume() {
  if (on_) return;
  CALLGRIND_TOGGLE_COLLECT;
  on_ = true;
}

namespace {

// Runs argv to its end, its output thrown away; true when it exited with 0.
bool run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  // Only stdout is redirected; the child's error messages still reach the terminal.
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int spawned = posix_spawnp(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// One dump of callgrind: the section's name (the client request that made it) and its total.
bool readDump(const fs::path& file, std::string& name, double& total) {
  std::ifstream in(file);
  const std::string trigger = "desc: Trigger: Client Request: ";
  bool named = false, summed = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(trigger, 0) == 0) {
      name = line.substr(trigger.size());
      named = true;
    } else if (line.rfind("summary: ", 0) == 0 || line.rfind("totals: ", 0) == 0) {
      // For "summary: 1234" the first space is at index 8, so parsing starts at index 9 and gives
      // 1234.
      total = std::strtod(line.c_str() + line.find(' ') + 1, nullptr);
      summed = true;
    }
  }
  return named && summed;
}

}  // namespace

std::map<std::string, double> countInChild(const char* self) {
  std::map<std::string, double> counts;
  if (!run({"valgrind", "--version"})) {
    std::fprintf(stderr, "instructions: valgrind is not installed, so they are not counted\n");
    return counts;
  }
  std::error_code error;
  fs::path dir = fs::temp_directory_path() / ("instructions-" + std::to_string(::getpid()));
  fs::create_directories(dir, error);
  std::string program = fs::canonical("/proc/self/exe", error).string();
  if (program.empty()) program = self;
  // Collection starts off, so the first Section's toggle turns it on and start-up code stays out
  // of the totals.
  bool ok = run({"valgrind", "--tool=callgrind", "--quiet", "--collect-atstart=no",
                 "--callgrind-out-file=" + (dir / "count").string(), program});
  if (!ok) std::fprintf(stderr, "instructions: the run under callgrind failed\n");
  for (const fs::directory_entry& e : fs::directory_iterator(dir, error)) {
    std::string name;
    double total = 0;
    // The dump callgrind writes at program exit has no client request trigger, so readDump rejects
    // it.
    if (ok && readDump(e.path(), name, total)) counts[name] = total;
  }
  fs::remove_all(dir, error);
  return counts;
}

}  // namespace instructions
