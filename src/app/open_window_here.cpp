// The window program: the window runs in this process.
#include "app/open_window.h"
#include "app/window/window_app.h"

namespace app {

int openWindow(int argc, char** argv) { return windowMain(argc, argv); }

}  // namespace app
