/*
 * Lets a script steer the two test ad networks and call the game's ad operations. runAdCommand
 * picks out its commands, builds the scene and hands the value to adReady or adFinish, which act
 * on the networks and the ad screen held in Host::State. A malformed value comes back as text in
 * `error`; a well-formed request that cannot be followed prints a warning and leaves `error`
 * empty, so it does not count as a bad line.
 */
#include "app/host/host_extras_ads.h"

#include <optional>
#include <ostream>
#include <set>

#include "app/host/reports.h"
#include "game/ads/ads.h"
#include "game/ads/rewarded_video.h"
#include "game/core/game_manager.h"
#include "platform/services/ad_screen.h"
#include "platform/services/unit_network.h"

namespace app {

using Json = nlohmann::json;

namespace {

void warn(Host::State& s, const std::string& message, const char* key, const std::string& value) {
  s.out << warningReport(message, key, value).dump() << "\n" << std::flush;
}

// The keys of `value` are exactly `keys`; otherwise why not.
std::string keysAre(const Json& value, const std::set<std::string>& keys) {
  // The set is sorted, so the unit network's keys are listed as "format", "network", "ready",
  // whatever order the caller wrote.
  std::string list;
  for (const std::string& k : keys) list += (list.empty() ? "\"" : ", \"") + k + "\"";
  // Keys in a JSON object are unique, so an equal count with every key found in the set means an
  // exact match.
  bool fits = value.size() == keys.size();
  for (const auto& [key, v] : value.items()) fits = fits && keys.count(key);
  return fits ? std::string() : "\"ad_ready\" for this network takes " + list + ", got " + value.dump();
}

// Returns the reason a value is refused, or an empty string. The exact key check comes before the
// other fields are read, because operator[] on a const Json requires the key to exist.
std::string adReady(Host::State& s, const Json& value) {
  if (!value.is_object() || !value.contains("network") || !value["network"].is_string())
    return "\"ad_ready\" needs {\"network\": \"placement\" or \"unit\", ...}, got " + value.dump();
  const std::string network = value["network"].get<std::string>();
  if (network == "placement") {
    if (std::string e = keysAre(value, {"network", "placement", "ready"}); !e.empty()) return e;
  } else if (network == "unit") {
    if (std::string e = keysAre(value, {"network", "format", "ready"}); !e.empty()) return e;
  } else {
    return "network must be \"placement\" or \"unit\", got \"" + network + "\"";
  }
  if (!value["ready"].is_boolean()) return "ready must be true or false, got " + value["ready"].dump();
  const bool ready = value["ready"].get<bool>();

  if (network == "placement") {
    if (!value["placement"].is_string()) return "placement must be a string, got " + value["placement"].dump();
    const std::string name = value["placement"].get<std::string>();
    if (!s.placement.setReady(name, ready)) warn(s, "the placement network has no such placement", "placement", name);
    return {};
  }
  const Json& format = value["format"];
  // The type is tested first, since get<std::string>() throws on any other JSON type.
  std::optional<services::AdFormat> parsed =
      format.is_string() ? services::parseAdFormat(format.get<std::string>()) : std::nullopt;
  if (!parsed) return "format must be \"interstitial\" or \"rewarded\", got " + format.dump();
  if (!s.unit.setLoaded(*parsed, ready))
    warn(s, "the game holds no unit ad object of this format", "format", format.get<std::string>());
  return {};
}

std::string adFinish(Host::State& s, const Json& value) {
  std::optional<services::AdResult> result =
      value.is_string() ? services::parseAdResult(value.get<std::string>()) : std::nullopt;
  if (!result) return "\"ad_finish\" takes \"finished\", \"skipped\", \"failed\", \"closed\" or \"earned\", got " + value.dump();
  if (!s.adScreen.finish(*result)) warn(s, "no ad is showing", "ad_finish", value.get<std::string>());
  return {};
}

// Registers an operation without arguments. The ads object is asked for at each call, not captured
// at registration, so the entry holds no pointer that could go stale; false reports that there was
// no object to call.
template <class Op>
void addOnAds(CallRegistry& r, const std::string& name, Op op) {
  r.add(name, {}, [op](const Json&) {
    _Ads* ads = _Ads::obtain();
    if (!ads) return false;
    (ads->*op)();
    return true;
  });
}

}  // namespace

std::vector<std::string> adCommandNames() { return {"ad_ready", "ad_finish"}; }

// True means the command belongs here, even when it was refused; `error` tells the outcome.
bool runAdCommand(Host& host, Host::State& s, const Json& cmd, std::string& error) {
  const char* name = cmd.contains("ad_ready") ? "ad_ready" : cmd.contains("ad_finish") ? "ad_finish" : nullptr;
  if (!name) return false;
  // A line holding both ad commands passes the lookup as "ad_ready" and is refused here, as its
  // size is 2.
  if (cmd.size() != 1) {
    error = "\"" + std::string(name) + "\" takes no other keys";
    return true;
  }
  // Does nothing once the scene has been started. It comes first because "ad_ready" may refer to
  // ad objects that the game itself holds.
  host.start();
  error = std::string_view(name) == "ad_ready" ? adReady(s, cmd[name]) : adFinish(s, cmd[name]);
  return true;
}

void addAdState(Host::State& s, OrderedJson& report) {
  const std::optional<services::ShownAd>& shown = s.adScreen.showing();
  // A default-made OrderedJson is null, which is how the report says that no ad is showing.
  report["adShowing"] =
      shown ? OrderedJson{{"network", shown->network == services::AdNetworkId::Placement ? "placement" : "unit"},
                          {"name", shown->name}}
            : OrderedJson();
  report["isAdSeen"] = GameManager::isAdSeen;
}

void addAdOperations(CallRegistry& r) {
  // The lambda reads args[0] as a string without a check of its own, so the declared argument list
  // has to match it.
  r.add("_RewardedVideo._ShowRewardedVideo", {ArgType::String}, [](const Json& args) {
    if (!_RewardedVideo::instance) return false;
    _RewardedVideo::instance->_ShowRewardedVideo(args[0].get<std::string>());
    return true;
  });
  addOnAds(r, "_Ads._ShowVideoAd", &_Ads::_ShowVideoAd);
  addOnAds(r, "_Ads._ShowBanner", &_Ads::_ShowBanner);
  addOnAds(r, "_Ads._HideBanner", &_Ads::_HideBanner);
}

}  // namespace app
