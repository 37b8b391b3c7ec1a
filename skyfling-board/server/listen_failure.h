#pragma once
// Why the board cannot listen on an address, in the system's words: the HTTP library says only
// that binding failed, so the bind is tried again here to hear the reason.

#include <string>

namespace board {

// "Address already in use", "Cannot assign requested address", a name that does not resolve
// ...; "no reason given" when the bind works now (the port was freed in between).
std::string whyCannotListen(const std::string& host, int port);

}  // namespace board
