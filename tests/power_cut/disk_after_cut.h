#pragma once
// What a power cut leaves of recorded files. The disk is walked through the record op by op; at
// any point it can say what the files would hold if the power went then: everything a sync made
// durable, and of what each file took since (writes, truncations, a deletion), as much as the cut
// keeps. A sync makes its own file's writes durable; a truncation or a deletion is the file
// system's, which a journaling one (ext4, XFS) commits with the next sync of any file. A disk may
// keep any of the rest, in any order, and a write may reach it in part, 512-byte sector by sector.

#include <cstddef>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "recording_vfs.h"

namespace power_cut {

// What becomes of the unsynced ops at a cut.
enum class Unsynced {
  Dropped,  // none reached the disk
  Kept,     // all did, as when only the process died
  Torn,     // each write reached it sector by sector, at random (growing the file all the same)
  Mixed,    // each op dropped, kept or torn, at random
};

inline constexpr Unsynced kEveryWay[] = {Unsynced::Dropped, Unsynced::Kept, Unsynced::Torn, Unsynced::Mixed};
const char* nameOf(Unsynced way);

// Each file's bytes, or nullopt for a file that is not there.
using Files = std::map<std::string, std::optional<std::string>>;

class DiskAfterCut {
 public:
  inline static constexpr std::size_t kSector = 512;

  // The next op of the record: from now on it happened before the cut.
  void apply(const DiskOp& op);
  // The files as a cut now leaves them.
  Files files(Unsynced way, std::mt19937& random) const;

 private:
  struct File {
    std::optional<std::string> durable;   // what a sync made safe
    std::vector<const DiskOp*> unsynced;  // since then, in order
  };
  std::map<std::string, File> files_;
};

}  // namespace power_cut
