#pragma once
// What passes between the game and its leaderboard server, skyfling-board: the routes, the JSON
// fields and the limits both sides check. Bodies are JSON objects in UTF-8.
//
//   POST /v1/scores        {"player": ID, "score": N, "record": BASE64, "seq": N?, "name": NAME?}
//                          -> 202 {"run": RUN, "status": "pending", "duplicate": false}
//                          -> 200 {"duplicate": true, "run": RUN?, "status": STATUS?} (a resend)
//                          -> 409 {"error": TEXT, "last_seq": N} when seq runs too far ahead
//   GET  /v1/runs/RUN/status -> {"status": "pending", "score": N}
//                          | {"status": "accepted", "score": N, "rank": N}
//                          | {"status": "refused", "score": N, "reason": TEXT}
//   GET  /v1/runs/RUN      -> {"run": RUN, "record": BASE64}, while the board keeps it (its best runs)
//   GET  /v1/top?n=N       -> {"top": [{"rank": N, "name": NAME, "score": N, "run": RUN}, ...]}
//   GET  /v1/players/ID    -> {"best": N, "rank": N, "name": NAME}
//   PUT  /v1/players/ID    {"name": NAME} -> {"name": NAME}
//   GET  /healthz          -> {"ok": true}
//   any failure            -> 4xx or 5xx with {"error": TEXT}
//
// A player is known by a random 128-bit id that only its device holds: whoever has it can score
// and rename as that player, so the server never shows an id to anyone else. A board keeps each
// player's best; a lower score changes nothing. Players tied on a score share a rank (1, 2, 2, 4).
//
// A score comes with the record of its run (the game's run record, in base64), and the board
// ranks it only once a verifier has replayed the record to the same whole meters: until then it
// is "pending"; then "accepted" (ranked, if it beats the player's best) or "refused" for good,
// with the reason (a record that does not parse, of another version of the game, that replays
// to another distance, or that is another player's run on the board sent again). A run is known
// by a random 128-bit id of its own; the records of the kKeptRecords best runs are kept for
// anyone to watch.
// "seq" numbers one device's submissions 1, 2, 3...: a resent submission (its answer was lost)
// carries a number the board has seen and changes nothing, so each run counts once. A number may
// run at most kMaxSeqJump past the last one the board has seen (else one submission could spend
// the whole counter); the 409 names the last one, and every queued number above it is one the
// board has never applied, so the device may number its queue again from there.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace board_protocol {

inline constexpr std::string_view kScoresPath = "/v1/scores";
inline constexpr std::string_view kTopPath = "/v1/top";
inline constexpr std::string_view kPlayersPath = "/v1/players/";  // followed by the id
inline constexpr std::string_view kRunsPath = "/v1/runs/";        // followed by the run's id
inline constexpr std::string_view kStatusSuffix = "/status";     // after the run's id
inline constexpr std::string_view kHealthPath = "/healthz";

inline constexpr std::string_view kPending = "pending";
inline constexpr std::string_view kAccepted = "accepted";
inline constexpr std::string_view kRefused = "refused";

// The highest distance a board accepts, in whole meters. A trampoline lifts the forward speed to
// at most 170 m/s and nothing else pushes the ball faster forward, so 10,000 km is more than
// sixteen hours of unbroken flight at top speed: past any real run. Anything above is forged.
inline constexpr std::int64_t kMaxScore = 10'000'000;

inline constexpr int kDefaultTop = 10;
inline constexpr int kMaxTop = 100;

// A device numbers its submissions in a 32-bit counter kept with its other saved values.
inline constexpr std::int64_t kMaxSeq = 2'147'483'647;
inline constexpr std::int64_t kMaxSeqJump = 1000;

// The largest request body either side sends but a score's; the server refuses larger ones.
inline constexpr std::size_t kMaxBodyBytes = 1024;

// The largest run record a score may bring: some 35 minutes of steering without a pause, many
// times a real run (a minute of play takes a few KB).
inline constexpr std::size_t kMaxRecordBytes = 256 * 1024;
constexpr std::size_t base64Length(std::size_t bytes) { return (bytes + 2) / 3 * 4; }
// A score's body: its fields and the record in base64.
inline constexpr std::size_t kMaxScoreBodyBytes = kMaxBodyBytes + base64Length(kMaxRecordBytes);

// The records of this many of the board's best runs (one per player) are kept to be watched.
inline constexpr int kKeptRecords = 1000;
// The request line and headers of a request; the server refuses larger ones.
inline constexpr std::size_t kMaxHeaderBytes = 8192;

// Player and run ids: 32 lowercase hexadecimal digits (128 bits).
inline constexpr std::size_t kPlayerIdLength = 32;

constexpr bool validPlayerId(std::string_view id) {
  if (id.size() != kPlayerIdLength) return false;
  for (char c : id)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}
constexpr bool validRunId(std::string_view id) { return validPlayerId(id); }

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

// Records travel in base64 (RFC 4648, with its padding).
inline constexpr std::string_view kBase64Digits =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

inline std::string encodeBase64(std::span<const std::uint8_t> bytes) {
  std::string text;
  text.reserve(base64Length(bytes.size()));
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = std::uint32_t{bytes[i]} << 16;
    if (n > 1) group |= std::uint32_t{bytes[i + 1]} << 8;
    if (n > 2) group |= bytes[i + 2];
    for (std::size_t d = 0; d < 4; ++d)
      text.push_back(d <= n ? kBase64Digits[(group >> (18 - 6 * d)) & 63] : '=');
  }
  return text;
}

// The bytes, or nullopt for text that is not base64 exactly as encodeBase64 writes it.
inline std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  const std::size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    std::uint32_t group = 0;
    const bool last = i + 4 == text.size();
    const std::size_t digits = last ? 4 - padding : 4;
    for (std::size_t d = 0; d < 4; ++d) {
      const std::size_t value = d < digits ? kBase64Digits.find(text[i + d]) : 0;
      if (value == std::string_view::npos) return std::nullopt;
      group |= static_cast<std::uint32_t>(value) << (18 - 6 * d);
    }
    // Bits past the last byte must be zero, so that one record has one text.
    if (last && padding > 0 && (group & ((1u << (8 * padding)) - 1)) != 0) return std::nullopt;
    for (std::size_t b = 0; b + 1 < digits; ++b) bytes.push_back(static_cast<std::uint8_t>(group >> (16 - 8 * b)));
  }
  return bytes;
}

}  // namespace board_protocol
