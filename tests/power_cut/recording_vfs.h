#pragma once
// Records what SQLite asks of the disk for the files of one folder: every write with its bytes,
// every truncation, sync and deletion, in order. It stands in for the system's own VFS as the
// default while it lives, passing every call on to it, so the game's store and its scores use
// it unchanged and run exactly as they do for a player.
//
//   power_cut::RecordingVfs disk(folder);   // from here on, files under folder are recorded
//   ... play ...
//   disk.ops();                             // what reached the system, call by call

#include <cstdint>
#include <string>
#include <vector>

namespace power_cut {

struct DiskOp {
  enum class Kind { Write, Truncate, Sync, Delete };
  Kind kind = Kind::Write;
  std::string file;         // its name inside the folder ("prefs.sqlite-wal")
  std::int64_t offset = 0;  // Write: where it starts; Truncate: the new size
  std::string bytes;        // Write: what was written
};

class RecordingVfs {
 public:
  // Only one lives at a time; every connection opened through it must be closed before it goes.
  explicit RecordingVfs(std::string folder);
  ~RecordingVfs();
  RecordingVfs(const RecordingVfs&) = delete;
  RecordingVfs& operator=(const RecordingVfs&) = delete;

  const std::vector<DiskOp>& ops() const { return ops_; }
  // How many ops are recorded so far: the moment a cut after now would come.
  std::size_t now() const { return ops_.size(); }
  // While false, a sync still reaches the disk but is left out of the record, as if the store
  // had never asked for it: what a store without syncs would leave after a power cut.
  void recordSyncs(bool record) { recordSyncs_ = record; }

  // For the VFS's own callbacks.
  void record(DiskOp op);
  bool watches(const char* path) const;
  std::string nameOf(const char* path) const;
  bool syncsRecorded() const { return recordSyncs_; }

 private:
  std::string folder_;  // with a trailing '/'
  std::vector<DiskOp> ops_;
  bool recordSyncs_ = true;
};

}  // namespace power_cut
