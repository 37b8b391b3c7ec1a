#include "disk_after_cut.h"

#include <algorithm>

namespace power_cut {
namespace {

bool coin(std::mt19937& random) { return std::bernoulli_distribution(0.5)(random); }

// Writes the bytes of `op` that `keep` says reached the disk, sector by sector; the file grows
// to hold the whole write either way (a disk may keep the new size and not the bytes).
template <class KeepSector>
void write(std::optional<std::string>& file, const DiskOp& op, KeepSector keep) {
  if (!file) file.emplace();
  const std::size_t begin = static_cast<std::size_t>(op.offset), end = begin + op.bytes.size();
  if (file->size() < end) file->resize(end, '\0');
  for (std::size_t sector = begin / DiskAfterCut::kSector * DiskAfterCut::kSector; sector < end;
       sector += DiskAfterCut::kSector) {
    if (!keep()) continue;
    const std::size_t from = std::max(sector, begin), to = std::min(sector + DiskAfterCut::kSector, end);
    std::copy(op.bytes.begin() + static_cast<std::ptrdiff_t>(from - begin),
              op.bytes.begin() + static_cast<std::ptrdiff_t>(to - begin),
              file->begin() + static_cast<std::ptrdiff_t>(from));
  }
}

void applyWhole(std::optional<std::string>& file, const DiskOp& op) {
  switch (op.kind) {
    case DiskOp::Kind::Write:
      write(file, op, [] { return true; });
      break;
    case DiskOp::Kind::Truncate:
      if (!file) file.emplace();
      file->resize(static_cast<std::size_t>(op.offset), '\0');
      break;
    case DiskOp::Kind::Delete:
      file.reset();
      break;
    case DiskOp::Kind::Sync:
      break;
  }
}

void applyTorn(std::optional<std::string>& file, const DiskOp& op, std::mt19937& random) {
  if (op.kind == DiskOp::Kind::Write)
    write(file, op, [&] { return coin(random); });
  else if (coin(random))
    applyWhole(file, op);
}

}  // namespace

const char* nameOf(Unsynced way) {
  switch (way) {
    case Unsynced::Dropped: return "dropped";
    case Unsynced::Kept: return "kept";
    case Unsynced::Torn: return "torn";
    case Unsynced::Mixed: return "mixed";
  }
  return "?";
}

void DiskAfterCut::apply(const DiskOp& op) {
  File& file = files_[op.file];
  if (op.kind != DiskOp::Kind::Sync) {
    file.unsynced.push_back(&op);
    return;
  }
  for (const DiskOp* done : file.unsynced) applyWhole(file.durable, *done);
  file.unsynced.clear();
  // The file system's journal commits what it knows of every file's size and name with any sync:
  // another file's truncation or deletion is durable too, once nothing written before it waits.
  for (auto& [name, other] : files_) {
    auto& waiting = other.unsynced;
    std::size_t n = 0;
    while (n < waiting.size() && waiting[n]->kind != DiskOp::Kind::Write) applyWhole(other.durable, *waiting[n++]);
    waiting.erase(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(n));
  }
}

Files DiskAfterCut::files(Unsynced way, std::mt19937& random) const {
  Files out;
  for (const auto& [name, file] : files_) {
    std::optional<std::string> bytes = file.durable;
    for (const DiskOp* op : file.unsynced) {
      Unsynced now = way;
      if (way == Unsynced::Mixed) now = kEveryWay[std::uniform_int_distribution<int>(0, 2)(random)];
      if (now == Unsynced::Kept) applyWhole(bytes, *op);
      if (now == Unsynced::Torn) applyTorn(bytes, *op, random);
    }
    out[name] = std::move(bytes);
  }
  return out;
}

}  // namespace power_cut
