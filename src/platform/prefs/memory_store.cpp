#include <map>
#include <variant>

#include "platform/prefs/store.h"

namespace prefs {
namespace {

class MemoryStore final : public Store {
 public:
  int getInt(std::string_view key, int fallback) const override {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : fallback;
  }

  std::string getString(std::string_view key, std::string_view fallback) const override {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(fallback);
  }

  bool hasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }

  bool setInt(std::string_view key, int value) override { return put(key, value); }

  bool setString(std::string_view key, std::string_view value) override {
    return put(key, std::string(value));
  }

  bool deleteKey(std::string_view key) override {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
    return true;
  }

  bool save() override { return true; }

  const std::string& lastError() const override { return noError_; }

 private:
  using Value = std::variant<int, std::string>;

  bool put(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
      values_.emplace(std::string(key), std::move(value));
    } else {
      it->second = std::move(value);
    }
    return true;
  }

  // std::less<> lets string_view keys look up without building a string.
  std::map<std::string, Value, std::less<>> values_;
  const std::string noError_;
};

}  // namespace

std::unique_ptr<Store> openMemoryStore() { return std::make_unique<MemoryStore>(); }

}  // namespace prefs
