#pragma once
// The phone's screen while a full-screen ad covers it. Only one ad can cover it at a time;
// while one does, the host runs no game frames, as a real full-screen ad stops the game.
// The window draws the shown ad as a card with a countdown and a skip control; headless, the
// script ends it. The screen must outlive the networks that show on it.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace services {

enum class AdNetworkId { Unit, Placement };

// How a shown ad ends. Each network maps it onto its own events (see its header).
enum class AdResult { Finished, Skipped, Closed, Failed, Earned };

struct ShownAd {
  AdNetworkId network = AdNetworkId::Placement;
  // The placement name, or the unit network's format ("interstitial", "rewarded").
  std::string name;
  std::string unitId;  // the unit network's ad-unit id; empty for placements
  double elapsedSeconds = 0;
  double lengthSeconds = 0;  // ends by itself as finished after this long; 0: never by itself
};

// "finished", "skipped", "closed", "failed", "earned"; nullopt for anything else.
std::optional<AdResult> parseAdResult(std::string_view text);

class AdScreen {
 public:
  // The ad covering the screen, or nullopt while the game is visible.
  const std::optional<ShownAd>& showing() const { return shown_; }
  bool busy() const { return shown_.has_value(); }
  // Ends the shown ad with this result (the player's tap, a script); its network reports the
  // end at its next pump. False when no ad is showing.
  bool finish(AdResult result);
  // Hears every end that finish() makes (a run's recorder), not the ends of an ad's own length.
  using FinishListener = std::function<void(AdResult result)>;
  void setFinishListener(FinishListener listener) { finishListener_ = std::move(listener); }

  // For the networks, each naming itself by `owner`: covers the screen with `ad`; `onEnd`
  // hears how it ended. False (and nothing changes) while another ad covers it.
  bool take(const void* owner, ShownAd ad, std::function<void(AdResult)> onEnd);
  // Time passes for `owner`'s shown ad; at its length it ends as finished.
  void advance(const void* owner, double seconds);
  // For a network that goes away: uncovers the screen if its ad is shown, without a result.
  void release(const void* owner);

 private:
  bool end(AdResult result);

  std::optional<ShownAd> shown_;
  const void* owner_ = nullptr;
  FinishListener finishListener_;
  std::function<void(AdResult)> onEnd_;
};

}  // namespace services
