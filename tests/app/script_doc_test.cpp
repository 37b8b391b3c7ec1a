// The script commands page lists exactly the commands the host takes, one row each, and the host
// takes every row's example.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/host/host.h"
#include "host_driver.h"

namespace {

struct Row {
  std::string name;
  std::string example;
};

// "| `name` | `{...}` | ..." rows of the page's table.
std::vector<Row> documentedCommands() {
  std::ifstream page(std::string(SKYFLING_SOURCE_DIR) + "/docs/script.md");
  EXPECT_TRUE(page) << "docs/script.md is missing";
  std::vector<Row> rows;
  for (std::string line; std::getline(page, line);) {
    if (line.rfind("| `", 0) != 0) continue;
    std::size_t a = line.find('`'), b = line.find('`', a + 1);
    std::size_t c = line.find('`', b + 1), d = line.find('`', c + 1);
    if (d == std::string::npos) {
      ADD_FAILURE() << "a row without an example: " << line;
      continue;
    }
    rows.push_back({line.substr(a + 1, b - a - 1), line.substr(c + 1, d - c - 1)});
  }
  return rows;
}

TEST(ScriptPage, ListsEveryCommandOfTheHostOnce) {
  std::vector<std::string> documented;
  for (const Row& r : documentedCommands()) documented.push_back(r.name);
  std::vector<std::string> taken = app::Host::commandNames();
  std::sort(documented.begin(), documented.end());
  std::sort(taken.begin(), taken.end());
  EXPECT_EQ(documented, taken);
  EXPECT_EQ(std::adjacent_find(documented.begin(), documented.end()), documented.end()) << "a command listed twice";
}

TEST(ScriptPage, TheHostTakesEveryExample) {
  for (const Row& r : documentedCommands()) {
    nlohmann::json example = nlohmann::json::parse(r.example, nullptr, false);
    ASSERT_TRUE(example.is_object()) << r.name << ": " << r.example;
    EXPECT_TRUE(example.contains(r.name)) << "the example of " << r.name << " is another command: " << r.example;
    // Each in a game of its own, so no example depends on the rows above it.
    host_test::Driver driver;
    EXPECT_TRUE(driver.run(r.example)) << r.example << ": " << driver.host().lastError();
  }
}

}  // namespace
