#pragma once
// Reading what a client sent: each reader gives the typed request, or the 400 message that says
// what is wrong with it. Nothing a client sends is used before it has passed through here.

#include <optional>
#include <string>
#include <string_view>

#include "server/storage.h"

namespace board {

template <class T>
struct Parsed {
  std::optional<T> value;
  std::string error;  // set when value is empty
};

// The body of POST /v1/scores (the record decoded; the run's id is the server's to give).
Parsed<Submission> readSubmission(std::string_view body);
// The body of PUT /v1/players/ID: the new name.
Parsed<std::string> readRename(std::string_view body);
// The n of GET /v1/top (null: not given).
Parsed<int> readTopCount(const std::string* n);
// A player or run id from a path; the error when it is not one.
std::string playerIdProblem(std::string_view id);
std::string runIdProblem(std::string_view id);

}  // namespace board
