#pragma once
// What passes between the game and its leaderboard server, skyfling-board: the routes, the JSON
// fields and the limits both sides check. Bodies are JSON objects in UTF-8.
//
//   POST /v1/scores        {"player": ID, "score": N, "seq": N?, "name": NAME?}
//                          -> {"best": N, "rank": N, "name": NAME, "duplicate": BOOL}
//                          -> 409 {"error": TEXT, "last_seq": N} when seq runs too far ahead
//   GET  /v1/top?n=N       -> {"top": [{"rank": N, "name": NAME, "score": N}, ...]}
//   GET  /v1/players/ID    -> {"best": N, "rank": N, "name": NAME}
//   PUT  /v1/players/ID    {"name": NAME} -> {"name": NAME}
//   GET  /healthz          -> {"ok": true}
//   any failure            -> 4xx or 5xx with {"error": TEXT}
//
// A player is known by a random 128-bit id that only its device holds: whoever has it can score
// and rename as that player, so the server never shows an id to anyone else. A board keeps each
// player's best; a lower score changes nothing. Players tied on a score share a rank (1, 2, 2, 4).
// "seq" numbers one device's submissions 1, 2, 3...: a resent submission (its answer was lost)
// carries a number the board has seen and changes nothing, so each run counts once. A number may
// run at most kMaxSeqJump past the last one the board has seen (else one submission could spend
// the whole counter); the 409 names the last one, and every queued number above it is one the
// board has never applied, so the device may number its queue again from there.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace board_protocol {

inline constexpr std::string_view kScoresPath = "/v1/scores";
inline constexpr std::string_view kTopPath = "/v1/top";
inline constexpr std::string_view kPlayersPath = "/v1/players/";  // followed by the id
inline constexpr std::string_view kHealthPath = "/healthz";

// The highest distance a board accepts, in whole meters. A trampoline lifts the forward speed to
// at most 170 m/s and nothing else pushes the ball faster forward, so 10,000 km is more than
// sixteen hours of unbroken flight at top speed: past any real run. Anything above is forged.
inline constexpr std::int64_t kMaxScore = 10'000'000;

inline constexpr int kDefaultTop = 10;
inline constexpr int kMaxTop = 100;

// A device numbers its submissions in a 32-bit counter kept with its other saved values.
inline constexpr std::int64_t kMaxSeq = 2'147'483'647;
inline constexpr std::int64_t kMaxSeqJump = 1000;

// The largest request body either side sends; the server refuses larger ones.
inline constexpr std::size_t kMaxBodyBytes = 1024;
// The request line and headers of a request; the server refuses larger ones.
inline constexpr std::size_t kMaxHeaderBytes = 8192;

// Player ids: 32 lowercase hexadecimal digits (128 bits).
inline constexpr std::size_t kPlayerIdLength = 32;

constexpr bool validPlayerId(std::string_view id) {
  if (id.size() != kPlayerIdLength) return false;
  for (char c : id)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// Display names: 1 to 16 of the letters, digits, spaces, '-', '_' and '.' that the game's font
// draws, neither starting nor ending with a space. A name is shown, never interpreted.
inline constexpr std::size_t kMaxNameLength = 16;

constexpr bool nameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
         c == '-' || c == '_' || c == '.';
}

// Why a name is refused, or empty when it is a valid name.
constexpr std::string_view nameProblem(std::string_view name) {
  if (name.empty()) return "a name must not be empty";
  if (name.size() > kMaxNameLength) return "a name has at most 16 characters";
  for (char c : name)
    if (!nameCharacter(c)) return "a name has only letters, digits, spaces, '-', '_' and '.'";
  if (name.front() == ' ' || name.back() == ' ') return "a name must not start or end with a space";
  return {};
}

}  // namespace board_protocol
