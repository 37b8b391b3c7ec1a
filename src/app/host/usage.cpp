/*
 * Holds the command line's help as one fixed text and writes it to whichever stream the caller
 * passes.
 */
#include "app/host/usage.h"

#include <ostream>

namespace app {

void printUsage(std::ostream& out) {
  // The adjacent literals join into a single string, so each line needs its own \n or it runs into
  // the next. Descriptions start after 25 characters, and continuation lines repeat that indent
  // with spaces. The defaults (60 frames, 1080x1920, seed 1) are plain words here, not taken from
  // constants, so changing one in the code that reads the options means changing it here too.
  out << "usage: skyfling [OPTION...]                          plays the game in a window\n"
         "       skyfling --headless --script FILE [OPTION...] plays a script with no window\n"
         "       skyfling [--headless] --replay FILE            replays a run's record (one JSON line)\n"
         "\n"
         "  --prefs PATH           the save to play on (default: prefs.sqlite in the user's data folder)\n"
         "  --seed N               lays the course from seed N (default: a new course each launch,\n"
         "                         seed 1 for a script or a screenshot)\n"
         "  --board URL            sends the scores to that leaderboard (http://host:port)\n"
         "  --script FILE          plays the script of JSON lines (docs/script.md); - reads standard input\n"
         "  --windowed WxH         the window's size in screen points (default: portrait, fitting the screen)\n"
         "  --clock device|fixed   the device's clock or the scripts' fixed one\n"
         "  --scale auto|S         draws the 3D scene at a share S (0.5 to 1) of the window's resolution\n"
         "  --screenshot FILE      renders --frames N frames (default 60) and writes the last as a PNG\n"
         "  --screen WxH           the headless screen's size in pixels (default 1080x1920)\n"
         "  --help                 prints this and exits\n"
         "  --version              prints the version and exits\n"
         "\n"
         "In the window the mouse is a finger. Space charges the bar and throws, the arrow keys or A\n"
         "and D steer, Down or S dives; a gamepad's A throws, its stick steers, B dives. F11 or\n"
         "Alt+Enter toggles full screen, F12 saves a screenshot, Esc pauses (the pause menu quits).\n";
}

}  // namespace app
