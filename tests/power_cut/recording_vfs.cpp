/*
 * Puts a recording layer between SQLite and the system's unix VFS: calls are passed on, and
 * successful writes, truncations, syncs and deletions in the watched folder are added to the
 * recorder's list. SQLite calls plain functions, so these reach the recorder and the system VFS
 * through globals, which is why only one recorder can live at a time. Whether a file is recorded
 * is settled when it opens, and the name kept in its file object steers later calls until it
 * closes. Databases therefore have to be opened while the recorder exists.
 */
#include "recording_vfs.h"

#include <sqlite3.h>

#include <cstring>
#include <stdexcept>
#include <utility>

namespace power_cut {
namespace {

// Null outside a recorder's life; the callbacks test it, so a file still open after that goes on
// working unrecorded.
RecordingVfs* gRecorder = nullptr;
sqlite3_vfs* gSystem = nullptr;  // the system's own VFS, which does the work
// SQLite keeps pointers to these two tables and does not copy them, so they need static storage.
sqlite3_vfs gVfs;
sqlite3_io_methods gMethods;

// Our file: the system's file object follows it in the same allocation (szOsFile).
struct File {
  // Must stay the first member: SQLite passes this pointer back and fileOf casts it to the whole
  // File.
  sqlite3_file base;
  std::string* name;  // its name inside the folder; null when it is not recorded
  sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

File* fileOf(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

// For a truncation, `offset` carries the new size. Files without a name are skipped here, so
// callers need not check.
void record(File* f, DiskOp::Kind kind, std::int64_t offset = 0, std::string bytes = {}) {
  if (f->name && gRecorder) gRecorder->record({kind, *f->name, offset, std::move(bytes)});
}

// SQLite releases the file object as raw memory and runs no destructor, so the name has to be
// deleted here.
int xClose(sqlite3_file* f) {
  File* file = fileOf(f);
  int rc = file->real()->pMethods ? file->real()->pMethods->xClose(file->real()) : SQLITE_OK;
  delete file->name;
  file->name = nullptr;
  return rc;
}
int xRead(sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
  return fileOf(f)->real()->pMethods->xRead(fileOf(f)->real(), out, n, at);
}
// The bytes are copied into the record because SQLite's buffer is only good for the duration of
// the call.
int xWrite(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
  File* file = fileOf(f);
  int rc = file->real()->pMethods->xWrite(file->real(), in, n, at);
  // A write the system refused changed nothing on the disk.
  if (rc == SQLITE_OK) record(file, DiskOp::Kind::Write, at, std::string(static_cast<const char*>(in), n));
  return rc;
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
  File* file = fileOf(f);
  int rc = file->real()->pMethods->xTruncate(file->real(), size);
  if (rc == SQLITE_OK) record(file, DiskOp::Kind::Truncate, size);
  return rc;
}
// The real sync is carried out either way; when syncs are not recorded, only the record lacks it,
// and the disk model then treats the earlier writes as still waiting.
int xSync(sqlite3_file* f, int flags) {
  File* file = fileOf(f);
  int rc = file->real()->pMethods->xSync(file->real(), flags);
  if (rc == SQLITE_OK && gRecorder && gRecorder->syncsRecorded()) record(file, DiskOp::Kind::Sync);
  return rc;
}
// Like the other forwarders, this must pass the inner file, since the system's methods cast the
// pointer to their own type.
int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
  return fileOf(f)->real()->pMethods->xFileSize(fileOf(f)->real(), size);
}
int xLock(sqlite3_file* f, int level) { return fileOf(f)->real()->pMethods->xLock(fileOf(f)->real(), level); }
int xUnlock(sqlite3_file* f, int level) { return fileOf(f)->real()->pMethods->xUnlock(fileOf(f)->real(), level); }
int xCheckReservedLock(sqlite3_file* f, int* out) {
  return fileOf(f)->real()->pMethods->xCheckReservedLock(fileOf(f)->real(), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
  return fileOf(f)->real()->pMethods->xFileControl(fileOf(f)->real(), op, arg);
}
int xSectorSize(sqlite3_file* f) { return fileOf(f)->real()->pMethods->xSectorSize(fileOf(f)->real()); }
int xDeviceCharacteristics(sqlite3_file* f) {
  return fileOf(f)->real()->pMethods->xDeviceCharacteristics(fileOf(f)->real());
}
// The shared-memory index is rebuilt from the log after a power cut; it passes unrecorded.
int xShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  return fileOf(f)->real()->pMethods->xShmMap(fileOf(f)->real(), page, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return fileOf(f)->real()->pMethods->xShmLock(fileOf(f)->real(), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) { fileOf(f)->real()->pMethods->xShmBarrier(fileOf(f)->real()); }
int xShmUnmap(sqlite3_file* f, int deleteFlag) {
  return fileOf(f)->real()->pMethods->xShmUnmap(fileOf(f)->real(), deleteFlag);
}
int xFetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
  return fileOf(f)->real()->pMethods->xFetch(fileOf(f)->real(), at, n, out);
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 at, void* p) {
  return fileOf(f)->real()->pMethods->xUnfetch(fileOf(f)->real(), at, p);
}

// SQLite calls xClose whenever pMethods is set, even after a failed open, so it stays null until
// the system's open succeeds. A temporary file comes with a null name and is not recorded. The
// system's function is given gSystem, since it reads its own settings from the VFS it receives.
int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  File* file = fileOf(f);
  file->name = nullptr;
  file->base.pMethods = nullptr;
  int rc = gSystem->xOpen(gSystem, name, file->real(), flags, outFlags);
  if (rc != SQLITE_OK) return rc;
  if (name && gRecorder && gRecorder->watches(name)) file->name = new std::string(gRecorder->nameOf(name));
  file->base.pMethods = &gMethods;
  return rc;
}
// Deleting a file that is not there returns an error code and so leaves no op. The directory sync
// asked for by `syncDir` is not recorded as a sync; in the disk model the deletion waits for a
// later one.
int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
  int rc = gSystem->xDelete(gSystem, name, syncDir);
  if (rc == SQLITE_OK && gRecorder && gRecorder->watches(name))
    gRecorder->record({DiskOp::Kind::Delete, gRecorder->nameOf(name), 0, {}});
  return rc;
}
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) { return gSystem->xAccess(gSystem, name, flags, out); }
int xFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return gSystem->xFullPathname(gSystem, name, n, out);
}
void* xDlOpen(sqlite3_vfs*, const char* name) { return gSystem->xDlOpen(gSystem, name); }
void xDlError(sqlite3_vfs*, int n, char* out) { gSystem->xDlError(gSystem, n, out); }
void (*xDlSym(sqlite3_vfs*, void* lib, const char* symbol))(void) { return gSystem->xDlSym(gSystem, lib, symbol); }
void xDlClose(sqlite3_vfs*, void* lib) { gSystem->xDlClose(gSystem, lib); }
int xRandomness(sqlite3_vfs*, int n, char* out) { return gSystem->xRandomness(gSystem, n, out); }
int xSleep(sqlite3_vfs*, int us) { return gSystem->xSleep(gSystem, us); }
int xCurrentTime(sqlite3_vfs*, double* out) { return gSystem->xCurrentTime(gSystem, out); }
int xGetLastError(sqlite3_vfs*, int n, char* out) { return gSystem->xGetLastError(gSystem, n, out); }
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return gSystem->xCurrentTimeInt64(gSystem, out); }

void install() {
  // Looked up by name and not as the default, so this layer can never end up wrapping itself.
  gSystem = sqlite3_vfs_find("unix");
  if (!gSystem) throw std::runtime_error("SQLite has no unix VFS to record");
  // Version 3 tells SQLite that the shared-memory and fetch methods are present. The entries are
  // matched by position, so their order must follow SQLite's declaration.
  gMethods = sqlite3_io_methods{3,       xClose,       xRead,    xWrite,     xTruncate,    xSync,
                                xFileSize, xLock,      xUnlock,  xCheckReservedLock, xFileControl,
                                xSectorSize, xDeviceCharacteristics, xShmMap, xShmLock, xShmBarrier,
                                xShmUnmap, xFetch,     xUnfetch};
  gVfs = sqlite3_vfs{};
  // Version 2 takes in the methods up to xCurrentTimeInt64; the system-call hooks of version 3 are
  // not offered.
  gVfs.iVersion = 2;
  // SQLite allocates this many bytes per file, which makes room for the inner object behind ours.
  // If File took 16 bytes and the system's object 120, it would allocate 136, with real() at byte
  // 16.
  gVfs.szOsFile = static_cast<int>(sizeof(File)) + gSystem->szOsFile;
  gVfs.mxPathname = gSystem->mxPathname;
  gVfs.zName = "power_cut_recording";
  gVfs.xOpen = xOpen;
  gVfs.xDelete = xDelete;
  gVfs.xAccess = xAccess;
  gVfs.xFullPathname = xFullPathname;
  gVfs.xDlOpen = xDlOpen;
  gVfs.xDlError = xDlError;
  gVfs.xDlSym = xDlSym;
  gVfs.xDlClose = xDlClose;
  gVfs.xRandomness = xRandomness;
  gVfs.xSleep = xSleep;
  gVfs.xCurrentTime = xCurrentTime;
  gVfs.xGetLastError = xGetLastError;
  gVfs.xCurrentTimeInt64 = xCurrentTimeInt64;
  // The 1 makes this the default VFS, so code that opens a database without naming a VFS is
  // recorded too.
  sqlite3_vfs_register(&gVfs, 1);
}

}  // namespace

// The check comes before anything is changed, so a refused second recorder leaves the first one
// working. The closing slash keeps a folder "/tmp/a" from also matching "/tmp/ab/x". gRecorder is
// set last, so it stays null if install throws.
RecordingVfs::RecordingVfs(std::string folder) : folder_(std::move(folder)) {
  if (gRecorder) throw std::logic_error("one recording VFS at a time");
  if (folder_.empty() || folder_.back() != '/') folder_ += '/';
  sqlite3_initialize();
  install();
  gRecorder = this;
}

// Recording stops first; then the system VFS is registered again as the default, so later opens do
// not depend on which VFS SQLite would pick.
RecordingVfs::~RecordingVfs() {
  gRecorder = nullptr;
  sqlite3_vfs_unregister(&gVfs);
  sqlite3_vfs_register(gSystem, 1);
}

void RecordingVfs::record(DiskOp op) { ops_.push_back(std::move(op)); }

// A plain prefix comparison, so the folder has to be spelled as in the full paths SQLite passes to
// the VFS.
bool RecordingVfs::watches(const char* path) const { return std::strncmp(path, folder_.c_str(), folder_.size()) == 0; }

// Valid only for a path that watches() accepts. With the folder "/tmp/save/",
// "/tmp/save/prefs.sqlite-wal" becomes "prefs.sqlite-wal".
std::string RecordingVfs::nameOf(const char* path) const { return std::string(path + folder_.size()); }

}  // namespace power_cut
