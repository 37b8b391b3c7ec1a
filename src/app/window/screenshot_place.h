#pragma once
// Where F12 puts a screenshot: the user's pictures folder, in Skyfling/ (the data folder's
// skyfling/screenshots/ where the desktop names no pictures folder), named for the moment it was
// taken, skyfling-2027-01-04-115012.png; a second one in the same second gets -2, never taking
// an earlier one's place.

#include <ctime>
#include <string>

namespace app {

// The folder screenshots go in on this desktop.
std::string screenshotFolder();
// A path in `folder` (created when missing) that no file holds yet, for a picture taken at
// `when`; empty when the folder cannot be made.
std::string newScreenshotPath(const std::string& folder, std::time_t when);

}  // namespace app
