/*
 * Keeps scores in a saved queue and posts them to a web board one at a time, so a run finished
 * offline can be sent later. record() queues a score, attachRecord() then has to add its run data
 * before a pump reaches it, and pump() collects answers and posts the front of the queue. An
 * answer drops the entry, renumbers the queue or sets a growing wait; a run the board took is then
 * asked about until its verdict is settled. Results gather in `view_`, with a revision counter
 * raised as they change. Callbacks run inside the HTTP client's poll(), so nothing here takes a
 * lock.
 */
#include "platform/services/online_board.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <utility>

#include "board_protocol.h"
#include "platform/prefs/store.h"

namespace services {
namespace {

using Json = nlohmann::json;
namespace proto = board_protocol;
using Keys = OnlineBoardKeys;

// A retry waits 1, 2, 4 ... seconds after failures in a row, never more than a minute.
constexpr double kLongestWait = 60;

// The default time source for waits. It is monotonic, so changing the device's date neither stalls
// a retry nor sets it off early.
double steadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Four 32-bit draws give eight hex digits each, lowest four bits first, 32 characters in all. The
// form has to pass validPlayerId(), or loadIdentity() would replace the id at the next start.
std::string randomPlayerId() {
  std::random_device device;
  std::string id;
  static constexpr char kHex[] = "0123456789abcdef";
  for (int word = 0; word < 4; ++word) {
    std::uint32_t bits = device();
    for (int digit = 0; digit < 8; ++digit, bits >>= 4) id.push_back(kHex[bits & 0xF]);
  }
  return id;
}

// Accepts only a whole text of decimal digits. from_chars stops at the first other character, so
// comparing `end` refuses "12x", and the sign test refuses "-0", which would otherwise pass as
// zero. `out` may have been written even when the result is false.
bool readWhole(std::string_view text, std::int64_t& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty() && text[0] != '-';
}

// The queue as the store keeps it; entries a player has edited into nonsense are counted in
// `damaged` and left out.
std::vector<QueuedScore> parseQueue(const std::string& text, int& damaged) {
  std::vector<QueuedScore> queue;
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    const std::size_t colon = word.find(':');
    QueuedScore q;
    // Numbers must rise strictly, so the front is the oldest entry and the back holds the highest
    // number, which loadQueue() relies on. With plausible scores, "3:120 5:80 4:90" keeps 3 and 5
    // and counts 4 as damaged.
    const bool ok = colon != std::string::npos &&
                    readWhole(std::string_view(word).substr(0, colon), q.seq) &&
                    readWhole(std::string_view(word).substr(colon + 1), q.score) && q.seq >= 1 &&
                    q.seq <= proto::kMaxSeq && plausibleScore(q.score) &&
                    (queue.empty() || q.seq > queue.back().seq);
    if (ok) {
      queue.push_back(q);
    } else {
      ++damaged;
    }
  }
  return queue;
}

// Writes "SEQ:SCORE" words parted by blanks, the form parseQueue() reads. Run records are left
// out; each is stored under its own recordKey().
std::string formatQueue(const std::vector<QueuedScore>& queue) {
  std::string text;
  for (const QueuedScore& q : queue) {
    if (!text.empty()) text += ' ';
    text += std::to_string(q.seq) + ":" + std::to_string(q.score);
  }
  return text;
}

// The board's JSON answer, or a discarded value when it is not an object.
Json answerOf(const HttpResponse& r) {
  // The `false` turns parse exceptions off, so a body that is not JSON, such as a proxy's error
  // page, comes back as a discarded value.
  Json body = Json::parse(r.body, nullptr, false);
  return body.is_object() ? body : Json(Json::value_t::discarded);
}

std::int64_t wholeField(const Json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_number_integer() ? it->get<std::int64_t>() : -1;
}

// Ranks count from 1 and scores from 0, so the -1 of a missing field fails either test and no
// half-filled standing is shown.
std::optional<BoardView::Standing> standingOf(const Json& body) {
  if (body.is_discarded()) return std::nullopt;
  const std::int64_t best = wholeField(body, "best");
  const std::int64_t rank = wholeField(body, "rank");
  if (best < 0 || rank < 1) return std::nullopt;
  return BoardView::Standing{best, rank};
}

// The key contains the sequence number, so whoever renumbers or removes an entry must move or
// delete its record as well.
std::string recordKey(std::int64_t seq) { return Keys::kRecordPrefix + std::to_string(seq); }

// An unknown word gives nullopt rather than a guess: taken() then treats the run as still being
// checked, and heardVerdict() asks again later.
std::optional<BoardView::LastRun::Verdict> verdictNamed(std::string_view status) {
  using Verdict = BoardView::LastRun::Verdict;
  if (status == proto::kPending) return Verdict::Checking;
  if (status == proto::kAccepted) return Verdict::Accepted;
  if (status == proto::kRefused) return Verdict::Refused;
  return std::nullopt;
}

std::string textField(const Json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A verdict's check waits 1, 2, 4 ... seconds after the run was taken, never more than this.
constexpr double kLongestCheckWait = 30;

// Builds the reason for a log line: the transport's error when no answer came, otherwise the
// status with the board's own "error" text if it sent one, as in "status 400, bad score".
std::string why(const HttpResponse& r) {
  if (r.status == 0) return r.error.empty() ? "no answer" : r.error;
  const Json body = answerOf(r);
  const auto error = body.is_discarded() ? body.end() : body.find("error");
  if (error != body.end() && error->is_string()) {
    return "status " + std::to_string(r.status) + ", " + error->get<std::string>();
  }
  return "status " + std::to_string(r.status);
}

}  // namespace

namespace {

// A port as an address writes it: 1 to 65535 in decimal digits.
bool validPort(std::string_view digits) {
  // The five-digit cap comes before the arithmetic, so `port` reaches 99999 at most and cannot
  // overflow.
  if (digits.empty() || digits.size() > 5) return false;
  int port = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    port = port * 10 + (c - '0');
  }
  return port >= 1 && port <= 65535;
}

// "host", "host:port", "[v6]" or "[v6]:port"; the host itself is the name resolver's to judge.
bool validAuthority(std::string_view authority) {
  // Splits off the port and checks both halves. In "[::1]:8080" the bracket closes at index 4, the
  // rest is ":8080" and the port "8080". A colon with nothing after it is refused, because
  // validPort() takes no empty text.
  std::string_view port;
  if (authority.starts_with('[')) {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos || close == 1) return false;
    for (char c : authority.substr(1, close - 1))
      if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
    std::string_view rest = authority.substr(close + 1);
    if (rest.empty()) return true;
    if (!rest.starts_with(':')) return false;
    port = rest.substr(1);
  } else {
    // Splitting at the first colon refuses an IPv6 address without brackets: "::1" has an empty
    // host, and "fe80::1" leaves ":1" as its port.
    const std::size_t colon = authority.find(':');
    const std::string_view host = authority.substr(0, colon);
    if (host.empty() || host.find_first_of("[]") != std::string_view::npos) return false;
    if (colon == std::string_view::npos) return true;
    port = authority.substr(colon + 1);
  }
  return validPort(port);
}

}  // namespace

// Returns the base that request paths are appended to, or nullopt. '?' and '#' are refused because
// a path added after them would land in the query or fragment; blanks and control characters are
// refused anywhere.
std::optional<std::string> boardAddress(std::string_view text) {
  const bool web = text.starts_with("http://") || text.starts_with("https://");
  if (!web) return std::nullopt;
  const std::size_t host = text.find("//") + 2;
  for (char c : text)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f || c == '?' || c == '#')
      return std::nullopt;
  // Without a slash after the host, find() gives npos; the length is then still larger than what
  // remains, and substr() cuts it to the end of the text.
  if (!validAuthority(text.substr(host, text.find('/', host) - host))) return std::nullopt;
  while (text.ends_with('/')) text.remove_suffix(1);
  return std::string(text);
}

// `store`, `http` and `local` are held by reference and must outlive the board. Callbacks given to
// `http` capture `this`, so the client must not be polled once the board is gone.
OnlineBoard::OnlineBoard(prefs::Store& store, HttpClient& http, ScoreBoard& local,
                         std::string address, LogSink log, SteadySeconds clock)
    : store_(store),
      http_(http),
      local_(local),
      address_(std::move(address)),
      log_(std::move(log)),
      clock_(clock ? std::move(clock) : SteadySeconds(steadySeconds)) {
  loadIdentity();
  loadQueue();
}

// A new id is saved at once so that the player stays the same across starts. The default name is
// not saved, but it comes from the id and so stays the same too: an id starting "3fa9" gives
// "Player 3fa9".
void OnlineBoard::loadIdentity() {
  player_ = store_.getString(Keys::kPlayer);
  if (!proto::validPlayerId(player_)) {
    if (!player_.empty()) log("leaderboard: the saved player id is not usable; a new one is made");
    player_ = randomPlayerId();
    if (!store_.setString(Keys::kPlayer, player_))
      log("leaderboard: the player id cannot be saved: " + store_.lastError());
  }
  name_ = store_.getString(Keys::kName);
  if (!proto::nameProblem(name_).empty()) {
    if (!name_.empty()) log("leaderboard: the saved name is not usable; the default is shown");
    name_ = "Player " + player_.substr(0, 4);
  }
}

void OnlineBoard::loadQueue() {
  int damaged = 0;
  queue_ = parseQueue(store_.getString(Keys::kQueue), damaged);
  if (damaged > 0)
    log("leaderboard: skipped " + std::to_string(damaged) + " damaged queued scores");
  // An entry whose record is empty here will not be posted; sendHead() removes it when it reaches
  // the front.
  for (QueuedScore& q : queue_) q.record = store_.getString(recordKey(q.seq));
  // A negative stored counter is read as 0.
  lastSeq_ = std::max<std::int64_t>(store_.getInt(Keys::kLastSeq, 0), 0);
  // A number is never given twice, even when the counter was edited back.
  if (!queue_.empty()) lastSeq_ = std::max(lastSeq_, queue_.back().seq);

  // "RUN SCORE": its verdict is asked for again, the rank may have changed since.
  std::istringstream last(store_.getString(Keys::kLastRun));
  std::string run;
  std::int64_t score = -1;
  if (last >> run >> score && proto::validRunId(run) && plausibleScore(score)) {
    lastRun_ = run;
    view_.lastRun = BoardView::LastRun{score, BoardView::LastRun::Verdict::Checking, 0};
  }
}

// Hands the counter, the queue and the caller's record changes to the store in one commit, so that
// an entry and its record are saved together. A failure is logged and leaves the queue in memory
// as it is.
bool OnlineBoard::saveQueue(std::int64_t lastSeq, prefs::Transaction more) {
  prefs::Transaction changes;
  changes.setInt(Keys::kLastSeq, static_cast<int>(lastSeq));
  changes.setString(Keys::kQueue, formatQueue(queue_));
  changes.append(more);
  if (store_.commit(changes)) return true;
  log("leaderboard: the queue of scores cannot be saved: " + store_.lastError());
  return false;
}

void OnlineBoard::drop(const QueuedScore& q) {
  std::erase(queue_, q);
  prefs::Transaction record;
  record.deleteKey(recordKey(q.seq));
  saveQueue(lastSeq_, std::move(record));
}

// The local board and the queue are independent: a local failure is logged and the score is still
// queued. The result is then true, although `error` may hold the local board's message.
bool OnlineBoard::record(const Submission& submission, std::string& error) {
  const bool keptHere = local_.record(submission, error);
  if (!keptHere) log("leaderboard: score " + std::to_string(submission.score) +
                     " not kept on this device: " + error);
  // With no number left the score cannot be queued, so the result is whatever the local board
  // achieved.
  if (lastSeq_ >= proto::kMaxSeq) {
    error = "the submission counter is exhausted";
    return keptHere;
  }
  // The entry starts without a record; attachRecord() fills it in and has to be called before a
  // pump brings the entry to the front.
  queue_.push_back(QueuedScore{lastSeq_ + 1, submission.score, {}});
  lastSeq_ = queue_.back().seq;
  prefs::Transaction lowest;
  if (queue_.size() > kQueueLimit) {
    // The first of the lowest: the board keeps only the best, so it loses nothing.
    auto it = std::min_element(queue_.begin(), queue_.end(), [](const QueuedScore& a, const QueuedScore& b) {
      return a.score < b.score;
    });
    // The key is taken before erase() makes `it` invalid. Were the limit 3, scores 50, 20, 90 and
    // a new 20 would lose the earlier 20. The entry just added can be the one removed, and its
    // number stays used.
    lowest.deleteKey(recordKey(it->seq));
    queue_.erase(it);
  }
  // A queue the store cannot take is still sent from memory while the game runs.
  saveQueue(lastSeq_, std::move(lowest));
  return true;
}

// Only the newest entry can receive a record, and only once; a later call finds the record filled
// and does nothing.
void OnlineBoard::attachRecord(std::span<const std::uint8_t> record, std::int64_t meters) {
  if (queue_.empty() || !queue_.back().record.empty()) return;
  QueuedScore& newest = queue_.back();
  // A record that reaches another distance than the score belongs to a different run or disagrees
  // with it. The entry keeps its empty record and is therefore not posted.
  if (newest.score != meters) {
    log("leaderboard: a run's record reached " + std::to_string(meters) + " m, its score " +
        std::to_string(newest.score) + " m; it is not sent");
    return;
  }
  // Base64 turns the bytes into plain text, which both the store's string value and the JSON body
  // can carry.
  newest.record = proto::encodeBase64(record);
  prefs::Transaction kept;
  kept.setString(recordKey(newest.seq), newest.record);
  saveQueue(lastSeq_, std::move(kept));
}

void OnlineBoard::pump() {
  // Polling comes first because the callbacks clear `sending_` and `checking_` and set the retry
  // times; the tests below then see this frame's state, and the next score can leave in the same
  // frame.
  http_.poll();
  if (!sending_ && !queue_.empty() && clock_() >= retryAt_) sendHead();
  if (!lastRun_.empty() && !checking_ && view_.lastRun &&
      view_.lastRun->verdict == BoardView::LastRun::Verdict::Checking && clock_() >= checkAt_)
    checkLastRun();
}

void OnlineBoard::sendHead() {
  // Scores whose record never came (a run too long to keep, or a queue saved before records
  // went with scores) could only be refused.
  while (!queue_.empty() && queue_.front().record.empty()) {
    log("leaderboard: score " + std::to_string(queue_.front().score) +
        " has no record of its run; it is not sent");
    drop(queue_.front());
  }
  if (queue_.empty()) return;
  sending_ = true;
  // A copy, because record() may grow the queue or remove entries before the answer arrives.
  const QueuedScore head = queue_.front();
  const Json body{{"player", player_}, {"score", head.score}, {"seq", head.seq}, {"name", name_},
                  {"record", head.record}};
  http_.send(HttpRequest{"POST", address_ + std::string(proto::kScoresPath), body.dump()},
             [this, head](const HttpResponse& r) { submitted(head, r); });
}

// Sorts the answer three ways: a number conflict renumbers the queue, a final answer removes the
// entry, and everything else, including no answer, keeps it for a later try.
void OnlineBoard::submitted(const QueuedScore& sent, const HttpResponse& response) {
  sending_ = false;
  if (response.status == 409) {
    const Json body = answerOf(response);
    // After renumbering, the same score goes out under its new number at a following pump, without
    // a wait. A conflict that names no usable number falls through to the delayed retry.
    if (renumber(body.is_discarded() ? -1 : wholeField(body, "last_seq"))) return;
  }
  // A malformed or oversized submission is refused for good: resending cannot help.
  const bool refused = response.status == 400 || response.status == 413;
  const bool took = response.status >= 200 && response.status < 300;
  if (took || refused) {
    drop(sent);
    if (failures_ > 0) log("leaderboard: the board answers again");
    failures_ = 0;
    retryAt_ = 0;
    const Json body = answerOf(response);
    if (refused) {
      log("leaderboard: the board refused score " + std::to_string(sent.score) + ": " + why(response));
      view_.lastRun = BoardView::LastRun{sent.score, BoardView::LastRun::Verdict::Refused, 0};
      lastRun_.clear();
      ++view_.revision;
    } else if (!body.is_discarded() && proto::validRunId(textField(body, "run"))) {
      taken(sent, textField(body, "run"), textField(body, "status"), wholeField(body, "rank"));
    }
    return;
  }
  // Only the first failure in a row is logged, so a long outage does not fill the log.
  if (failures_ == 0)
    log("leaderboard: the board cannot take scores now (" + why(response) + "); " +
        std::to_string(queue_.size()) + " waiting");
  // The wait is computed before the count goes up: the first failure gives 2^0 = 1 second, the
  // sixth 32, and the seventh would give 64 but is held to 60.
  retryAt_ = clock_() + std::min(kLongestWait, std::pow(2.0, failures_));
  ++failures_;
}

void OnlineBoard::taken(const QueuedScore& sent, const std::string& run, std::string_view status,
                        std::int64_t rank) {
  // A new run is pending; a resend's answer says what became of the run it sent.
  const auto verdict = verdictNamed(status).value_or(BoardView::LastRun::Verdict::Checking);
  lastRun_ = run;
  // A missing rank arrives as -1 and is stored as 0, which is no real rank since ranks start at 1.
  view_.lastRun = BoardView::LastRun{sent.score, verdict, std::max<std::int64_t>(rank, 0)};
  ++view_.revision;
  checks_ = 0;
  // pump() uses this time only while the verdict is Checking; a run already accepted or refused is
  // not asked about again on its own.
  checkAt_ = clock_() + 1;
  // Saved as "RUN SCORE", the text loadQueue() reads back, so the verdict can still be followed
  // after a restart.
  if (!store_.setString(Keys::kLastRun, run + " " + std::to_string(sent.score)))
    log("leaderboard: the last run cannot be saved: " + store_.lastError());
}

void OnlineBoard::checkLastRun() {
  checking_ = true;
  const std::string url = address_ + std::string(proto::kRunsPath) + lastRun_ + std::string(proto::kStatusSuffix);
  http_.send(HttpRequest{"GET", url, ""}, [this](const HttpResponse& r) { heardVerdict(r); });
}

void OnlineBoard::heardVerdict(const HttpResponse& response) {
  using Verdict = BoardView::LastRun::Verdict;
  checking_ = false;
  const Json body = answerOf(response);
  const std::optional<Verdict> verdict =
      response.status == 200 && !body.is_discarded() ? verdictNamed(textField(body, "status")) : std::nullopt;
  if (response.status == 404) {
    // The board has forgotten it (runs that are no one's best are, after a while).
    lastRun_.clear();
    view_.lastRun.reset();
    ++view_.revision;
    store_.deleteKey(Keys::kLastRun);
    return;
  }
  // No usable answer, an unknown word and "still pending" all lead to another question later.
  if (!verdict || *verdict == Verdict::Checking || !view_.lastRun) {
    // The count goes up before the power is taken, so after the first check at 1 second the waits
    // are 2, 4, 8 and 16 seconds, then 30.
    checkAt_ = clock_() + std::min(kLongestCheckWait, std::pow(2.0, ++checks_));
    return;
  }
  view_.lastRun->verdict = *verdict;
  view_.lastRun->rank = std::max<std::int64_t>(wholeField(body, "rank"), 0);
  ++view_.revision;
  // A rank just given changes the top and the player's own standing too.
  if (*verdict == Verdict::Accepted && view_.status == BoardView::Status::Ready) refresh();
}

// Moves the whole queue past the board's last number, keeping its order: with `last` 7, entries 3,
// 4, 5 become 8, 9, 10 and the counter 10. False, with nothing changed, when `last` is negative or
// the numbers would pass the maximum.
bool OnlineBoard::renumber(std::int64_t last) {
  // Every queued number above the board's last one has never been applied (the board keeps the
  // highest it has seen), so the queue may take the numbers that follow it.
  if (last < 0 || last + static_cast<std::int64_t>(queue_.size()) > proto::kMaxSeq) return false;
  // All old keys are deleted before any new one is set, because the ranges can overlap. Moving 3,
  // 4, 5 to 4, 5, 6 in a single pass would set key 4 for the first entry and then delete it for
  // the second.
  prefs::Transaction records;
  for (std::size_t i = 0; i < queue_.size(); ++i) {
    records.deleteKey(recordKey(queue_[i].seq));
    queue_[i].seq = last + 1 + static_cast<std::int64_t>(i);
  }
  for (const QueuedScore& q : queue_)
    if (!q.record.empty()) records.setString(recordKey(q.seq), q.record);
  lastSeq_ = last + static_cast<std::int64_t>(queue_.size());
  saveQueue(lastSeq_, std::move(records));
  log("leaderboard: the board has seen numbers up to " + std::to_string(last) +
      "; the queued scores are numbered on from there");
  return true;
}

void OnlineBoard::refresh() {
  // A refresh under way already brings fresh data, and a second one would upset the count of
  // awaited answers.
  if (answersAwaited_ > 0) return;
  // Loading is set before the verdict is asked for, and that request goes out ahead of the two
  // below. Answers come in the order sent, so heardVerdict() still sees Loading and does not start
  // another refresh, which would otherwise repeat without end for an accepted run.
  view_.status = BoardView::Status::Loading;
  ++view_.revision;
  answersAwaited_ = 2;
  refreshFailed_ = false;
  // The last run's rank may have changed since: it is asked again with the rest.
  if (!lastRun_.empty() && !checking_) checkLastRun();
  // Shared by both requests; the status settles only when the second answer is in. One failure
  // makes it Unreachable, though whatever the other request brought stays in the view. The
  // verdict's check is not counted.
  const auto finished = [this](bool ok) {
    refreshFailed_ = refreshFailed_ || !ok;
    if (--answersAwaited_ == 0) {
      view_.status = refreshFailed_ ? BoardView::Status::Unreachable : BoardView::Status::Ready;
      ++view_.revision;
    }
  };
  const std::string top = address_ + std::string(proto::kTopPath) + "?n=" + std::to_string(kTopCount);
  http_.send(HttpRequest{"GET", top, ""}, [this, finished](const HttpResponse& r) {
    const Json body = answerOf(r);
    const auto list = body.is_discarded() ? body.end() : body.find("top");
    const bool ok = r.status == 200 && list != body.end() && list->is_array();
    // An empty list is a good answer and clears the top; a failed request leaves the previous
    // entries in place.
    if (ok) {
      view_.top.clear();
      for (const Json& e : *list) {
        if (!e.is_object()) continue;
        auto name = e.find("name");
        std::string shown = name != e.end() && name->is_string() ? name->get<std::string>() : "";
        // Names are the board's to check, but only what the font draws is shown.
        if (!proto::nameProblem(shown).empty()) shown = "?";
        view_.top.push_back(BoardView::Entry{wholeField(e, "rank"), shown, wholeField(e, "score")});
      }
    }
    finished(ok);
  });
  http_.send(HttpRequest{"GET", address_ + std::string(proto::kPlayersPath) + player_, ""},
             [this, finished](const HttpResponse& r) {
               const bool known = r.status == 200;
               if (known) view_.player = standingOf(answerOf(r));
               // 404 means the board does not know this player yet, for instance before a first
               // score. That clears the standing but does not count as a failed refresh.
               if (r.status == 404) view_.player.reset();
               finished(known || r.status == 404);
             });
}

// Two requests in a row: the top entry gives the run's id, then the run gives its record. `done`
// is called from a poll in either case, with an empty vector when there is nothing to watch.
void OnlineBoard::fetchBestRun(std::function<void(std::vector<std::uint8_t>)> done) {
  const std::string top = address_ + std::string(proto::kTopPath) + "?n=1";
  http_.send(HttpRequest{"GET", top, ""}, [this, done = std::move(done)](const HttpResponse& r) {
    const Json body = answerOf(r);
    const auto list = body.is_discarded() ? body.end() : body.find("top");
    const bool listed = r.status == 200 && list != body.end() && list->is_array() && !list->empty() &&
                        list->front().is_object();
    const std::string run = listed ? textField(list->front(), "run") : std::string();
    if (!proto::validRunId(run)) {
      log("leaderboard: no best run to watch (" + (r.status == 200 ? std::string("none yet") : why(r)) + ")");
      return done({});
    }
    // Sent from inside a callback, so the client's poll() has to allow send() while it runs
    // callbacks. `done` is copied because the enclosing lambda is const and cannot give it away.
    http_.send(HttpRequest{"GET", address_ + std::string(proto::kRunsPath) + run, ""},
               [this, done](const HttpResponse& answer) {
                 const Json kept = answerOf(answer);
                 std::optional<std::vector<std::uint8_t>> record;
                 if (answer.status == 200 && !kept.is_discarded())
                   record = proto::decodeBase64(textField(kept, "record"));
                 if (!record) log("leaderboard: the best run cannot be fetched (" + why(answer) + ")");
                 done(record.value_or(std::vector<std::uint8_t>{}));
               });
  });
}

// Returns an empty string on success, otherwise the text of the problem. The name is saved before
// `name_` changes, so a failed save leaves the old name in use.
std::string OnlineBoard::rename(std::string_view name) {
  if (std::string_view problem = proto::nameProblem(name); !problem.empty())
    return std::string(problem);
  if (!store_.setString(Keys::kName, name)) return "the name cannot be saved: " + store_.lastError();
  name_ = std::string(name);
  // A board that does not know the player yet, or cannot be reached, takes the name with the
  // next score.
  const Json body{{"name", name_}};
  http_.send(HttpRequest{"PUT", address_ + std::string(proto::kPlayersPath) + player_, body.dump()},
             [](const HttpResponse&) {});
  return {};
}

void OnlineBoard::log(const std::string& line) const {
  if (log_) log_(line);
}

}  // namespace services
