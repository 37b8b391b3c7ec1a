/*
 * Loads and saves a record's bytes, returning an empty string on success and a readable reason on
 * failure. Reading stops once the size limit is passed, and writing goes to a ".partial" file
 * first, so the real name changes only by a rename.
 */
#include "app/replay/record_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace replay {

std::string readRecordFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return "cannot read the record " + path + ": it is a folder";
  errno = 0;
  std::ifstream file(path, std::ios::binary);
  if (!file) return "cannot read the record " + path + (errno ? ": " + std::string(std::strerror(errno)) : "");
  bytes.clear();
  char chunk[4096];
  while (file.read(chunk, sizeof chunk) || file.gcount() > 0) {
    // The last chunk is short, so read() fails while gcount() is still above zero: 5000 bytes come
    // as 4096, then 904.
    bytes.insert(bytes.end(), chunk, chunk + file.gcount());
    if (bytes.size() > kLargestRecordFile) return "the record " + path + " is larger than any record";
  }
  if (file.bad()) return "cannot read the record " + path;
  return {};
}

std::string writeRecordFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const std::string partial = path + ".partial";
  {
    std::ofstream file(partial, std::ios::binary | std::ios::trunc);
    // A failed open shows up in the check after the flush.
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.flush();
    if (!file) return "cannot write the record " + partial;
  }
  std::error_code error;
  std::filesystem::rename(partial, path, error);
  if (error) return "cannot write the record " + path + ": " + error.message();
  return {};
}

}  // namespace replay
