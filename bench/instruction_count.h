#pragma once
// Instructions counted by valgrind's callgrind, beside a benchmark's CPU times: on a loaded
// machine times wander from run to run, instruction counts repeat.
//
// A benchmark program runs its benchmarks, then asks countInChild() to run the program again
// under callgrind. That second run sees counting() true and measures each piece of work in a
// Section of its own; countInChild() reads back the instructions of every section by name.
//
//   if (instructions::counting()) { instructions::Section s("frame"); ...; return 0; }
//   std::map<std::string, double> counts = instructions::countInChild(argv[0]);

#include <map>
#include <string>

namespace instructions {

// True in the run under callgrind.
bool counting();

// Counts the instructions run from its making to its end (less the paused stretches) under its
// name. Sections do not nest.
class Section {
 public:
  explicit Section(std::string name);
  ~Section();
  Section(const Section&) = delete;
  Section& operator=(const Section&) = delete;
  // Work between pause() and resume() is not counted.
  void pause();
  void resume();

 private:
  std::string name_;
  bool on_ = false;
};

// Runs this program (`self`, the path it was started by) under callgrind and returns the
// instructions of each section it counted. Empty, with the reason on stderr, when valgrind is
// missing or the run failed.
std::map<std::string, double> countInChild(const char* self);

}  // namespace instructions
