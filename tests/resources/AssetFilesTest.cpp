// The pictures and sounds the client loads: every file named by the two
// manifests exists, is a well-formed PNG (or GIF) of the size the client lays
// out, and every sound decodes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>

#include "core/Hashes.h"
#include "core/Json.h"
#include "core/Strings.h"
#include "support/TempDir.h"

namespace q7 {
namespace {

namespace fs = std::filesystem;
const fs::path kImages = fs::path(Q7_SOURCE_DIR) / "resources/images";
const fs::path kSounds = fs::path(Q7_SOURCE_DIR) / "resources/sounds";

uint32_t BigEndian32(const std::string& s, size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data() + at);
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// Walks every chunk and checks its CRC; returns "" or what is wrong.
std::string CheckPng(const std::string& data, uint32_t& width, uint32_t& height) {
  if (data.size() < 8 || data.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return "no PNG signature";
  size_t at = 8;
  bool sawEnd = false, sawData = false;
  while (at + 12 <= data.size() && !sawEnd) {
    uint32_t length = BigEndian32(data, at);
    if (at + 12 + length > data.size()) return "chunk runs past the end";
    std::string type = data.substr(at + 4, 4);
    std::string typeAndBody = data.substr(at + 4, 4 + length);
    if (CRC32(typeAndBody) != BigEndian32(data, at + 8 + length)) return "bad CRC in " + type;
    if (type == "IHDR") {
      width = BigEndian32(data, at + 8);
      height = BigEndian32(data, at + 12);
    }
    sawData = sawData || type == "IDAT";
    sawEnd = type == "IEND";
    at += 12 + length;
  }
  if (!sawData) return "no image data";
  return sawEnd ? "" : "no IEND chunk";
}

TEST(AssetFiles, EveryImageIsAWellFormedPictureOfItsManifestSize) {
  TPacket manifest = JSONObjectParse(test::ReadFile(kImages / "manifest.json"));
  ASSERT_GT(manifest.Count(), 30u);
  std::set<std::string> names;
  for (size_t i = 0; i < manifest.Count(); ++i) {
    std::string name(manifest.NameAt(i));
    names.insert(name);
    TPacket entry = JSONObjectParse(manifest.ValueAt(i));
    std::string data = test::ReadFile(kImages / entry.Value("file"));
    uint32_t wantWidth = static_cast<uint32_t>(entry.Integer("width"));
    uint32_t wantHeight = static_cast<uint32_t>(entry.Integer("height"));
    uint32_t width = 0, height = 0;
    if (entry.Value("type") == "image/gif") {
      ASSERT_GE(data.size(), 13u) << name;
      EXPECT_EQ(data.substr(0, 6), "GIF89a") << name;
      width = static_cast<unsigned char>(data[6]) | static_cast<unsigned char>(data[7]) << 8;
      height = static_cast<unsigned char>(data[8]) | static_cast<unsigned char>(data[9]) << 8;
      EXPECT_EQ(data.back(), '\x3b') << name << ": no GIF trailer";
    } else {
      EXPECT_EQ(CheckPng(data, width, height), "") << name;
    }
    EXPECT_EQ(width, wantWidth) << name;
    EXPECT_EQ(height, wantHeight) << name;
  }
  for (const char* required :
       {"Block", "ChatStats", "Checked", "Chop", "Close", "CloseHover", "Grad16H", "Grad32H",
        "Grad16", "Grad20", "Grad25", "Grad30", "Grad35", "Grad40", "Max", "MaxHover", "Min",
        "MinHover", "QLLogo", "Rabbit", "RadioChecked", "Resize", "RunTwice", "Seat", "SeatEmpty",
        "TableIcons", "TotalPlate", "Unchecked", "Logo", "MobileIcon", "Loader", "Cards1",
        "Cards2", "Cards3", "Cards4", "Chips", "Avatars", "QLTable"}) {
    EXPECT_TRUE(names.count(required)) << required << " missing from the manifest";
  }
}

TEST(AssetFiles, CardSheetsHoldFiftyTwoFacesAndABack) {
  TPacket manifest = JSONObjectParse(test::ReadFile(kImages / "manifest.json"));
  for (const char* deck : {"Cards1", "Cards2", "Cards3", "Cards4"}) {
    TPacket entry = JSONObjectParse(manifest.Value(deck));
    std::vector<std::string> cell = JSONArrayParse(entry.Value("cell"));
    ASSERT_EQ(cell.size(), 2u) << deck;
    int w = std::atoi(cell[0].c_str()), h = std::atoi(cell[1].c_str());
    // 13 ranks across, 4 suits down, and a fifth row for the back.
    EXPECT_EQ(entry.Integer("width"), 13 * w) << deck;
    EXPECT_EQ(entry.Integer("height"), 5 * h) << deck;
  }
}

TEST(AssetFiles, EverySoundDecodes) {
  if (std::system("command -v sox >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "sox is not installed (scripts/install-deps installs it)";
  }
  TPacket manifest = JSONObjectParse(test::ReadFile(kSounds / "manifest.json"));
  std::set<std::string> names;
  for (size_t i = 0; i < manifest.Count(); ++i) {
    names.insert(std::string(manifest.NameAt(i)));
    for (const std::string& file : JSONArrayParse(JSONObjectParse(manifest.ValueAt(i)).Value("files"))) {
      fs::path path = kSounds / file;
      ASSERT_TRUE(fs::exists(path)) << file;
      std::string command = "sox -q '" + path.string() + "' -n stat 2>/dev/null";
      EXPECT_EQ(std::system(command.c_str()), 0) << file << " does not decode";
    }
  }
  EXPECT_EQ(names, (std::set<std::string>{"beep", "bet", "card", "check", "login", "pot"}));
}

}  // namespace
}  // namespace q7
