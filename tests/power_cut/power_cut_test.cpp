// Power cuts in play, in short: one player's sessions (record-beating runs, purchases, claims, the
// gem video, pauses, quits) recorded on a real save, rebuilt at cut points in every way a disk
// may leave unsynced writes, and held to the store's promises; and the same check catching the
// losses of a store whose syncs never reach the disk. `make power-cut` runs it long.

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "../platform/prefs/temp_folder.h"
#include "cut_check.h"
#include "disk_after_cut.h"
#include "sessions.h"

namespace {

using power_cut::CutFigures;
using power_cut::SessionPlan;

CutFigures cutsOf(const SessionPlan& plan, int cuts) {
  prefs_test::TempFolder play, scratch;
  const power_cut::Recording recording = power_cut::recordSessions(play.path(""), plan);
  EXPECT_GT(recording.runs, 0);
  EXPECT_GT(recording.purchases + recording.claims + recording.gemVideos, 0);
  if (plan.syncs) {
    EXPECT_EQ(recording.unkept, std::vector<std::string>{});
  }
  return power_cut::checkCuts(recording, cuts, plan.seed, scratch.path(""));
}

std::string examples(const CutFigures& f) {
  std::string text;
  for (const std::string& e : f.examples) text += "\n  " + e;
  return text;
}

TEST(PowerCut, EverySaveACutLeavesIsWholeAndHoldsWhatWasMadeDurable) {
  const CutFigures f = cutsOf(SessionPlan{.seed = 3, .actions = 10, .syncs = true}, 40);
  EXPECT_EQ(f.rebuilt, 4 * f.cuts);
  EXPECT_EQ(f.corrupt, 0) << examples(f);
  EXPECT_EQ(f.older, 0) << examples(f);
  EXPECT_EQ(f.neverWritten, 0) << examples(f);
}

TEST(PowerCut, WithoutItsSyncsAStoreLosesWhatItMadeDurableAndTheCheckSaysSo) {
  const CutFigures f = cutsOf(SessionPlan{.seed = 3, .actions = 10, .syncs = false}, 40);
  EXPECT_GT(f.older, 0) << "a store that never syncs lost nothing at " << f.rebuilt << " rebuilt saves";
}

// The disk model itself: a sync keeps its own file's writes; a deletion is durable with any
// sync; what is left unsynced is dropped, kept, or kept 512-byte sector by sector.
TEST(PowerCut, TheDiskKeepsWhatWasSyncedAndAnyPartOfTheRest) {
  using power_cut::DiskOp;
  using Kind = DiskOp::Kind;
  const std::string sector(512, 'a'), other(512, 'b');
  const std::vector<DiskOp> ops = {
      {Kind::Write, "db", 0, sector + sector},
      {Kind::Sync, "db", 0, {}},
      {Kind::Write, "journal", 0, "hot"},
      {Kind::Sync, "journal", 0, {}},
      {Kind::Delete, "journal", 0, {}},
      {Kind::Write, "log", 0, "frames"},
      {Kind::Sync, "log", 0, {}},  // the journal's deletion goes with it
      {Kind::Write, "db", 0, other + other},
  };
  power_cut::DiskAfterCut disk;
  for (const DiskOp& op : ops) disk.apply(op);
  std::mt19937 random(5);
  const power_cut::Files dropped = disk.files(power_cut::Unsynced::Dropped, random);
  EXPECT_EQ(dropped.at("db"), sector + sector);
  EXPECT_EQ(dropped.at("journal"), std::nullopt);
  EXPECT_EQ(dropped.at("log"), "frames");
  EXPECT_EQ(disk.files(power_cut::Unsynced::Kept, random).at("db"), other + other);
  std::set<std::string> torn;
  for (int i = 0; i < 40; ++i) torn.insert(*disk.files(power_cut::Unsynced::Torn, random).at("db"));
  EXPECT_EQ(torn, (std::set<std::string>{sector + sector, sector + other, other + sector, other + other}));
}

}  // namespace
