#pragma once
// What a request says of its body before the body is read: whether it brings one, and what is
// wrong with how it is sent.

#include <httplib.h>

#include <cstddef>
#include <string_view>

namespace board {

bool hasBody(const httplib::Request& req);

// Why the body cannot be taken as it is sent, with the status to answer, or empty: compressed, a
// length that is no number, both a length and chunks (how a request is smuggled past a balancer
// that reads the other one), no length where a body is due, or a length past `limit` (0: a
// request that takes no body).
std::string_view bodyProblem(const httplib::Request& req, std::size_t limit, int& status);

}  // namespace board
