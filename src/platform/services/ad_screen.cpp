/*
 * Holds at most one shown ad, with its owner and end callback. take fills these while the screen
 * is free; finish, or advance once the length has run out, empties them through end, which then
 * reports the result. release empties them without a report.
 */
#include "platform/services/ad_screen.h"

#include <array>
#include <utility>

namespace services {
namespace {

constexpr std::array<std::pair<AdResult, std::string_view>, 5> kResultNames{{
    {AdResult::Finished, "finished"},
    {AdResult::Skipped, "skipped"},
    {AdResult::Closed, "closed"},
    {AdResult::Failed, "failed"},
    {AdResult::Earned, "earned"},
}};

}  // namespace

std::optional<AdResult> parseAdResult(std::string_view text) {
  for (const auto& [result, name] : kResultNames) {
    if (name == text) return result;
  }
  return std::nullopt;
}

bool AdScreen::finish(AdResult result) {
  if (!shown_) return false;
  // Called while the ad is still showing, so the listener can read which ad is ending.
  if (finishListener_) finishListener_(result);
  return end(result);
}

bool AdScreen::end(AdResult result) {
  if (!shown_) return false;
  // Uncover first: the network may show its next ad from the end report.
  auto onEnd = std::move(onEnd_);
  shown_.reset();
  owner_ = nullptr;
  // A moved-from std::function has an unspecified value, so it is emptied explicitly.
  onEnd_ = nullptr;
  if (onEnd) onEnd(result);
  return true;
}

bool AdScreen::take(const void* owner, ShownAd ad, std::function<void(AdResult)> onEnd) {
  if (shown_) return false;
  shown_ = std::move(ad);
  owner_ = owner;
  onEnd_ = std::move(onEnd);
  return true;
}

void AdScreen::advance(const void* owner, double seconds) {
  if (!shown_ || owner_ != owner) return;
  shown_->elapsedSeconds += seconds;
  // A 5 second ad at 4.9 ends on a step of 0.2.
  if (shown_->lengthSeconds > 0 && shown_->elapsedSeconds >= shown_->lengthSeconds) {
    end(AdResult::Finished);
  }
}

void AdScreen::release(const void* owner) {
  if (!shown_ || owner_ != owner) return;
  shown_.reset();
  owner_ = nullptr;
  onEnd_ = nullptr;
}

}  // namespace services
