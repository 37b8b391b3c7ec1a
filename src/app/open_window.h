#pragma once
// How the skyfling program opens the game's window, given the whole command line. The window
// program links the display, sound and GL stacks; the headless program does not, and hands the
// command line to the window program instead.

namespace app {

// Returns the window's exit code (or, where the window cannot be started, a failure code after
// saying why on stderr).
int openWindow(int argc, char** argv);

}  // namespace app
