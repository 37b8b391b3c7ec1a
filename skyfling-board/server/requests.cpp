/*
 * Turns client text into typed values and stops at the first fault with a message for the client.
 * The two body readers first pass the text through object(), which settles syntax, repeated keys
 * and unknown fields, so that they then look only at known fields. Helpers report through a shared
 * error string and an empty optional, which the readers turn into a Parsed with refuse().
 */
#include "server/requests.h"

#include <charconv>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "board_protocol.h"

namespace board {
namespace {

using Json = nlohmann::json;
namespace proto = board_protocol;

// Leaves value empty, which is what callers test. T cannot be deduced from the message, so each
// call names it.
template <class T>
Parsed<T> refuse(std::string message) {
  return Parsed<T>{std::nullopt, std::move(message)};
}

// The first key that appears twice in one object of the text, or empty. The parser keeps the
// last of equal keys; a reader that takes the first would see another body than the board's.
class DuplicateKeys {
 public:
  // The parser calls this for each event as it reads. Only the innermost open object's keys are
  // compared, so {"a":{"a":1}} is no repeat while {"a":1,"a":2} is. Returning true keeps every
  // value in the result.
  bool operator()(int, Json::parse_event_t event, Json& parsed) {
    if (event == Json::parse_event_t::object_start) {
      open_.emplace_back();
    } else if (event == Json::parse_event_t::object_end) {
      open_.pop_back();
    } else if (event == Json::parse_event_t::key && !open_.back().insert(parsed.get<std::string>()).second &&
               first_.empty()) {
      first_ = parsed.get<std::string>();
    }
    return true;
  }
  const std::string& first() const { return first_; }

 private:
  std::vector<std::set<std::string>> open_;  // the keys of each object being read, innermost last
  std::string first_;
};

// The body as a JSON object whose fields are all among `known`, each once; an error otherwise.
std::optional<Json> object(std::string_view body, std::initializer_list<std::string_view> known,
                           std::string& error) {
  DuplicateKeys duplicates;
  // The parser copies its callback, so std::ref is needed for the finding to reach `duplicates`.
  // The false turns exceptions off: bad syntax comes back as a discarded value.
  Json json = Json::parse(body, std::ref(duplicates), false);
  if (json.is_discarded()) {
    error = "the body is not JSON";
    return std::nullopt;
  }
  if (!json.is_object()) {
    error = "the body must be a JSON object";
    return std::nullopt;
  }
  if (!duplicates.first().empty()) {
    // Going through Json quotes and escapes the client's key inside the message.
    error = "field " + Json(duplicates.first()).dump() + " is given twice";
    return std::nullopt;
  }
  for (const auto& [key, value] : json.items()) {
    if (std::find(known.begin(), known.end(), key) == known.end()) {
      error = "unknown field " + Json(key).dump();
      return std::nullopt;
    }
  }
  return json;
}

// A whole number in lo..hi; `what` names it in the error.
std::optional<std::int64_t> wholeNumber(const Json& v, std::string_view what, std::int64_t lo,
                                        std::int64_t hi, std::string& error) {
  // 1.0 and 1e3 are read as floating point and refused here, as is an integer too large for 64
  // bits.
  if (!v.is_number_integer()) {
    error = std::string(what) + " must be a whole number";
    return std::nullopt;
  }
  // A value above the signed range is held unsigned, and reading it as int64 would wrap:
  // 18446744073709551615 would become -1 and could be reported or accepted wrongly. It is compared
  // unsigned first, which needs hi to be non-negative.
  const bool aboveAll = v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(hi);
  const std::int64_t n = aboveAll ? hi : v.get<std::int64_t>();
  if (aboveAll || n > hi || n < lo) {
    error = std::string(what) + " must be between " + std::to_string(lo) + " and " + std::to_string(hi);
    return std::nullopt;
  }
  return n;
}

// The submission and the rename share this check, so a name refused by one is refused by the
// other.
std::optional<std::string> name(const Json& v, std::string& error) {
  if (!v.is_string()) {
    error = "name must be a string";
    return std::nullopt;
  }
  std::string text = v.get<std::string>();
  const std::string_view problem = proto::nameProblem(text);
  if (!problem.empty()) {
    error = std::string(problem);
    return std::nullopt;
  }
  return text;
}

}  // namespace

std::string playerIdProblem(std::string_view id) {
  return proto::validPlayerId(id) ? std::string()
                                  : "a player id is 32 lowercase hexadecimal digits";
}

std::string runIdProblem(std::string_view id) {
  return proto::validRunId(id) ? std::string() : "a run id is 32 lowercase hexadecimal digits";
}

// Optional fields stay nullopt when absent, but a field that is present and wrong refuses the
// whole body. The run's id is left unset for the caller to fill.
Parsed<Submission> readSubmission(std::string_view body) {
  std::string error;
  const std::optional<Json> json = object(body, {"player", "score", "record", "seq", "name"}, error);
  if (!json) return refuse<Submission>(error);
  Submission s;

  const auto player = json->find("player");
  if (player == json->end()) return refuse<Submission>("player is missing");
  if (!player->is_string()) return refuse<Submission>("player must be a string");
  s.player = player->get<std::string>();
  if (std::string problem = playerIdProblem(s.player); !problem.empty())
    return refuse<Submission>(problem);

  const auto score = json->find("score");
  if (score == json->end()) return refuse<Submission>("score is missing");
  // The cap is no one's best: a higher score was not flown (board_protocol.h says why).
  const auto meters = wholeNumber(*score, "score", 0, proto::kMaxScore, error);
  if (!meters) return refuse<Submission>(error);
  s.score = *meters;

  if (const auto seq = json->find("seq"); seq != json->end()) {
    // Numbers start at 1 because the Redis store reads a player without one as 0: a seq of 0 would
    // look like a resend.
    s.seq = wholeNumber(*seq, "seq", 1, proto::kMaxSeq, error);
    if (!s.seq) return refuse<Submission>(error);
  }
  if (const auto n = json->find("name"); n != json->end()) {
    s.name = name(*n, error);
    if (!s.name) return refuse<Submission>(error);
  }
  const auto record = json->find("record");
  if (record == json->end()) return refuse<Submission>("record is missing");
  if (!record->is_string()) return refuse<Submission>("record must be a string");
  // The size limit below applies to the decoded bytes, which are about three quarters of the
  // text's length.
  const std::optional<std::vector<std::uint8_t>> bytes = proto::decodeBase64(record->get<std::string>());
  if (!bytes) return refuse<Submission>("record must be base64");
  if (bytes->empty()) return refuse<Submission>("record must not be empty");
  if (bytes->size() > proto::kMaxRecordBytes)
    return refuse<Submission>("record is larger than " + std::to_string(proto::kMaxRecordBytes) + " bytes");
  s.record.assign(bytes->begin(), bytes->end());

  return Parsed<Submission>{std::move(s), {}};
}

Parsed<std::string> readRename(std::string_view body) {
  std::string error;
  const std::optional<Json> json = object(body, {"name"}, error);
  if (!json) return refuse<std::string>(error);
  const auto n = json->find("name");
  if (n == json->end()) return refuse<std::string>("name is missing");
  std::optional<std::string> text = name(*n, error);
  if (!text) return refuse<std::string>(error);
  return Parsed<std::string>{std::move(text), {}};
}

// A null pointer gives the default, while an empty string is a value that was given and is
// refused.
Parsed<int> readTopCount(const std::string* n) {
  if (!n) return Parsed<int>{proto::kDefaultTop, {}};
  int value = 0;
  const auto [end, ec] = std::from_chars(n->data(), n->data() + n->size(), value);
  // "10x" stops before the end, "-5" parses but falls below 1, and an overflowing number sets ec,
  // so all three get the same message.
  if (ec != std::errc() || end != n->data() + n->size() || value < 1 || value > proto::kMaxTop)
    return refuse<int>("n must be a whole number between 1 and " + std::to_string(proto::kMaxTop));
  return Parsed<int>{value, {}};
}

}  // namespace board
