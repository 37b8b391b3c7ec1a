#pragma once
// _RewardedVideo: remembers which reward the player asked for, starts the rewarded video, and
// turns the video's result into that reward. The screens' rewarded-video buttons are bound to
// _ShowRewardedVideo with a reward name (reward_names.h); the ad manager reports the result
// through GiveReward.

#include <string>

#include "game/state/run_context.h"
#include "platform/runtime/component.h"
#include "platform/runtime/single_instance.h"

class _RewardedVideo : public engine::Behaviour, public engine::SingleInstance<_RewardedVideo> {
 public:
  explicit _RewardedVideo(RunContext& run) : run_(run) {}

  // Claims `instance` in its start hook, not its creation hook: null until it has started.

  // Registers the instance.
  void Start() override;
  // Clears the instance slot if it still points here.
  void OnDestroy() override;

  // Stores the reward name and asks the ad manager for a rewarded video. With none ready,
  // nothing more happens and no reward ever follows.
  void _ShowRewardedVideo(const std::string& RewardName);
  // The video's result: true pays the reward last asked for, false pays nothing. A result
  // before any request is ignored; a false after a true for the same video changes nothing.
  void GiveReward(bool give);

 private:
  std::string Name;  // the reward asked for last; empty until the first request
  RunContext& run_;
};
