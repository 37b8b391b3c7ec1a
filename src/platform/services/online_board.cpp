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

double steadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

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
  Json body = Json::parse(r.body, nullptr, false);
  return body.is_object() ? body : Json(Json::value_t::discarded);
}

std::int64_t wholeField(const Json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_number_integer() ? it->get<std::int64_t>() : -1;
}

std::optional<BoardView::Standing> standingOf(const Json& body) {
  if (body.is_discarded()) return std::nullopt;
  const std::int64_t best = wholeField(body, "best");
  const std::int64_t rank = wholeField(body, "rank");
  if (best < 0 || rank < 1) return std::nullopt;
  return BoardView::Standing{best, rank};
}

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
    const std::size_t colon = authority.find(':');
    const std::string_view host = authority.substr(0, colon);
    if (host.empty() || host.find_first_of("[]") != std::string_view::npos) return false;
    if (colon == std::string_view::npos) return true;
    port = authority.substr(colon + 1);
  }
  return validPort(port);
}

}  // namespace

std::optional<std::string> boardAddress(std::string_view text) {
  const bool web = text.starts_with("http://") || text.starts_with("https://");
  if (!web) return std::nullopt;
  const std::size_t host = text.find("//") + 2;
  for (char c : text)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f || c == '?' || c == '#')
      return std::nullopt;
  if (!validAuthority(text.substr(host, text.find('/', host) - host))) return std::nullopt;
  while (text.ends_with('/')) text.remove_suffix(1);
  return std::string(text);
}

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
  lastSeq_ = std::max<std::int64_t>(store_.getInt(Keys::kLastSeq, 0), 0);
  // A number is never given twice, even when the counter was edited back.
  if (!queue_.empty()) lastSeq_ = std::max(lastSeq_, queue_.back().seq);
}

bool OnlineBoard::saveQueue(std::int64_t lastSeq) {
  prefs::Transaction changes;
  changes.setInt(Keys::kLastSeq, static_cast<int>(lastSeq));
  changes.setString(Keys::kQueue, formatQueue(queue_));
  if (store_.commit(changes)) return true;
  log("leaderboard: the queue of scores cannot be saved: " + store_.lastError());
  return false;
}

bool OnlineBoard::record(const Submission& submission, std::string& error) {
  const bool keptHere = local_.record(submission, error);
  if (!keptHere) log("leaderboard: score " + std::to_string(submission.score) +
                     " not kept on this device: " + error);
  if (lastSeq_ >= proto::kMaxSeq) {
    error = "the submission counter is exhausted";
    return keptHere;
  }
  queue_.push_back(QueuedScore{lastSeq_ + 1, submission.score});
  if (queue_.size() > kQueueLimit) {
    // The first of the lowest: the board keeps only the best, so it loses nothing.
    queue_.erase(std::min_element(queue_.begin(), queue_.end(),
                                  [](const QueuedScore& a, const QueuedScore& b) {
                                    return a.score < b.score;
                                  }));
  }
  lastSeq_ = queue_.back().seq;
  // A queue the store cannot take is still sent from memory while the game runs.
  saveQueue(lastSeq_);
  return true;
}

void OnlineBoard::pump() {
  http_.poll();
  if (!sending_ && !queue_.empty() && clock_() >= retryAt_) sendHead();
}

void OnlineBoard::sendHead() {
  sending_ = true;
  const QueuedScore head = queue_.front();
  const Json body{{"player", player_}, {"score", head.score}, {"seq", head.seq}, {"name", name_}};
  http_.send(HttpRequest{"POST", address_ + std::string(proto::kScoresPath), body.dump()},
             [this, head](const HttpResponse& r) { submitted(head, r); });
}

void OnlineBoard::submitted(const QueuedScore& sent, const HttpResponse& response) {
  sending_ = false;
  if (response.status == 409) {
    const Json body = answerOf(response);
    if (renumber(body.is_discarded() ? -1 : wholeField(body, "last_seq"))) return;
  }
  // A malformed or oversized submission is refused for good: resending cannot help.
  const bool refused = response.status == 400 || response.status == 413;
  if (response.status == 200 || refused) {
    if (refused)
      log("leaderboard: the board refused score " + std::to_string(sent.score) + ": " +
          why(response));
    std::erase(queue_, sent);
    saveQueue(lastSeq_);
    if (failures_ > 0) log("leaderboard: the board answers again");
    failures_ = 0;
    retryAt_ = 0;
    if (auto standing = standingOf(answerOf(response)); standing && !refused) {
      view_.player = standing;
      ++view_.revision;
    }
    return;
  }
  if (failures_ == 0)
    log("leaderboard: the board cannot take scores now (" + why(response) + "); " +
        std::to_string(queue_.size()) + " waiting");
  retryAt_ = clock_() + std::min(kLongestWait, std::pow(2.0, failures_));
  ++failures_;
}

bool OnlineBoard::renumber(std::int64_t last) {
  // Every queued number above the board's last one has never been applied (the board keeps the
  // highest it has seen), so the queue may take the numbers that follow it.
  if (last < 0 || last + static_cast<std::int64_t>(queue_.size()) > proto::kMaxSeq) return false;
  for (std::size_t i = 0; i < queue_.size(); ++i) queue_[i].seq = last + 1 + static_cast<std::int64_t>(i);
  lastSeq_ = last + static_cast<std::int64_t>(queue_.size());
  saveQueue(lastSeq_);
  log("leaderboard: the board has seen numbers up to " + std::to_string(last) +
      "; the queued scores are numbered on from there");
  return true;
}

void OnlineBoard::refresh() {
  if (answersAwaited_ > 0) return;
  view_.status = BoardView::Status::Loading;
  ++view_.revision;
  answersAwaited_ = 2;
  refreshFailed_ = false;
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
               if (r.status == 404) view_.player.reset();
               finished(known || r.status == 404);
             });
}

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
