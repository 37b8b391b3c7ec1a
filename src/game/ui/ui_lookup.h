#pragma once
// Small helpers the Ui_Manager files share: find a control by path under a screen, switch it,
// write its text. Every helper accepts a missing screen or control and then does nothing, so a
// scene without one of the screens still runs.

#include <string>
#include <string_view>

#include "platform/controls/text.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/object.h"

namespace ui_lookup {

// The object at `path` under `root` (inactive ones included), or null.
inline engine::GameObject* at(const engine::Ref<engine::GameObject>& root, std::string_view path) {
  return root ? root->find(path) : nullptr;
}

// Component T on the object at `path` under `root`, or null.
template <class T>
T* componentAt(const engine::Ref<engine::GameObject>& root, std::string_view path) {
  engine::GameObject* o = at(root, path);
  return o ? o->getComponent<T>() : nullptr;
}

inline void setActive(engine::GameObject* o, bool active) {
  if (o) o->setActive(active);
}
inline void setActive(const engine::Ref<engine::GameObject>& o, bool active) { setActive(o.get(), active); }
inline void setActive(const engine::Ref<engine::GameObject>& root, std::string_view path, bool active) {
  setActive(at(root, path), active);
}

// The object of a component (for the bound Text and Image fields).
template <class T>
void setActive(const engine::Ref<T>& c, bool active) {
  if (c) c->gameObject().setActive(active);
}

inline void setText(controls::Text* t, std::string value) {
  if (t) t->text = std::move(value);
}
inline void setText(const engine::Ref<controls::Text>& t, std::string value) { setText(t.get(), std::move(value)); }
inline void setText(const engine::Ref<engine::GameObject>& root, std::string_view path, std::string value) {
  setText(componentAt<controls::Text>(root, path), std::move(value));
}

}  // namespace ui_lookup
