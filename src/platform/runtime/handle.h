#pragma once
// Handles to scene objects and components that read as empty once their target is removed.
// Game code keeps these instead of raw pointers whenever the target may go away first.

#include <memory>

#include "platform/runtime/recycled_blocks.h"

namespace engine {

// Every object and component owns one of these; handles watch it. Objects come and go in play
// (a burst at each bounce): the token takes a recycled block.
class LifeToken {
 public:
  LifeToken() : token_(std::allocate_shared<char>(recycled::Allocator<char>(), 0)) {}
  LifeToken(const LifeToken&) : LifeToken() {}
  LifeToken& operator=(const LifeToken&) { return *this; }
  std::weak_ptr<const void> watch() const { return token_; }
  void expire() { token_.reset(); }
  bool alive() const { return token_ != nullptr; }

 private:
  std::shared_ptr<char> token_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target) {
    if (target) token_ = target->lifeToken().watch();
  }
  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  // The target, or null once it has been removed.
  T* get() const { return token_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<const void> token_;
};

}  // namespace engine
