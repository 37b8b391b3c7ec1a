#pragma once
// Where the desktop keeps a user's files, by the XDG conventions: the data folder (saves) and
// the pictures folder that the user's desktop names (screenshots).

#include <string>

namespace prefs {

// $XDG_DATA_HOME when it is an absolute path, else ~/.local/share.
std::string dataHome();
// The folder the user's desktop names for pictures (XDG_PICTURES_DIR in
// $XDG_CONFIG_HOME/user-dirs.dirs, ~/.config by default); empty when it names none, or only the
// home folder itself (the desktop's way of saying there is none).
std::string picturesFolder();

}  // namespace prefs
