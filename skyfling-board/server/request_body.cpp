/*
 * Judges a request's body from its headers alone, before a byte of it is read. Both entry points
 * rest on declaredLength, which tells an absent length (0) from an unreadable one (nullopt).
 * bodyProblem returns at the first fault and sets the status only then.
 */
#include "server/request_body.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

namespace board {
namespace {

bool sameLetters(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // The casts matter: tolower is undefined for a negative char.
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// The length a request says its body has: 0 for none, nullopt when it is not a number.
std::optional<std::uint64_t> declaredLength(const httplib::Request& req) {
  if (!req.has_header("Content-Length")) return 0;
  const std::string text = req.get_header_value("Content-Length");
  std::uint64_t length = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), length);
  // "12x" parses as 12 but stops short of the end, so it is refused like an empty or overflowing
  // value.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return length;
}

}  // namespace

bool hasBody(const httplib::Request& req) {
  // An unreadable length is nullopt, which differs from 0, so it counts as a body.
  return req.has_header("Transfer-Encoding") || declaredLength(req) != std::uint64_t{0};
}

std::string_view bodyProblem(const httplib::Request& req, std::size_t limit, int& status) {
  const std::string encoding = req.get_header_value("Content-Encoding");
  if (!encoding.empty() && encoding != "identity") {
    status = 415;
    return "the body must not be compressed";
  }
  const std::optional<std::uint64_t> length = declaredLength(req);
  if (!length) {
    status = 400;
    return "Content-Length must be a number";
  }
  const bool chunked = req.has_header("Transfer-Encoding");
  if (chunked && (req.has_header("Content-Length") ||
                  !sameLetters(req.get_header_value("Transfer-Encoding"), "chunked"))) {
    status = 400;
    return "Transfer-Encoding must be chunked, and without Content-Length";
  }
  if (limit == 0) return {};
  if (!chunked && !req.has_header("Content-Length")) {
    status = 411;
    return "the body's length must be given";
  }
  // A chunked request has length 0 here and passes; its size shows only while it is read.
  if (*length > limit) {
    status = 413;
    return "the body is too large";
  }
  return {};
}

}  // namespace board
