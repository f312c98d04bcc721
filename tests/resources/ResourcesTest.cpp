#include "embed/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace q7 {
namespace {

std::string Upper(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return result;
}

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string_view AsText(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Every name the server's image, sound and client-file tables ask for.
TEST(ResourcesTest, EveryServedNameIsEmbedded) {
  const char* names[] = {"Block",        "ChatStats",   "Checked",     "Chop",       "Close",
                         "CloseHover",   "Grad16H",     "Grad32H",     "Grad16",     "Grad20",
                         "Grad25",       "Grad30",      "Grad35",      "Grad40",     "Max",
                         "MaxHover",     "Min",         "MinHover",    "QLLogo",     "Rabbit",
                         "RadioChecked", "Resize",      "RunTwice",    "Seat",       "SeatEmpty",
                         "TableIcons",   "TotalPlate",  "Unchecked",   "Logo",       "MobileIcon",
                         "Loader",       "Cards1",      "Cards2",      "Cards3",     "Cards4",
                         "Chips",        "Avatars",     "QLTable",     "BeepOgg",    "BetOgg",
                         "CardOgg",      "CheckOgg",    "LoginOgg",    "PotOgg",     "BeepMp3",
                         "BetMp3",       "CardMp3",     "CheckMp3",    "LoginMp3",   "PotMp3",
                         "ClientHtm",    "JQueryMinJs", "PokerMinCss", "PokerMinJs", "Manifest"};
  for (const char* name : names) {
    const auto bytes = FindResource(name);
    ASSERT_NE(bytes.data(), nullptr) << name;
    EXPECT_GT(bytes.size(), 0u) << name;
  }
}

TEST(ResourcesTest, LookupIgnoresCase) {
  const auto seat = FindResource("Seat");
  ASSERT_NE(seat.data(), nullptr);
  for (const char* spelling : {"seat", "SEAT", "sEaT"}) {
    const auto found = FindResource(spelling);
    EXPECT_EQ(found.data(), seat.data()) << spelling;
    EXPECT_EQ(found.size(), seat.size()) << spelling;
  }
  EXPECT_TRUE(HasResource("pokerminjs"));
}

TEST(ResourcesTest, UnknownNamesAreNotFound) {
  for (const char* name : {"", "Seat ", "Seats", "Sea", "manifest.json", "Seat.png", "Table",
                           "beep.ogg", "Zzz", "\xff"}) {
    EXPECT_EQ(FindResource(name).data(), nullptr) << name;
    EXPECT_FALSE(HasResource(name)) << name;
  }
}

// The names list is what the lookup bisects: sorted ignoring case, no two
// names equal ignoring case, and each name finds itself.
TEST(ResourcesTest, NamesAreSortedUniqueAndFindable) {
  const auto names = ResourceNames();
  ASSERT_FALSE(names.empty());
  for (std::size_t i = 1; i < names.size(); ++i) {
    EXPECT_LT(Upper(names[i - 1]), Upper(names[i])) << names[i - 1] << " / " << names[i];
  }
  for (const auto name : names) EXPECT_TRUE(HasResource(name)) << name;
}

// The embedded bytes are the files' bytes, for every picture and sound.
TEST(ResourcesTest, PicturesAndSoundsMatchTheirFiles) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(Q7_SOURCE_DIR) / "resources";
  int compared = 0;
  for (const char* folder : {"images", "sounds"}) {
    for (const auto& entry : fs::directory_iterator(root / folder)) {
      const std::string file = entry.path().filename().string();
      if (file == "manifest.json") continue;
      std::string name = entry.path().stem().string();
      if (std::string(folder) == "sounds") {
        std::string ext = entry.path().extension().string().substr(1);
        name[0] = static_cast<char>(std::toupper(name[0]));
        ext[0] = static_cast<char>(std::toupper(ext[0]));
        name += ext;
      }
      const auto bytes = FindResource(name);
      ASSERT_NE(bytes.data(), nullptr) << file;
      const auto expected = ReadFile(entry.path());
      EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), expected.begin(), expected.end())) << file;
      ++compared;
    }
  }
  // Nothing else is embedded but these, the five client files, the four
  // admin console files and the language catalogue.
  EXPECT_EQ(ResourceNames().size(), static_cast<std::size_t>(compared) + 10);
}

TEST(ResourcesTest, AdminFilesAreTheBuiltConsole) {
  EXPECT_NE(AsText(FindResource("AdminMinJs")).find("admin"), std::string_view::npos);
  EXPECT_NE(AsText(FindResource("AdminMinCss")).find(".q7a-"), std::string_view::npos);
  EXPECT_NE(AsText(FindResource("AdminHtm")).find("q7a-root"), std::string_view::npos);
  EXPECT_NE(AsText(FindResource("AManifest")).find("\"standalone\""), std::string_view::npos);
}

TEST(ResourcesTest, ClientFilesAreTheBuiltClient) {
  EXPECT_NE(AsText(FindResource("PokerMinJs")).find("poker"), std::string_view::npos);
  EXPECT_EQ(AsText(FindResource("PokerMinCss")).find("@import"), std::string_view::npos)
      << "the style sheet must arrive bundled";
  EXPECT_NE(AsText(FindResource("PokerMinCss")).find(".q7-stage"), std::string_view::npos);
  EXPECT_NE(AsText(FindResource("ClientHtm")).find("q7-stage"), std::string_view::npos);
  EXPECT_NE(AsText(FindResource("JQueryMinJs")).find("jQuery"), std::string_view::npos);
  const auto manifest = AsText(FindResource("Manifest"));
  EXPECT_TRUE(manifest.starts_with("{")) << manifest;
  EXPECT_NE(manifest.find("Image?Name=MobileIcon"), std::string_view::npos);
}

TEST(ResourcesTest, FilesAreAlignedAndZeroTerminated) {
  for (const auto name : ResourceNames()) {
    const auto bytes = FindResource(name);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(bytes.data()) % 16, 0u) << name;
    EXPECT_EQ(bytes.data()[bytes.size()], 0) << name;
  }
}

TEST(ResourcesTest, PicturesHaveTheirSignatures) {
  EXPECT_TRUE(AsText(FindResource("Cards1")).starts_with("\x89PNG\r\n\x1a\n"));
  EXPECT_TRUE(AsText(FindResource("Loader")).starts_with("GIF89a"));
  EXPECT_TRUE(AsText(FindResource("BeepOgg")).starts_with("OggS"));
}

}  // namespace
}  // namespace q7
