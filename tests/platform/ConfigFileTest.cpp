/*
 * Tests TConfigFile, a Name=Value file that is loaded, read without regard to letter case, and
 * saved back in place. A missing file loads as empty, and Save creates the file and its subfolder.
 * Comments, blank lines and unparsed lines survive a save. A changed name keeps its line and its
 * original spelling, while new names go at the end. A failed save returns error text instead of
 * "".
 */
#include "platform/ConfigFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/TempDir.h"

namespace q7 {
namespace {

using test::ReadFile;
using test::TTempDir;
using test::WriteFile;

TEST(ConfigFile, MissingFileReadsEmptyAndSaveCreatesIt) {
  TTempDir dir;
  TConfigFile config;
  EXPECT_EQ(config.Load(dir.File("sub/q7.conf")), "");
  EXPECT_FALSE(config.Get("HTTPPort"));
  EXPECT_EQ(config.GetOr("HTTPPort", "80"), "80");
  config.Set("DataFolder", "/srv/q7/");
  EXPECT_EQ(config.Save(), "");
  EXPECT_EQ(ReadFile(dir.File("sub/q7.conf")), "DataFolder=/srv/q7/\n");
}

TEST(ConfigFile, WriteBackKeepsCommentsOrderAndOtherLines) {
  TTempDir dir;
  WriteFile(dir.File("q7.conf"),
            "\xEF\xBB\xBF# ports\r\nHTTPPort = 8080\r\n\r\nprogrampath=/old\r\nWSPort=8081\r\n");
  TConfigFile config;
  ASSERT_EQ(config.Load(dir.File("q7.conf")), "");
  EXPECT_EQ(*config.Get("httpport"), "8080");
  config.Set("ProgramPath", "/usr/bin/quillon7");
  config.Set("AdminHash", "AB-CD");
  ASSERT_EQ(config.Save(), "");
  EXPECT_EQ(ReadFile(dir.File("q7.conf")),
            "# ports\nHTTPPort = 8080\n\nprogrampath=/usr/bin/quillon7\nWSPort=8081\nAdminHash=AB-CD\n");
}

TEST(ConfigFile, GarbageLinesAreKeptAndReported) {
  TTempDir dir;
  // Three of these lines fail to parse: one without '=', one with an empty name and one of control
  // bytes. Each produces a warning that carries its line number.
  WriteFile(dir.File("q7.conf"), "HTTPPort=81\nthis is not a setting\n=novalue\n\x01\x02\nWSPort=9\n");
  TConfigFile config;
  ASSERT_EQ(config.Load(dir.File("q7.conf")), "");
  ASSERT_EQ(config.Warnings().size(), 3u);
  EXPECT_EQ(config.Warnings()[0], "line 2: not a Name=Value line: this is not a setting");
  EXPECT_EQ(*config.Get("HTTPPort"), "81");
  EXPECT_EQ(*config.Get("WSPort"), "9");
  ASSERT_EQ(config.Save(), "");
  // An unparsed line is written back unchanged rather than dropped.
  EXPECT_NE(ReadFile(dir.File("q7.conf")).find("this is not a setting\n"), std::string::npos);
}

TEST(ConfigFile, ValueMayHoldEqualsSignsAndLastLineWins) {
  TTempDir dir;
  // A line is split at its first '=', and when a name repeats, the later line's value wins.
  WriteFile(dir.File("q7.conf"), "SSLPassword=a=b=c\nLocalIP=1.2.3.4\nLocalIP=All\n");
  TConfigFile config;
  ASSERT_EQ(config.Load(dir.File("q7.conf")), "");
  EXPECT_EQ(*config.Get("SSLPassword"), "a=b=c");
  EXPECT_EQ(*config.Get("LocalIP"), "All");
}

TEST(ConfigFile, SaveIntoUnwritableFolderReportsError) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
  TTempDir dir;
  // Mode 0500 takes write permission away from the folder so that creating the file fails. Root
  // ignores this, hence the skip above.
  chmod(dir.Path().c_str(), 0500);
  TConfigFile config;
  ASSERT_EQ(config.Load(dir.File("q7.conf")), "");
  config.Set("A", "1");
  EXPECT_NE(config.Save().find("Cannot write the config file"), std::string::npos);
}

}  // namespace
}  // namespace q7
