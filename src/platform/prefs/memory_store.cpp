/*
 * Holds preferences in a map that lives and dies with the store object, the fallback
 * openSqliteStore returns when the file cannot be used. Single writes and transactions share put
 * and deleteKey, which always report success.
 */
#include <map>
#include <variant>

#include "platform/prefs/store.h"

namespace prefs {
namespace {

class MemoryStore final : public Store {
 public:
  std::optional<Value> read(std::string_view key) const override {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
  }

  bool setInt(std::string_view key, int value) override { return put(key, value); }

  bool setString(std::string_view key, std::string_view value) override {
    return put(key, std::string(value));
  }

  // An absent key counts as deleted, so this succeeds either way.
  bool deleteKey(std::string_view key) override {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
    return true;
  }

  bool commit(const Transaction& changes) override {
    // Changes apply in order, so the last one for a key wins: set to 5, then deleted, reads as
    // absent.
    for (const Transaction::Change& change : changes.changes()) {
      if (change.value) {
        put(change.key, *change.value);
      } else {
        deleteKey(change.key);
      }
    }
    return true;
  }

  bool save() override { return true; }

  const std::string& lastError() const override { return noError_; }

 private:
  bool put(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
      values_.emplace(std::string(key), std::move(value));
    } else {
      // Replaces the type as well: an int key set to text then reads as text.
      it->second = std::move(value);
    }
    return true;
  }

  // std::less<> lets string_view keys look up without building a string.
  std::map<std::string, Value, std::less<>> values_;
  // Never assigned; a member because lastError returns a reference.
  const std::string noError_;
};

}  // namespace

std::unique_ptr<Store> openMemoryStore() { return std::make_unique<MemoryStore>(); }

}  // namespace prefs
