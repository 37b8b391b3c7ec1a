#pragma once
// `skyfling --headless --replay FILE`: replays a run's record with no window and prints where it
// ended as one JSON line, the same bytes on every platform:
//   {"distance":412,"coins":130,"ending":"LevelFailed","frames":5321}
// Exit status 0 when the replay ends as the record claims. When it does not, the line is the
// replay's and one more line on standard error says what the record claimed (status 1). A file
// that is no record of this game says why on standard error (status 2). Records of scripted
// runs (a test's) play too.

namespace replay {

// True when the command line asks for a replay.
bool asksForReplay(int argc, char** argv);
int replayMain(int argc, char** argv);

}  // namespace replay
