#include "platform/prefs/web/browser_store.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/prefs/web/records.h"

namespace prefs::web {
namespace {

// The page's storage script sets Module.skyflingPrefs before the game starts; without it the
// game still runs, on memory.
EM_JS(int, skyfling_prefs_available, (), { return Module.skyflingPrefs ? 1 : 0; });

// The saved records, framed (records.h), in memory the caller frees; its length in *size.
EM_JS(std::uint8_t*, skyfling_prefs_snapshot, (std::uint32_t* size), {
  var bytes = Module.skyflingPrefs.snapshot();
  var at = _malloc(Math.max(bytes.length, 1));
  HEAPU8.set(bytes, at);
  HEAPU32[size >> 2] = bytes.length;
  return at;
});

// Hands one batch of records to the page, which stores it in one transaction; 0 while the
// browser refuses progress (the page keeps the batch all the same), with the reason kept for
// skyfling_prefs_error.
EM_JS(int, skyfling_prefs_write, (const std::uint8_t* bytes, std::uint32_t size), {
  return Module.skyflingPrefs.write(HEAPU8.slice(bytes, bytes + size)) ? 1 : 0;
});

// 0 while the browser refuses progress.
EM_JS(int, skyfling_prefs_healthy, (), { return Module.skyflingPrefs.error ? 0 : 1; });

// Why the browser refused, in memory the caller frees.
EM_JS(char*, skyfling_prefs_error, (), {
  var text = Module.skyflingPrefs.error || "the browser refused to store the value";
  var size = lengthBytesUTF8(text) + 1;
  var at = _malloc(size);
  stringToUTF8(text, at, size);
  return at;
});

EM_JS(char*, skyfling_prefs_unavailable_reason, (), {
  var text = Module.skyflingPrefsUnavailable || "this page has no storage";
  var size = lengthBytesUTF8(text) + 1;
  var at = _malloc(size);
  stringToUTF8(text, at, size);
  return at;
});

std::string takeString(char* text) {
  std::string s(text);
  std::free(text);
  return s;
}

class BrowserStore final : public Store {
 public:
  explicit BrowserStore(std::vector<Record> saved) {
    for (Record& r : saved) {
      if (r.value)
        values_.insert_or_assign(std::move(r.key), std::move(*r.value));
      else
        values_.erase(r.key);
    }
  }

  std::optional<Value> read(std::string_view key) const override {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
  }

  bool setInt(std::string_view key, int value) override { return write({{std::string(key), value}}); }
  bool setString(std::string_view key, std::string_view value) override {
    return write({{std::string(key), std::string(value)}});
  }
  bool deleteKey(std::string_view key) override { return write({{std::string(key), std::nullopt}}); }
  // The page stores a batch in one IndexedDB transaction: all of it or none.
  bool commit(const Transaction& changes) override {
    std::vector<Record> records;
    records.reserve(changes.changes().size());
    for (const Transaction::Change& c : changes.changes()) records.push_back({c.key, c.value});
    return write(records);
  }

  // Every write is handed to the browser as it happens; this only asks whether the browser
  // refuses progress now.
  bool save() override {
    if (!skyfling_prefs_healthy()) {
      lastError_ = refusal();
      return false;
    }
    lastError_.clear();
    return true;
  }

  const std::string& lastError() const override { return lastError_; }

 private:
  static std::string refusal() { return "progress is not being saved: " + takeString(skyfling_prefs_error()); }

  // The records go to the page as one batch; memory changes only once the page took them.
  bool write(const std::vector<Record>& records) {
    batch_.clear();
    for (const Record& r : records) appendRecord(batch_, r);
    if (!skyfling_prefs_write(batch_.data(), static_cast<std::uint32_t>(batch_.size()))) {
      lastError_ = refusal();
      return false;
    }
    lastError_.clear();
    for (const Record& r : records) {
      if (r.value)
        values_.insert_or_assign(r.key, *r.value);
      else if (auto it = values_.find(r.key); it != values_.end())
        values_.erase(it);
    }
    return true;
  }

  std::map<std::string, Value, std::less<>> values_;
  std::vector<std::uint8_t> batch_;
  std::string lastError_;
};

}  // namespace

OpenResult openBrowserStore() {
  if (!skyfling_prefs_available()) {
    return {openMemoryStore(), "Saved progress is unavailable (" + takeString(skyfling_prefs_unavailable_reason()) +
                                   "): progress will not be saved this session."};
  }
  std::uint32_t size = 0;
  std::uint8_t* bytes = skyfling_prefs_snapshot(&size);
  int unusable = 0;
  std::vector<Record> saved = readSnapshot(std::string_view(reinterpret_cast<const char*>(bytes), size), unusable);
  std::free(bytes);
  std::string message;
  if (unusable > 0)
    message = std::to_string(unusable) + " saved value" + (unusable == 1 ? " was" : "s were") +
              " unreadable and left out; the rest of the progress loaded.";
  return {std::make_unique<BrowserStore>(std::move(saved)), message};
}

}  // namespace prefs::web
