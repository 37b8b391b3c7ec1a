/*
 * Classifies a method and path with plain string comparisons. routeOf does the matching, and
 * allowedMethods builds on its result so that the two cannot disagree.
 */
#include "server/routes.h"

#include <algorithm>

#include "board_protocol.h"

namespace board {
namespace {

namespace proto = board_protocol;

constexpr std::string_view kPlayerRoute = "/v1/players/:id";
constexpr std::string_view kRunRoute = "/v1/runs/:id";
constexpr std::string_view kRunStatusRoute = "/v1/runs/:id/status";

}  // namespace

std::string_view routeOf(std::string_view path) {
  if (path == proto::kScoresPath) return proto::kScoresPath;
  if (path == proto::kTopPath) return proto::kTopPath;
  if (path == proto::kHealthPath) return proto::kHealthPath;
  // Only the prefix is compared: a malformed id still gets this route's name, and checking it is
  // left to the handler.
  if (path.starts_with(proto::kPlayersPath)) return kPlayerRoute;
  if (path.starts_with(proto::kRunsPath))
    return path.ends_with(proto::kStatusSuffix) ? kRunStatusRoute : kRunRoute;
  return "(unknown route)";
}

std::string_view allowedMethods(std::string_view path) {
  // The path constants returned by routeOf can be compared by content, so an unknown route falls
  // through to the empty answer.
  const std::string_view route = routeOf(path);
  if (route == proto::kScoresPath) return "POST, OPTIONS";
  if (route == kPlayerRoute) return "GET, PUT, OPTIONS";
  if (route == proto::kTopPath || route == proto::kHealthPath || route == kRunRoute ||
      route == kRunStatusRoute)
    return "GET, OPTIONS";
  return {};
}

std::size_t bodyLimit(std::string_view method, std::string_view path) {
  if (method == "POST" && path == proto::kScoresPath) return proto::kMaxScoreBodyBytes;
  // Holds for unknown paths too, so a POST to one is still bounded.
  if (method == "POST" || method == "PUT") return proto::kMaxBodyBytes;
  return 0;
}

std::size_t largestBody() { return std::max(proto::kMaxScoreBodyBytes, proto::kMaxBodyBytes); }

}  // namespace board
