#pragma once
// The board's routes as the server tells them apart: the name logs may give a path (never the id
// inside it), the methods each answers, the largest body each takes.

#include <cstddef>
#include <string>
#include <string_view>

namespace board {

// The route of a path, as logs may name it: "/v1/players/:id" ... or "(unknown route)".
std::string_view routeOf(std::string_view path);
// The methods a known route answers; empty for an unknown route.
std::string_view allowedMethods(std::string_view path);
// The largest body a request may bring; 0 for the requests that take none.
std::size_t bodyLimit(std::string_view method, std::string_view path);
// The largest body of any route.
std::size_t largestBody();

}  // namespace board
