/*
 * Checks how log settings are read. Each key has a default text, and the reader's text is turned
 * into a number or a yes/no switch. It falls back to the default when the text does not parse, the
 * reader is empty or the reader throws.
 */
#include "core/LogSettings.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace q7 {
namespace {

TEST(LogSettingsTest, DefaultsMatchTheStoredSettings) {
  EXPECT_EQ(DefaultLogSetting("LogMaxItems"), "10000");
  EXPECT_EQ(DefaultLogSetting("LogErrorDupes"), "60");
  EXPECT_EQ(DefaultLogSetting("LogFile"), "No");
  EXPECT_EQ(DefaultLogSetting("LogTable"), "Yes");
  EXPECT_EQ(DefaultLogSetting("NoSuchKey"), "");
}

TEST(LogSettingsTest, TextsReadAsNumbersAndSwitches) {
  struct TCase {
    const char* Key;
    const char* Text;
    int32_t Number;
  };
  // Numbers are trimmed and must be plain non-negative digits, and one too large for int32 is
  // clamped to its maximum. Anything else, "-5" and "12x" included, gives the key's default.
  const TCase numbers[] = {
      {"LogMaxItems", "3", 3},       {"LogMaxItems", " 42 ", 42},
      {"LogMaxItems", "0", 0},       {"LogMaxItems", "abc", 10000},
      {"LogMaxItems", "-5", 10000},  {"LogMaxItems", "", 10000},
      {"LogMaxItems", "12x", 10000}, {"LogDays", "99999999999", 2147483647},
      {"LogErrorDupes", "junk", 60},
  };
  for (const auto& c : numbers) {
    SCOPED_TRACE(std::string(c.Key) + "=" + c.Text);
    TSettingReader reader = [&](std::string_view) { return std::string(c.Text); };
    EXPECT_EQ(LogSettingInt(reader, c.Key), c.Number);
  }

  struct TBoolCase {
    const char* Key;
    const char* Text;
    bool Value;
  };
  // Case is ignored, and only text that is neither yes nor no falls back to the default: LogSave
  // defaults to Yes so "maybe" reads true, LogFile defaults to No so it reads false.
  const TBoolCase switches[] = {
      {"LogSave", "Yes", true}, {"LogSave", "no", false},    {"LogSave", "maybe", true},
      {"LogFile", "YES", true}, {"LogFile", "maybe", false},
  };
  for (const auto& c : switches) {
    SCOPED_TRACE(std::string(c.Key) + "=" + c.Text);
    TSettingReader reader = [&](std::string_view) { return std::string(c.Text); };
    EXPECT_EQ(LogSettingBool(reader, c.Key), c.Value);
  }
}

TEST(LogSettingsTest, MissingOrFailingReaderGivesDefaults) {
  // An exception from the reader is caught and treated like a missing value.
  TSettingReader failing = [](std::string_view) -> std::string {
    throw std::runtime_error("store closed");
  };
  EXPECT_EQ(LogSettingInt(failing, "LogMaxItems"), 10000);
  EXPECT_TRUE(LogSettingBool(failing, "LogSave"));
  // A default-constructed TSettingReader holds no callable, and reading through it gives the
  // default.
  EXPECT_EQ(LogSettingInt(TSettingReader(), "LogErrorDupes"), 60);
  EXPECT_FALSE(LogSettingBool(TSettingReader(), "LogResource"));
}

}  // namespace
}  // namespace q7
