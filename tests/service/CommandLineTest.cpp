/*
 * Checks ParseCommandLine, which fills a TCommandLine from argv-style arguments and returns an
 * error text, empty on success.
 */
#include "service/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace q7 {
namespace {

std::string Parse(std::vector<const char*> args, TCommandLine& out) {
  // Puts a program name in front as argv[0], so each test lists only its own arguments.
  args.insert(args.begin(), "quillon7");
  return ParseCommandLine(static_cast<int>(args.size()), args.data(), out);
}

TEST(CommandLine, ManualStartOnlyAsFirstArgument) {
  TCommandLine a, b, c;
  EXPECT_EQ(Parse({"ManualStart", "--data", "/d"}, a), "");
  EXPECT_TRUE(a.ManualStart);
  EXPECT_EQ(a.DataFolder, "/d");
  // ManualStart after other arguments is an error, and no arguments at all parse to the defaults.
  EXPECT_NE(Parse({"--data", "/d", "ManualStart"}, b), "");
  EXPECT_EQ(Parse({}, c), "");
  EXPECT_FALSE(c.ManualStart);
}

TEST(CommandLine, SettingsKeepTheirOrder) {
  TCommandLine cl;
  // Each --setting splits at its first '=' only, so a value may hold '=', and the settings keep
  // their command-line order.
  ASSERT_EQ(Parse({"--setting", "AutoStart=Yes", "--config", "/c", "--setting", "SiteName=a=b"}, cl),
            "");
  ASSERT_EQ(cl.Settings.size(), 2u);
  EXPECT_EQ(cl.Settings[0], (std::pair<std::string, std::string>{"AutoStart", "Yes"}));
  EXPECT_EQ(cl.Settings[1], (std::pair<std::string, std::string>{"SiteName", "a=b"}));
  EXPECT_EQ(cl.ConfigPath, "/c");
}

TEST(CommandLine, BadArgumentsGiveTheirReason) {
  struct Case {
    std::vector<const char*> Args;
    const char* Error;
  } cases[] = {
      {{"--config"}, "Missing value after --config"},
      {{"--setting", "NoEquals"}, "--setting needs Key=Value, got: NoEquals"},
      {{"--setting", "=x"}, "--setting needs Key=Value, got: =x"},
      {{"--bogus"}, "Unknown argument: --bogus (see --help)"},
  };
  // Fresh output for each case; an empty key before '=' is rejected just like a missing '='.
  for (const auto& c : cases) {
    TCommandLine cl;
    EXPECT_EQ(Parse(c.Args, cl), c.Error);
  }
}

}  // namespace
}  // namespace q7
