#pragma once
// The bytes that pass between the browser store and the page's storage (web/prefs.js). A write
// is a batch of records, each one change of one key, stored together or not at all. The page
// keeps each key's last record as it came (IndexedDB holds the bytes) and at start hands them
// all back as a snapshot, each record framed by its length. Everything read back is untrusted:
// the page's storage can be edited, so a bad record is skipped, never trusted.
//
//   record   := op:u8  keyLength:u32  key  payload              (little-endian)
//               op 0 delete: no payload; op 1 int: i32; op 2 string: length:u32 bytes
//   batch    := record*
//   snapshot := (recordLength:u32 record)*
//
// The page's script reads only op, key and the lengths, to know which entry a record replaces.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/store.h"

namespace prefs::web {

struct Record {
  std::string key;
  std::optional<Value> value;  // empty: the key is deleted
};

// Appends one record to `out`.
void appendRecord(std::vector<std::uint8_t>& out, const Record& record);

// One whole record, or nullopt when the bytes are not exactly one (cut short, unknown op,
// bytes left over).
std::optional<Record> readRecord(std::string_view bytes);

// The records of a snapshot in order; `unusable` counts those skipped. A frame cut short ends
// the snapshot and counts as one.
std::vector<Record> readSnapshot(std::string_view bytes, int& unusable);

}  // namespace prefs::web
