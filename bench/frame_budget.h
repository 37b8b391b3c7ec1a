#pragma once
// A frame's cost against the budget a 60 Hz display leaves it, 16.7 ms, for the benchmarks of
// whole frames: the counter "%_of_16.7ms" is the mean timed frame's share of it, in percent.
//
//   FrameBudget budget;
//   for (auto _ : state) { auto timing = budget.frame(); host.frames(1); }
//   budget.report(state);

#include <benchmark/benchmark.h>

#include <chrono>

class FrameBudget {
 public:
  static constexpr double kBudgetSeconds = 1.0 / 60.0;

  // Times one frame, from now until the returned object goes.
  class Timing {
   public:
    explicit Timing(FrameBudget& budget) : budget_(budget), start_(std::chrono::steady_clock::now()) {}
    ~Timing() {
      budget_.seconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
      ++budget_.frames_;
    }
    Timing(const Timing&) = delete;
    Timing& operator=(const Timing&) = delete;

   private:
    FrameBudget& budget_;
    std::chrono::steady_clock::time_point start_;
  };

  Timing frame() { return Timing(*this); }
  void report(benchmark::State& state) const {
    state.counters["%_of_16.7ms"] = frames_ ? 100 * seconds_ / static_cast<double>(frames_) / kBudgetSeconds : 0;
  }

 private:
  double seconds_ = 0;
  long frames_ = 0;
};
