#pragma once
// One of the RenderWorld's lists: the members in the order they joined. Each member keeps its
// place in the list, so leaving costs no search: it leaves a gap, and the gaps close the next
// time the list is read (the back end reads once a frame), or once they are half the list (a
// headless game never reads it, and its course comes and goes). A scene's teardown is then
// linear in its size, and the order the others keep is the order they are drawn in.

#include <cstddef>
#include <vector>

namespace render {

// The place in a DrawList; a camera or renderer inherits one.
class DrawListMember {
  template <class T>
  friend class DrawList;
  std::size_t drawListSlot_ = 0;
};

template <class T>
class DrawList {
 public:
  const std::vector<T*>& items() const {
    if (gaps_ > 0) closeGaps();
    return items_;
  }
  void add(T* item) {
    static_cast<DrawListMember*>(item)->drawListSlot_ = items_.size();
    items_.push_back(item);
  }
  void remove(T* item) {
    std::size_t slot = static_cast<DrawListMember*>(item)->drawListSlot_;
    if (slot >= items_.size() || items_[slot] != item) return;
    items_[slot] = nullptr;
    if (++gaps_ * 2 > items_.size()) closeGaps();
  }

 private:
  void closeGaps() const {
    std::size_t kept = 0;
    for (T* item : items_) {
      if (!item) continue;
      static_cast<DrawListMember*>(item)->drawListSlot_ = kept;
      items_[kept++] = item;
    }
    items_.resize(kept);
    gaps_ = 0;
  }

  // Closing the gaps changes neither what the list holds nor its order: a read may do it.
  mutable std::vector<T*> items_;
  mutable std::size_t gaps_ = 0;
};

}  // namespace render
