// skyfling_power_cut: the long power-cut run. Each session is one player's launches on a fresh
// save (record-beating runs, purchases, claims, the gem video, pauses, quits, drawn from its own
// seed: seed, seed + 1, ...), recorded through SQLite's VFS; each recording is cut at random
// points and rebuilt in every way a disk may leave unsynced writes (dropped, kept, torn at
// 512-byte sectors, mixed), and every rebuilt save is held to the store's promises (cut_check.h);
// each moment the game must make its progress durable is held to asking the store for it.
//
//   skyfling_power_cut [--sessions N] [--actions N] [--cuts N] [--seed S] [--without-syncs]
//
// Exit status 0 when no rebuilt save failed. With --without-syncs the recordings leave every sync
// out, as a store that never syncs would, and the status is 0 when the check caught its losses.

#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "../platform/prefs/temp_folder.h"
#include "cut_check.h"
#include "sessions.h"

namespace {

struct Options {
  int sessions = 8;
  int actions = 16;
  int cuts = 180;
  std::uint32_t seed = 1;
  bool syncs = true;
};

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--without-syncs") {
      o.syncs = false;
      continue;
    }
    if (i + 1 >= argc) return false;
    const long value = std::strtol(argv[++i], nullptr, 10);
    if (value <= 0) return false;
    if (arg == "--sessions") o.sessions = static_cast<int>(value);
    else if (arg == "--actions") o.actions = static_cast<int>(value);
    else if (arg == "--cuts") o.cuts = static_cast<int>(value);
    else if (arg == "--seed") o.seed = static_cast<std::uint32_t>(value);
    else return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) {
    std::cerr << "usage: skyfling_power_cut [--sessions N] [--actions N] [--cuts N] [--seed S] [--without-syncs]\n";
    return 2;
  }
  power_cut::CutFigures all;
  power_cut::Recording played;
  long ops = 0, unkept = 0;
  for (int s = 0; s < o.sessions; ++s) {
    const std::uint32_t seed = o.seed + static_cast<std::uint32_t>(s);
    prefs_test::TempFolder play, scratch;
    const power_cut::Recording r = power_cut::recordSessions(play.path(""), {seed, o.actions, o.syncs});
    const power_cut::CutFigures f = power_cut::checkCuts(r, o.cuts, seed, scratch.path(""));
    std::cout << "session " << seed << ": " << r.launches << " launches, " << r.runs << " runs, " << r.purchases
              << " purchases, " << r.claims << " claims, " << r.gemVideos << " gem videos, " << r.pauses
              << " pauses; " << r.ops.size() << " disk ops; " << f.cuts << " cuts, " << f.rebuilt << " saves, "
              << f.failures() << " failed\n";
    for (const std::string& e : f.examples) std::cout << "  " << e << "\n";
    for (const std::string& u : r.unkept) std::cout << "  " << u << "\n";
    unkept += static_cast<long>(r.unkept.size());
    ops += static_cast<long>(r.ops.size());
    played.launches += r.launches, played.runs += r.runs, played.purchases += r.purchases;
    played.claims += r.claims, played.gemVideos += r.gemVideos, played.pauses += r.pauses;
    all.cuts += f.cuts, all.rebuilt += f.rebuilt, all.corrupt += f.corrupt, all.older += f.older;
    all.neverWritten += f.neverWritten;
  }
  std::cout << o.sessions << " sessions (" << played.launches << " launches, " << played.runs
            << " record-beating runs, " << played.purchases << " purchases, " << played.claims << " claims, "
            << played.gemVideos << " gem videos, " << played.pauses << " pauses), " << ops << " disk ops"
            << (o.syncs ? "" : " with every sync left out") << ": " << all.cuts << " cut points, " << all.rebuilt
            << " rebuilt saves; " << all.corrupt << " corrupt, " << all.older
            << " older than the last durability point, " << all.neverWritten << " holding half a transaction; "
            << unkept << " moments that should have made progress durable and did not\n";
  if (!o.syncs) return all.failures() > 0 ? 0 : 1;
  return all.failures() == 0 && unkept == 0 ? 0 : 1;
}
