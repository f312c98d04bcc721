// The client media tables: what StartServer loads, the checksums and names
// it publishes, custom pictures from the data folder and the paths refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "PlayerFixture.h"
#include "core/Hashes.h"
#include "embed/Resources.h"
#include "player/ClientMedia.h"
#include "player/DataFilePath.h"

namespace q7::test {
namespace {

// Computes the expected checksum of an embedded resource straight from its bytes, so the expected
// values do not depend on TClientMedia's own arithmetic.
uint32_t ResourceCrc(std::string_view name) {
  auto bytes = FindResource(name);
  return CRC32(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

class ClientMediaTest : public TPlayerFixture {
 protected:
  // Built fresh with each test's fixture, so every test starts from an unloaded media set.
  TClientMedia FMedia;
};

TEST_F(ClientMediaTest, LoadsEveryTableFromTheEmbeddedFiles) {
  EXPECT_FALSE(FMedia.Loaded());
  FMedia.Load(MediaOptionsFromSettings());
  ASSERT_TRUE(FMedia.Loaded());
  EXPECT_EQ(FMedia.ClientFiles()->Count(), 5u);
  EXPECT_EQ(FMedia.Images()->Count(), 38u);  // 28 + 9 named + the table
  EXPECT_EQ(FMedia.Sounds()->Count(), 12u);
  EXPECT_EQ(Errors(), "");

  struct TCase {
    std::shared_ptr<const TFileTable> Table;
    const char* Name;
    const char* Mime;
    const char* Resource;
  };
  // The lookup names differ in case from the resource names ("pokerminjs", "seat", "LOADER"), so
  // these rows also check that Find ignores case. Sounds are looked up by file-style names such as
  // "beep.ogg" while the resource is "BeepOgg".
  const TCase cases[] = {
      {FMedia.ClientFiles(), "ClientHtm", "text/html", "ClientHtm"},
      {FMedia.ClientFiles(), "pokerminjs", "application/javascript", "PokerMinJs"},
      {FMedia.ClientFiles(), "PokerMinCss", "text/css", "PokerMinCss"},
      {FMedia.ClientFiles(), "Manifest", "application/manifest+json", "Manifest"},
      {FMedia.Images(), "seat", "image/png", "Seat"},
      {FMedia.Images(), "LOADER", "image/gif", "Loader"},
      {FMedia.Images(), "Cards3", "image/png", "Cards3"},
      {FMedia.Sounds(), "beep.ogg", "audio/ogg", "BeepOgg"},
      {FMedia.Sounds(), "Pot.MP3", "audio/mpeg", "PotMp3"},
  };
  for (const TCase& c : cases) {
    TMemFilePtr file = c.Table->Find(c.Name);
    ASSERT_TRUE(file) << c.Name;
    EXPECT_EQ(file->Mime(), c.Mime) << c.Name;
    EXPECT_EQ(file->Source(), "Resource");
    EXPECT_EQ(file->Crc(), ResourceCrc(c.Resource)) << c.Name;
    // Compares data pointers rather than contents: the table entry must point into the embedded
    // resource itself, not into a copy of it.
    EXPECT_EQ(file->Bytes().data(), reinterpret_cast<const char*>(FindResource(c.Resource).data()))
        << "served from the program's own copy";
  }
  // Each table holds only its own kind of file, so a sound or picture name is not found in the
  // other tables.
  EXPECT_FALSE(FMedia.Images()->Find("BeepOgg"));
  EXPECT_FALSE(FMedia.Sounds()->Find("BeepOgg"));
  EXPECT_FALSE(FMedia.ClientFiles()->Find("Seat"));
}

TEST_F(ClientMediaTest, PublishesChecksumsAndTheTablePictureName) {
  FMedia.Load(MediaOptionsFromSettings());
  TMediaIdentity identity = FMedia.Identity();

  // The client checksum is a plain sum of the five resource CRCs, wrapping modulo 2^32 like any
  // uint32_t addition. JQueryMinJs counts toward the sum even though the cases above never look it
  // up.
  uint32_t client = 0;
  for (const char* name : {"ClientHtm", "JQueryMinJs", "PokerMinCss", "PokerMinJs", "Manifest"}) {
    client += ResourceCrc(name);
  }
  EXPECT_EQ(identity.ClientCheckSum, client);
  uint32_t images = 0;
  for (const std::string& name : ChecksumImageNames()) images += ResourceCrc(name);
  // 37 names against 38 pictures in the table: the table picture is the one entry left out of the
  // checksum.
  EXPECT_EQ(ChecksumImageNames().size(), 37u);
  EXPECT_EQ(identity.ImageCheckSum, images) << "the table picture is not in the sum";
  uint32_t audio = 0;
  for (const char* name : {"BeepOgg", "BetOgg", "CardOgg", "CheckOgg", "LoginOgg", "PotOgg",
                           "BeepMp3", "BetMp3", "CardMp3", "CheckMp3", "LoginMp3", "PotMp3"}) {
    audio += ResourceCrc(name);
  }
  EXPECT_EQ(identity.AudioCheckSum, audio);

  // "Table" plus eight uppercase hex digits plus the terminator needs 14 bytes, so 20 leaves room.
  // The table picture is stored under this CRC-derived name and not under its resource name.
  char table[20];
  std::snprintf(table, sizeof table, "Table%08X", ResourceCrc("QLTable"));
  EXPECT_EQ(identity.TableID, table);
  ASSERT_TRUE(FMedia.Images()->Find(table));
  EXPECT_FALSE(FMedia.Images()->Find("QLTable"));

  // Loading also publishes the identity into the run state. With default settings TableFinalID
  // equals TableID, and the built-in avatar picture counts 64 avatars.
  EXPECT_EQ(RunState().ImageCheckSum(), images);
  EXPECT_EQ(RunState().AudioCheckSum(), audio);
  EXPECT_EQ(RunState().TableID(), table);
  EXPECT_EQ(RunState().TableFinalID(), table);
  EXPECT_EQ(RunState().AvatarCount(), 64);
}

TEST_F(ClientMediaTest, FreeDropsTheTablesButNotWhatAReaderHolds) {
  FMedia.Load(MediaOptionsFromSettings());
  // The shared_ptr keeps the old table alive after Free. The same entry is found again by a
  // lower-case name, and the media can be loaded again afterwards.
  std::shared_ptr<const TFileTable> held = FMedia.Images();
  TMemFilePtr seat = held->Find("Seat");
  FMedia.Free();
  EXPECT_FALSE(FMedia.Loaded());
  EXPECT_FALSE(FMedia.Images());
  EXPECT_FALSE(FMedia.Sounds());
  EXPECT_FALSE(FMedia.ClientFiles());
  EXPECT_EQ(held->Find("seat"), seat);
  FMedia.Load(MediaOptionsFromSettings());
  EXPECT_TRUE(FMedia.Loaded());
}

TEST_F(ClientMediaTest, CustomPicturesComeFromTheDataFolder) {
  DataFile("Graphics/deck.png", "custom deck one");
  DataFile("decks/four.png", "custom deck four");
  std::string chips = DataFile("Graphics/chips.png", "custom chips");
  DataFile("Graphics/faces.png", "custom avatars");
  DataFile("Graphics/wait.png", "custom loader");
  Set(vtCardGraphic1, "deck.png");        // a bare name: the Graphics folder
  Set(vtCardGraphic4, "decks/four.png");  // a relative path: the data folder
  Set(vtChipGraphic, chips);              // an absolute path inside the data folder
  Set(vtAvatarGraphic, "faces.png");
  // The avatar count comes from the setting when a custom avatar picture is given.
  Set(vtAvatarCount, "12");
  Set(vtLoaderGraphic, "Graphics/wait.png");  // relative to the data folder itself
  FMedia.Load(MediaOptionsFromSettings());
  EXPECT_EQ(Errors(), "");

  struct TCase {
    const char* Name;
    const char* Content;
    const char* Mime;
  };
  for (const TCase& c : {TCase{"Cards1", "custom deck one", "image/png"},
                         TCase{"cards4", "custom deck four", "image/png"},
                         TCase{"Chips", "custom chips", "image/png"},
                         TCase{"Avatars", "custom avatars", "image/png"},
                         TCase{"Loader", "custom loader", "image/png"}}) {
    TMemFilePtr file = FMedia.Images()->Find(c.Name);
    ASSERT_TRUE(file) << c.Name;
    EXPECT_EQ(file->Bytes(), c.Content) << c.Name;
    EXPECT_EQ(file->Source(), "File");
    EXPECT_EQ(file->Mime(), c.Mime);
    // Custom files carry the CRC of their own contents, not of the resource they replace.
    EXPECT_EQ(file->Crc(), CRC32(c.Content));
  }
  // Slots without a setting keep the embedded picture.
  EXPECT_EQ(FMedia.Images()->Find("Cards2")->Source(), "Resource");
  EXPECT_EQ(FMedia.Images()->Find("MobileIcon")->Source(), "Resource");
  EXPECT_EQ(RunState().AvatarCount(), 12);

  uint32_t images = 0;
  // The sum is recomputed from whatever each named entry now holds. This assumes every checksum
  // name is present in the table.
  for (const std::string& name : ChecksumImageNames()) images += FMedia.Images()->Find(name)->Crc();
  EXPECT_EQ(FMedia.Identity().ImageCheckSum, images) << "custom pictures change the checksum";
}

TEST_F(ClientMediaTest, AvatarCountOfACustomPictureIsAtLeastOne) {
  DataFile("Graphics/faces.png", "avatars");
  Set(vtAvatarGraphic, "faces.png");
  FMedia.Load(MediaOptionsFromSettings());
  // With a custom avatar picture and no count setting the count is 1, not the built-in 64.
  EXPECT_EQ(RunState().AvatarCount(), 1);
}

TEST_F(ClientMediaTest, UnusableCustomPicturesFallBackToTheBuiltInOnes) {
  TTempDir outside;
  WriteFile(outside.File("secret.png"), "not for browsers");
  // A link inside the Graphics folder that points outside the data folder. Resolution follows the
  // link, so it is refused as outside.
  std::filesystem::create_symlink(outside.File("secret.png"), FDataFolder + "Graphics/link.png");
  Set(vtCardGraphic1, "missing.png");
  Set(vtCardGraphic2, outside.File("secret.png"));
  Set(vtCardGraphic3, "../" + outside.Path().filename().string() + "/secret.png");
  Set(vtCardGraphic4, "link.png");
  Set(vtMobileIcon, "Graphics");  // a folder, not a file
  // Each refused slot falls back to the embedded picture, and every failure is reported in the
  // error text rather than stopping at the first. A folder given as a picture is reported as not
  // found.
  FMedia.Load(MediaOptionsFromSettings());
  for (const char* name : {"Cards1", "Cards2", "Cards3", "Cards4", "MobileIcon"}) {
    EXPECT_EQ(FMedia.Images()->Find(name)->Source(), "Resource") << name;
  }
  std::string errors = Errors();
  EXPECT_NE(errors.find("Custom graphic error (CardGraphic1): File not found: missing.png"),
            std::string::npos)
      << errors;
  EXPECT_NE(errors.find("Custom graphic error (CardGraphic2): File is outside the data folder"),
            std::string::npos)
      << errors;
  EXPECT_NE(errors.find("Custom graphic error (CardGraphic4): File is outside the data folder"),
            std::string::npos)
      << errors;
  EXPECT_NE(errors.find("Custom graphic error (MobileIcon): File not found"), std::string::npos);
}

TEST_F(ClientMediaTest, DataFilePathsStayInsideTheDataFolder) {
  DataFile("Graphics/a.png", "a");
  DataFile("b.png", "b");
  DataFile("Graphics/sub/c.png", "c");
  struct TCase {
    std::string Value;
    std::string Expected;  // relative to the data folder; "" = refused
  };
  const TCase cases[] = {
      {"a.png", "Graphics/a.png"},
      {"  a.png  ", "Graphics/a.png"},
      {"b.png", "b.png"},
      {"sub/c.png", "Graphics/sub/c.png"},
      {"Graphics/sub/../a.png", "Graphics/a.png"},
      {FDataFolder + "b.png", "b.png"},
      {"", ""},
      {"../data/b.png", "b.png"},
      {"../../../../../../../etc/passwd", ""},
      {"/etc/passwd", ""},
      {FDataFolder, ""},
  };
  // Expected paths are canonical, so symlinks in the temporary folder's own path are resolved
  // before comparing.
  std::string realFolder = std::filesystem::canonical(FDataFolder).string() + "/";
  for (const TCase& c : cases) {
    std::string path;
    // Going by the cases: the value is trimmed and ".." steps are resolved. A relative value is
    // found under Graphics when it exists there and under the data folder otherwise.
    // "../data/b.png" is accepted because it climbs out and back into the data folder itself.
    // Empty values, anything outside the data folder, and the folder itself are refused with a
    // non-empty error and an empty path.
    TErrorText error = ResolveDataFile(FDataFolder, c.Value, path);
    if (c.Expected.empty()) {
      EXPECT_FALSE(error.empty()) << c.Value;
      EXPECT_EQ(path, "") << c.Value;
    } else {
      EXPECT_EQ(error, "") << c.Value;
      EXPECT_EQ(path, realFolder + c.Expected) << c.Value;
    }
  }
}

}  // namespace
}  // namespace q7::test
