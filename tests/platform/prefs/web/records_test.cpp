// The bytes between the browser store and the page: what is written reads back the same, and
// anything else (an edited or damaged entry) is refused rather than half-read.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/prefs/web/records.h"

namespace {

using prefs::web::Record;

// Appends the records back to back with nothing between them, so more than one record in a call
// gives bytes that readRecord() refuses.
std::string bytesOf(const std::vector<Record>& records) {
  std::vector<std::uint8_t> out;
  for (const Record& r : records) prefs::web::appendRecord(out, r);
  return std::string(out.begin(), out.end());
}

// Builds a snapshot by hand: before each record goes its size in four bytes, lowest byte first. A
// record of 300 bytes, 0x12C, gets 2C 01 00 00.
std::string framed(const std::vector<std::string>& records) {
  std::string out;
  for (const std::string& r : records) {
    auto n = static_cast<std::uint32_t>(r.size());
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(n >> shift));
    out += r;
  }
  return out;
}

TEST(WebRecords, EveryKindOfRecordReadsBackExactly) {
  const std::vector<Record> cases = {
      {"coins", 1234},
      {"", INT_MIN},
      {"max", INT_MAX},
      {std::string("nul\0key", 7), -1},
      {"SelectedBall", std::string("ball_\xff\0gold", 11)},
      {"empty", std::string()},
      {"gone", std::nullopt},
  };
  for (const Record& r : cases) {
    std::optional<Record> back = prefs::web::readRecord(bytesOf({r}));
    ASSERT_TRUE(back) << r.key;
    EXPECT_EQ(back->key, r.key);
    EXPECT_EQ(back->value, r.value) << r.key;
  }
}

TEST(WebRecords, ARecordThatIsNotExactlyOneIsRefused) {
  // Seven bytes of this record are its op, the four-byte key length and "co", so the first cut
  // falls inside the key. The last case below claims a key of 0x7FFFFFFF bytes with four present.
  const std::string good = bytesOf({{"coins", std::string("12")}});
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"cut in the key", good.substr(0, 7)},
      {"cut in the value", good.substr(0, good.size() - 1)},
      {"bytes left over", good + "x"},
      {"two records", good + good},
      {"unknown op", "\x07" + good.substr(1)},
      {"key longer than the record", std::string("\x01\xff\xff\xff\x7f", 5) + "abcd"},
  };
  for (const auto& [name, bytes] : cases) EXPECT_FALSE(prefs::web::readRecord(bytes)) << name;
}

TEST(WebRecords, ASnapshotSkipsWhatItCannotRead) {
  const std::string coins = bytesOf({{"coins", 50}}), best = bytesOf({{"myhigh", 900}});
  // Starts at a value no count can have, so the check shows that readSnapshot() sets it. Later
  // calls set it anew rather than add to it, as the final 0 proves.
  int unusable = -1;
  // The middle frame has a correct length around an unreadable record, so the reader can step over
  // it and still find the third.
  auto records = prefs::web::readSnapshot(framed({coins, "\x09garbage", best}), unusable);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].key, "coins");
  EXPECT_EQ(records[1].key, "myhigh");
  EXPECT_EQ(unusable, 1);

  // A frame whose length runs past the end ends the snapshot there.
  std::string cut = framed({coins, best});
  // The second frame now promises two bytes more than are left: the first record is kept, and the
  // cut one counts as unusable.
  records = prefs::web::readSnapshot(cut.substr(0, cut.size() - 2), unusable);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(unusable, 1);

  records = prefs::web::readSnapshot("", unusable);
  EXPECT_TRUE(records.empty());
  EXPECT_EQ(unusable, 0);
}

}  // namespace
