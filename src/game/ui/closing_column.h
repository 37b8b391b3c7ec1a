#pragma once
// A panel whose rows close up when some of them hide, so a hidden offer leaves no hole.
//
// The rows are taken top down, each at the slot (height) it was built at. Arranging gives the
// shown rows the top slots in their order and ends the panel as far below its last shown row as
// it was built to end below its last row. Controls sit at absolute canvas positions, so a row is
// moved with every control inside it.

#include <vector>

#include "platform/runtime/handle.h"

namespace engine {
class GameObject;
}

class ClosingColumn {
 public:
  // The panel, and its rows top down; a row is one control or several side by side. Remembers
  // the slots, so call it on the layout as built.
  void bind(engine::GameObject* panel, const std::vector<std::vector<engine::GameObject*>>& rows);
  // Moves the shown rows into the top slots and fits the panel's bottom to the last of them.
  void arrange();

 private:
  struct Row {
    std::vector<engine::Ref<engine::GameObject>> parts;
    float slot = 0;  // the row's centre height as built
  };
  bool shown(const Row& row) const;

  engine::Ref<engine::GameObject> panel_;
  float panelTop_ = 0;
  float bottomMargin_ = 0;  // from the last row's centre down to the panel's bottom edge
  std::vector<Row> rows_;
};
