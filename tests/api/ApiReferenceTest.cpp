// docs/api.md is written from the command table: this test fails when the
// two differ, and with Q7_WRITE_API_DOCS=1 in the environment it rewrites
// the reference part of the file instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include "core/Strings.h"
#include "integration/api/ApiCommands.h"
#include "support/TempDir.h"

namespace q7::test {
namespace {

constexpr std::string_view kMarker = "<!-- The command reference below is generated";

TEST(ApiReferenceTest, EveryCommandOnceUnderAUniqueName) {
  std::set<std::string> names;
  for (const TApiCommand* c : ApiCommands()) {
    EXPECT_TRUE(names.insert(LowerCase(c->Name)).second) << c->Name;
    EXPECT_EQ(FindApiCommand(UpperCase(c->Name)), c);
    EXPECT_TRUE(std::string_view(c->Name).starts_with(c->Family)) << c->Name;
  }
  EXPECT_EQ(FindApiCommand(""), nullptr);
}

TEST(ApiReferenceTest, TheDocumentFollowsTheTable) {
  const std::string path = std::string(Q7_SOURCE_DIR) + "/docs/api.md";
  std::string text = ReadFile(path);
  const size_t marker = text.find(kMarker);
  ASSERT_NE(marker, std::string::npos) << "docs/api.md has lost its marker line";
  const size_t cut = text.find('\n', marker) + 1;
  const std::string expected = text.substr(0, cut) + ApiReference();
  if (const char* write = std::getenv("Q7_WRITE_API_DOCS"); write && std::string(write) == "1") {
    std::ofstream(path, std::ios::binary) << expected;
    return;
  }
  EXPECT_EQ(text, expected) << "run the test with Q7_WRITE_API_DOCS=1 to write docs/api.md";
}

}  // namespace
}  // namespace q7::test
