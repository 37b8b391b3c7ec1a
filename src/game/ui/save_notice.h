#pragma once
// SaveNotice: the small line on screen that says progress is not being kept (a full disk, a
// read-only save file), naming the cause. It shows from the first write the store refuses until
// one succeeds again, whatever screen is up, and survives a scene load as the problem does.

#include <string>

#include "game/state/game_event.h"
#include "platform/controls/text.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

class SaveNotice : public engine::Behaviour {
 public:
  // The label that carries the notice; its object is shown and hidden with it.
  engine::Ref<controls::Text> label;

  void OnEnable() override;
  void OnDisable() override;

  // What the label says for a cause ("database or disk is full").
  static std::string textFor(const std::string& cause);

 private:
  void show(const std::string& cause);
  GameEvent<const std::string&>::Id subscription_ = 0;
};
