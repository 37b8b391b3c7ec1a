#pragma once
// The online leaderboard, as the game's score board: every submission is kept on the local board
// and queued for the online one (skyfling-board) in the preference store, with the record of its
// run, then sent in order, one at a time, whenever the board answers. Nothing waits for the
// network: pump() moves the queue along from the main loop. A resent submission carries the
// number it was given when it was queued, so the board counts each run once however often it
// arrives; a queued submission survives the game being killed at any moment.
//
// The board ranks a score once it has replayed its run: until then the run it took is checked,
// and the board view says so; its verdict (the rank, or a refusal) is asked for now and then
// until it comes. The best run of the board can be fetched to be watched.
//
// The player is a random 128-bit id, made once and kept in the store; only this device and the
// board know it. The display name the player chooses travels with every submission.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/store.h"
#include "platform/services/http_client.h"
#include "platform/services/log_sink.h"
#include "platform/services/score_board.h"

namespace services {

// The board's saved values, beside the game's own keys in the preference store.
struct OnlineBoardKeys {
  static constexpr const char* kAddress = "board_address";  // the setting: the board's address
  static constexpr const char* kPlayer = "board_player";    // the player's id, 32 hex digits
  static constexpr const char* kName = "board_name";        // the player's display name
  static constexpr const char* kLastSeq = "board_seq";      // the number of the last submission
  static constexpr const char* kQueue = "board_queue";      // "seq:score seq:score ..." unsent
  // The record of a queued run, in base64: this prefix and the seq.
  static constexpr const char* kRecordPrefix = "board_record_";
  static constexpr const char* kLastRun = "board_last_run";  // "RUN SCORE": the last run taken
};

// The board's address as a base URL ("http://host:port", no trailing '/'), or nullopt when the
// text is not an http or https address.
std::optional<std::string> boardAddress(std::string_view text);

struct QueuedScore {
  std::int64_t seq = 0;
  std::int64_t score = 0;
  std::string record;  // the run's record in base64; empty until it comes (attachRecord)
  bool operator==(const QueuedScore&) const = default;
};

// What the board screen shows.
struct BoardView {
  enum class Status { NotAsked, Loading, Ready, Unreachable };
  struct Entry {
    std::int64_t rank = 0;
    std::string name;
    std::int64_t score = 0;
    bool operator==(const Entry&) const = default;
  };
  struct Standing {
    std::int64_t best = 0;
    std::int64_t rank = 0;
    bool operator==(const Standing&) const = default;
  };
  // The last run the board took from this device, and what became of it.
  struct LastRun {
    enum class Verdict { Checking, Accepted, Refused };
    std::int64_t score = 0;
    Verdict verdict = Verdict::Checking;
    std::int64_t rank = 0;  // Accepted
    bool operator==(const LastRun&) const = default;
  };
  Status status = Status::NotAsked;
  std::vector<Entry> top;           // best first
  std::optional<Standing> player;   // empty: not on the board yet
  std::optional<LastRun> lastRun;   // empty: none sent yet
  int revision = 0;                 // grows with every change, so a screen redraws only then
};

class OnlineBoard final : public ScoreBoard {
 public:
  // Seconds of a steady clock: when a retry is due.
  using SteadySeconds = std::function<double()>;
  // The most submissions kept while the board cannot be reached; past it the lowest score
  // goes (the board keeps only the best, so the lowest is the one that can change nothing).
  static constexpr std::size_t kQueueLimit = 100;
  static constexpr int kTopCount = 10;

  // `address` as boardAddress() gives it. Every reference must outlive the board. Reads the
  // player, name and queue from the store, making the player on a first start.
  OnlineBoard(prefs::Store& store, HttpClient& http, ScoreBoard& local, std::string address,
              LogSink log = {}, SteadySeconds clock = {});

  // Keeps the submission on the local board and queues it for the online one, where it waits for
  // its run's record; false only when neither could keep it.
  bool record(const Submission& submission, std::string& error) override;
  // The record of the run just scored, which reached `meters`: it goes with the newest queued
  // score, which must be those meters. A score whose record never comes is not sent (the board
  // would refuse it): the host hands each record over in the frame its score was kept.
  void attachRecord(std::span<const std::uint8_t> record, std::int64_t meters);
  std::optional<std::int64_t> best() const override { return local_.best(); }
  std::vector<Submission> submissions() const override { return local_.submissions(); }

  // Collects answers and sends the next queued submission when one is due; once per frame.
  void pump() override;

  // Asks the board for its top list, the player's standing and the last run's verdict; view()
  // shows Loading until the answers are in.
  void refresh();
  // Asks the board for its best run's record; `done` hears it (empty when there is none, or the
  // board cannot be reached), from a later pump.
  void fetchBestRun(std::function<void(std::vector<std::uint8_t>)> done);
  const BoardView& view() const { return view_; }

  const std::string& playerName() const { return name_; }
  // Sets the display name: empty when taken, otherwise why the name is refused (it is then left
  // as it was).
  std::string rename(std::string_view name);

  const std::string& player() const { return player_; }
  const std::vector<QueuedScore>& queue() const { return queue_; }

 private:
  void loadIdentity();
  void loadQueue();
  // Saves the queue and the counter, with `more` changes (its records), in one write.
  bool saveQueue(std::int64_t lastSeq, prefs::Transaction more = {});
  void drop(const QueuedScore& q);
  void sendHead();
  void submitted(const QueuedScore& sent, const HttpResponse& response);
  void taken(const QueuedScore& sent, const std::string& run, std::string_view status, std::int64_t rank);
  void checkLastRun();
  void heardVerdict(const HttpResponse& response);
  // Numbers the queue on from `last`, the last number the board has seen (its 409 names it);
  // false when that cannot be done.
  bool renumber(std::int64_t last);
  void log(const std::string& line) const;

  prefs::Store& store_;
  HttpClient& http_;
  ScoreBoard& local_;
  std::string address_;
  LogSink log_;
  SteadySeconds clock_;

  std::string player_;
  std::string name_;
  std::int64_t lastSeq_ = 0;
  std::vector<QueuedScore> queue_;

  bool sending_ = false;
  int failures_ = 0;  // in a row; sets the wait before the next try
  double retryAt_ = 0;
  int answersAwaited_ = 0;  // of a refresh
  bool refreshFailed_ = false;
  BoardView view_;

  std::string lastRun_;  // the id of the last run the board took; empty: none
  bool checking_ = false;   // a request for its verdict is out
  int checks_ = 0;          // made while it is checked; sets the wait before the next
  double checkAt_ = 0;
};

}  // namespace services
