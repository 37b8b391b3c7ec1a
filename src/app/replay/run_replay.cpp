/*
 * Takes a record's bytes to a replayed outcome or to one reason for refusing them. The bytes are
 * parsed and checked first, so a refused record never costs a host. An accepted one is stepped
 * through a host until the playback has no more frames, and the claims that host reached are held
 * to the record's own. Parse failures are turned into ReplayError, which leaves callers one error
 * type to handle.
 */
#include "app/replay/run_replay.h"

#include "app/host/host.h"
#include "app/replay/run_playback.h"
#include "game/state/game_states.h"

namespace replay {
namespace {

ReplayError fromRecordError(const RecordError& e) {
  return {e.reason == RecordError::Reason::Truncated ? ReplayError::Reason::Truncated : ReplayError::Reason::BadFormat,
          e.message,
          std::nullopt};
}

bool scripted(const RunRecord& r) {
  for (const RunEvent& e : r.events)
    if (e.kind == RunEvent::Kind::Script) return true;
  return false;
}

}  // namespace

ReplayOutcome outcomeOf(const RunClaims& c) { return {c.distance, c.coins, endingName(c.ending), c.frames}; }

std::string endingName(std::uint8_t ending) { return std::string(gameStatesName(static_cast<GameStates>(ending))); }

std::variant<RunRecord, ReplayError> readReplayable(std::span<const std::uint8_t> bytes, const ReplayOptions& options) {
  std::variant<RunRecord, RecordError> parsed = readRunRecord(bytes);
  if (auto* e = std::get_if<RecordError>(&parsed)) return fromRecordError(*e);
  RunRecord& record = std::get<RunRecord>(parsed);
  if (record.version != gameVersion())
    return ReplayError{ReplayError::Reason::OtherVersion,
                       "the record was played on version " + record.version + ", this is " + std::string(gameVersion()),
                       std::nullopt};
  // The limit itself passes: with the default of 216000, a record claiming 216000 frames is played
  // and one claiming 216001 is refused.
  if (record.claims.frames > options.mostFrames)
    return ReplayError{ReplayError::Reason::TooLong,
                       "the record asks for " + std::to_string(record.claims.frames) + " frames, more than " +
                           std::to_string(options.mostFrames),
                       std::nullopt};
  if (!options.allowScripted && scripted(record))
    return ReplayError{ReplayError::Reason::Scripted, "the record holds script lines, which no player gives",
                       std::nullopt};
  // The name is a reference into the parsed variant, so without the move the whole record, events
  // included, would be copied.
  return std::move(record);
}

std::variant<ReplayOutcome, ReplayError> heldToClaims(const RunClaims& claimed, const RunClaims& replayed) {
  const ReplayOutcome said = outcomeOf(claimed), reached = outcomeOf(replayed);
  // All four fields must agree, frames and ending as well as distance: 120 m claimed and reached
  // with 5 coins against 6 is still a mismatch.
  if (reached == said) return reached;
  return ReplayError{ReplayError::Reason::Mismatch,
                     "the record claims " + outcomeJson(said) + " but replays to " + outcomeJson(reached), reached};
}

std::variant<ReplayOutcome, ReplayError> replayRunRecord(std::span<const std::uint8_t> bytes, const ReplayOptions& options) {
  std::variant<RunRecord, ReplayError> readable = readReplayable(bytes, options);
  if (auto* e = std::get_if<ReplayError>(&readable)) return std::move(*e);
  RunRecord& record = std::get<RunRecord>(readable);
  // Copied before the record is moved into the playback, which leaves nothing reliable to read
  // here afterwards.
  const RunClaims claimed = record.claims;
  // Declared before the host, so it is destroyed after it and outlives the host built from its
  // options.
  RunPlayback playback(std::move(record));
  app::Host host(playback.hostOptions());
  playback.begin(host);
  while (playback.step(host)) {
  }
  return heldToClaims(claimed, host.runClaims());
}

std::variant<RecordedClaims, ReplayError> readRecordedClaims(std::span<const std::uint8_t> bytes) {
  std::variant<RunHeader, RecordError> header = readRunHeader(bytes);
  if (auto* e = std::get_if<RecordError>(&header)) return fromRecordError(*e);
  RunHeader& h = std::get<RunHeader>(header);
  return RecordedClaims{std::move(h.version), outcomeOf(h.claims)};
}

std::string outcomeJson(const ReplayOutcome& o) {
  return "{\"distance\":" + std::to_string(o.distance_m) + ",\"coins\":" + std::to_string(o.coins) + ",\"ending\":\"" +
         o.ending + "\",\"frames\":" + std::to_string(o.frames) + "}";
}

}  // namespace replay
