/*
 * Encodes key changes as length-prefixed bytes and decodes them again. appendRecord() writes
 * records back to back, while readSnapshot() walks framed ones and hands each frame to
 * readRecord(); both decode through the bounds-checked Reader. The frame length lets a bad record
 * be dropped without losing the start of the next.
 */
#include "platform/prefs/web/records.h"

namespace prefs::web {
namespace {

// These numbers are kept in saved records, so renumbering them would make existing saves decode
// wrongly.
enum Op : std::uint8_t { kDelete = 0, kInt = 1, kString = 2 };

void appendU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  // Lowest byte first: 258 goes out as 2, 1, 0, 0.
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void appendBytes(std::vector<std::uint8_t>& out, std::string_view bytes) {
  appendU32(out, static_cast<std::uint32_t>(bytes.size()));
  out.insert(out.end(), bytes.begin(), bytes.end());
}

// Reads forward through untrusted bytes; every read says whether there was enough.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool done() const { return at_ == bytes_.size(); }
  bool u8(std::uint8_t& v) {
    if (bytes_.size() - at_ < 1) return false;
    v = static_cast<std::uint8_t>(bytes_[at_++]);
    return true;
  }
  bool u32(std::uint32_t& v) {
    if (bytes_.size() - at_ < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes_[at_++])) << (8 * i);
    return true;
  }
  bool bytes(std::string& out) {
    std::uint32_t n = 0;
    // Comparing n with what remains, rather than at_ + n with the size, cannot overflow on a
    // 32-bit size_t.
    if (!u32(n) || bytes_.size() - at_ < n) return false;
    out.assign(bytes_.substr(at_, n));
    at_ += n;
    return true;
  }

 private:
  std::string_view bytes_;
  // Stays at or below bytes_.size(), so the unsigned subtractions above cannot wrap.
  std::size_t at_ = 0;
};

}  // namespace

void appendRecord(std::vector<std::uint8_t>& out, const Record& record) {
  if (!record.value) {
    out.push_back(kDelete);
    appendBytes(out, record.key);
  } else if (const int* i = std::get_if<int>(&*record.value)) {
    out.push_back(kInt);
    appendBytes(out, record.key);
    appendU32(out, static_cast<std::uint32_t>(*i));
  } else {
    out.push_back(kString);
    appendBytes(out, record.key);
    appendBytes(out, std::get<std::string>(*record.value));
  }
}

std::optional<Record> readRecord(std::string_view bytes) {
  Reader in(bytes);
  std::uint8_t op = 0;
  Record r;
  if (!in.u8(op) || !in.bytes(r.key)) return std::nullopt;
  if (op == kInt) {
    std::uint32_t v = 0;
    if (!in.u32(v)) return std::nullopt;
    r.value = static_cast<int>(v);
  } else if (op == kString) {
    std::string s;
    if (!in.bytes(s)) return std::nullopt;
    r.value = std::move(s);
  } else if (op != kDelete) {
    return std::nullopt;
  }
  if (!in.done()) return std::nullopt;
  return r;
}

std::vector<Record> readSnapshot(std::string_view bytes, int& unusable) {
  std::vector<Record> records;
  Reader in(bytes);
  unusable = 0;
  while (!in.done()) {
    std::string frame;
    if (!in.bytes(frame)) {
      // Without a whole frame the next one's start is unknown, so reading stops; records already
      // decoded are kept.
      ++unusable;
      break;
    }
    if (std::optional<Record> r = readRecord(frame))
      records.push_back(std::move(*r));
    else
      ++unusable;
  }
  return records;
}

}  // namespace prefs::web
