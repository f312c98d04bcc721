/*
 * Tests TLanguageAdmin over a real TLanguageStrings opened on a temporary folder with its
 * Language.db. Init lists entries, and Edit, Copy, Delete, Export and Import change column texts
 * after checking column range, rights, and whether a column is active while the server runs. The
 * admin reads settings from FSettings and the running state from FRunning, exports to
 * ExportFolder, and reports changes through a callback that FUpdates records. Tests check memory
 * through FStrings and the database through Stored.
 */
#include "language/LanguageAdmin.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "core/Json.h"
#include "language/LanguageXml.h"
#include "storage/SQLite.h"
#include "support/TempDir.h"

namespace q7 {
namespace {

using test::ReadFile;
using test::TTempDir;
using test::WriteFile;

// Rights from a set of grants. "*" grants everything, a bare key grants read and write, and key
// plus ":r" grants read only.
class TRights : public TLanguageAccess {
 public:
  // "lang2" grants read and write; "lang2:r" read only; "*" everything.
  explicit TRights(std::set<std::string> granted) : FGranted(std::move(granted)) {}
  bool CanRead(std::string_view key) const override {
    // Any write right implies the read right.
    return CanWrite(key) || FGranted.count(std::string(key) + ":r");
  }
  bool CanWrite(std::string_view key) const override {
    return FGranted.count("*") || FGranted.count(std::string(key));
  }

 private:
  std::set<std::string> FGranted;
};

// One call of the update callback, with its JSON arrays decoded.
struct TUpdate {
  std::vector<std::string> Keys;
  std::vector<std::string> Values;
  int Language;
};

class LanguageAdminTest : public ::testing::Test {
 protected:
  // The export folder is created before the admin is built, and the strings must open with
  // rkSuccess. The wiring is given in order: settings lookup, running flag, export folder, update
  // callback.
  LanguageAdminTest() {
    std::filesystem::create_directories(ExportFolder());
    EXPECT_EQ(FStrings.Open(FDir.Path().string()).Kind(), rkSuccess);
    FAdmin = std::make_unique<TLanguageAdmin>(
        FStrings,
        TLanguageAdminWiring{
            [this](std::string_view key) {
              auto found = FSettings.find(std::string(key));
              // Unset settings read "No", so every language column is inactive unless a test sets
              // its "LanguageN" to "Yes".
              return found == FSettings.end() ? std::string("No") : found->second;
            },
            [this] { return FRunning; }, ExportFolder(),
            [this](const std::string& keys, const std::string& values, int language) {
              // Every broadcast is kept, so tests can count them and see their keys, values and
              // column.
              FUpdates.push_back({JSONArrayParse(keys), JSONArrayParse(values), language});
            }});
  }

  std::string ExportFolder() const { return FDir.File("Export"); }
  // Reads column LangN straight from Language.db with a second connection. "open error" and "no
  // row" show up in a failed comparison. An empty string means the row exists with no text in that
  // column.
  std::string Stored(const std::string& key, int column) {
    TSQLiteDB db;
    if (db.Open(FDir.File("Language.db"), false) != kSQLiteOk) return "open error";
    TSQLiteStatement statement;
    db.Prepare("SELECT Lang" + std::to_string(column) + " FROM Language WHERE Property = ?",
               statement);
    statement.BindText(1, key);
    return statement.Step() == kSQLiteRow ? statement.ColumnText(0) : "no row";
  }
  // Every text of one column, exactly as stored in memory.
  std::vector<std::string> ColumnTexts(int column) {
    std::vector<std::string> texts;
    for (size_t i = 0; i < FStrings.Count(); ++i)
      texts.push_back(FStrings.At(i).Value(column, true));
    return texts;
  }

  TTempDir FDir;
  TLanguageStrings FStrings;
  std::map<std::string, std::string> FSettings;
  bool FRunning = false;
  std::vector<TUpdate> FUpdates;
  std::unique_ptr<TLanguageAdmin> FAdmin;
  // Holds "*", which passes every rights check.
  const TRights FAll{{"*"}};
};

TEST_F(LanguageAdminTest, InitListsEveryEntryAndHidesUnreadableColumns) {
  FSettings["Language2"] = "Yes";
  FStrings.Find("GameYes")->SetValue(3, "Da");
  FStrings.Find("GameYes")->SetValue(2, "Si");
  // Only column 2 is readable here, but the default column needs no right.
  const TPacket packet = FAdmin->Init(TRights{{"lang2:r"}});
  EXPECT_EQ(packet.LineAt(0), "Command=\"LanguageInit\"");
  EXPECT_EQ(packet.Value("Count"), "1090");
  // One flag per column 0 to 5. Only Language2 is set to "Yes".
  EXPECT_EQ(packet.Value("Enable"), R"(["No","No","Yes","No","No","No"])");
  const auto keys = JSONArrayParse(packet.Value("Key"));
  const auto descs = JSONArrayParse(packet.Value("Desc"));
  const auto helps = JSONArrayParse(packet.Value("Help"));
  ASSERT_EQ(keys.size(), 1090u);
  // The first entry is a caption: empty key, description and help only.
  EXPECT_EQ(keys[0], "");
  EXPECT_EQ(descs[0], "Language Dialog");
  EXPECT_EQ(helps[0], "Language names as they will appear in the player client.");
  size_t yes = 0;
  while (keys[yes] != "GameYes") ++yes;
  EXPECT_EQ(JSONArrayParse(packet.Value("Value0"))[yes], "Yes");
  EXPECT_EQ(JSONArrayParse(packet.Value("Value2"))[yes], "Si");
  // An unreadable column shows "?" for the entry instead of its text.
  EXPECT_EQ(JSONArrayParse(packet.Value("Value3"))[yes], "?");
  EXPECT_EQ(JSONArrayParse(packet.Value("Value3"))[0], "");  // captions are not hidden
  // Columns that are hidden or unset still list one value per entry.
  EXPECT_EQ(JSONArrayParse(packet.Value("Value5")).size(), 1090u);
}

// Editing is allowed while running (FRunning), but it needs the write right on the column.
TEST_F(LanguageAdminTest, EditNeedsWriteAccessAndIsAllowedOnline) {
  FRunning = true;
  FSettings["Language1"] = "Yes";
  EXPECT_EQ(FAdmin->Edit(TRights{{"lang1:r"}}, "DealerPot", "Topf", 1),
            "You do not have write access to Language 1 column");
  EXPECT_EQ(FStrings.Text("DealerPot", 1), "Pot");
  // An unknown key returns no error yet changes and broadcasts nothing.
  EXPECT_EQ(FAdmin->Edit(TRights{{"lang1"}}, "NoSuchKey", "x", 1), "");
  EXPECT_TRUE(FUpdates.empty());

  // The key is matched regardless of case. The broadcast below uses the stored spelling
  // "DealerPot".
  EXPECT_EQ(FAdmin->Edit(TRights{{"lang1"}}, "dealerpot", "Topf", 1), "");
  EXPECT_EQ(FStrings.Text("DealerPot", 1), "Topf");
  EXPECT_EQ(Stored("DealerPot", 1), "Topf");
  ASSERT_EQ(FUpdates.size(), 1u);
  EXPECT_EQ(FUpdates[0].Keys, std::vector<std::string>{"DealerPot"});
  EXPECT_EQ(FUpdates[0].Values, std::vector<std::string>{"Topf"});
  EXPECT_EQ(FUpdates[0].Language, 1);
}

// Write rights on some language columns do not cover column 0; only "*" does.
TEST_F(LanguageAdminTest, OnlyTheHolderOfEveryRightEditsTheDefaultColumnInMemory) {
  EXPECT_EQ(FAdmin->Edit(TRights{{"lang1", "lang2"}}, "DealerPot", "Pott", 0),
            "You do not have write access to Language 0 column");
  EXPECT_EQ(FAdmin->Edit(FAll, "DealerPot", "Pott", 0), "");
  // Column 4 has no custom text, so it now yields the new default.
  EXPECT_EQ(FStrings.Text("DealerPot", 4), "Pott");
  EXPECT_EQ(Stored("DealerPot", 1), "");
}

// Every case passes the checks before its own, so the message shows which check runs next. The
// order is: column range, source differs from destination, read right on the source, write right
// on the destination, destination inactive while running.
TEST_F(LanguageAdminTest, CopyChecksInOrder) {
  FRunning = true;
  FSettings["Language2"] = "Yes";
  struct TCase {
    std::set<std::string> Rights;
    int Source, Destination;
    const char* Message;
  };
  const TCase cases[] = {
      {{"*"}, 6, 1, "Only items in the Default or Language columns can be copied"},
      {{"*"}, -1, 1, "Only items in the Default or Language columns can be copied"},
      {{"*"}, 1, 7, "Only items in the Default or Language columns can be copied"},
      {{"*"}, 3, 3, "Destination column must be different than source column"},
      {{"lang1"}, 3, 1, "You do not have access rights to Language 3 column"},
      {{"lang3:r"}, 3, 1, "You do not have write access to Language 1 column"},
      {{"*"},
       1,
       2,
       "You must take the server offline before copying over active language settings"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(FAdmin->Copy(TRights{c.Rights}, c.Source, c.Destination, {"*"}), c.Message)
        << c.Source << " -> " << c.Destination;
  EXPECT_TRUE(FUpdates.empty());
  // Reading the default column needs no right; an inactive column may be
  // overwritten online.
  EXPECT_EQ(FAdmin->Copy(TRights{{"lang1"}}, 0, 1, {"DealerPot", "Unknown", "GameYes"}), "");
  // The raw column 1 text is now the default's text, not a blank that falls back to it.
  EXPECT_EQ(FStrings.Find("GameYes")->Value(1, true), "Yes");
  ASSERT_EQ(FUpdates.size(), 1u);
  EXPECT_EQ(FUpdates[0].Keys, (std::vector<std::string>{"DealerPot", "GameYes"}));
}

TEST_F(LanguageAdminTest, CopyAllFromTheDefaultsIntoADisabledColumn) {
  FRunning = true;
  // Language2 is unset, so the disabled column 2 accepts a full copy while running.
  EXPECT_EQ(FAdmin->Copy(FAll, 0, 2, {"*"}), "");
  EXPECT_EQ(ColumnTexts(2), ColumnTexts(0));
  // Leading spaces are kept in the stored copy.
  EXPECT_EQ(Stored("GameRakePlayers", 2), "  %1% players:");
  EXPECT_EQ(Stored("AccountNoVal", 2), FStrings.Text("AccountNoVal", 0));
  ASSERT_EQ(FUpdates.size(), 1u);
  // A full copy is sent as one broadcast naming 1037 keys, fewer than the 1090 listed entries.
  EXPECT_EQ(FUpdates[0].Keys.size(), 1037u);
  EXPECT_EQ(FUpdates[0].Language, 2);
}

TEST_F(LanguageAdminTest, DeleteIsRefusedOverAnActiveColumnOnline) {
  FSettings["Language3"] = "Yes";
  ASSERT_EQ(FAdmin->Edit(FAll, "DealerPot", "Bote", 3), "");
  // Only the deletes below should be counted.
  FUpdates.clear();
  FRunning = true;
  // Deletion covers columns 1 to 5 only; both 0 and 6 are refused.
  EXPECT_EQ(FAdmin->Delete(FAll, 0, {"*"}), "Only items in the Language columns can be deleted");
  EXPECT_EQ(FAdmin->Delete(FAll, 6, {"*"}), "Only items in the Language columns can be deleted");
  EXPECT_EQ(FAdmin->Delete(TRights{{"lang3:r"}}, 3, {"*"}),
            "You do not have write access to Language 3 column");
  // Language3 is active and the server runs, so the delete is refused and the text stays.
  EXPECT_EQ(FAdmin->Delete(FAll, 3, {"DealerPot"}),
            "You must take the server offline before deleting active language settings");
  EXPECT_EQ(FStrings.Text("DealerPot", 3), "Bote");

  FRunning = false;
  // The count includes the unknown key: both given names are counted.
  EXPECT_EQ(FAdmin->Delete(FAll, 3, {"DealerPot", "NoSuchKey"}), "Items deleted: 2");
  EXPECT_EQ(FStrings.Text("DealerPot", 3), "Pot");  // back to the default
  EXPECT_EQ(Stored("DealerPot", 3), "");
  ASSERT_EQ(FUpdates.size(), 1u);
  // The broadcast clears the one known key to an empty text.
  EXPECT_EQ(FUpdates[0].Values, std::vector<std::string>{""});
  // "*" counts every listed entry, 1090.
  EXPECT_EQ(FAdmin->Delete(FAll, 3, {"*"}), "Items deleted: 1090");
}

// Export first needs the write right on "langExportButton", then the read right on the column. A
// bare file name is placed in ExportFolder. Texts are XML-escaped, and lines end in CR LF.
TEST_F(LanguageAdminTest, ExportWritesTheColumnAsXml) {
  FStrings.Find("DealerPot")->SetValue(1, "Topf & <Pott>");
  EXPECT_EQ(FAdmin->Export(TRights{{"lang1"}}, "lang1.xml", false, 1),
            "You do not have write access to Export function");
  EXPECT_EQ(FAdmin->Export(TRights{{"langExportButton"}}, "lang1.xml", false, 1),
            "You do not have access rights to Language 1 column");
  const std::string path = ExportFolder() + "/lang1.xml";
  EXPECT_EQ(FAdmin->Export(TRights{{"langExportButton", "lang1:r"}}, "lang1.xml", false, 1),
            "Language 1 settings saved to " + path);
  const std::string text = ReadFile(path);
  EXPECT_TRUE(
      text.starts_with("\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<Quillon_Language_Settings>\r\n"
                       "  <Version>7.30</Version>\r\n  <LanguageTitle></LanguageTitle>\r\n"));
  EXPECT_NE(text.find("\r\n  <DealerPot>Topf &amp; &lt;Pott&gt;</DealerPot>\r\n"),
            std::string::npos);
  EXPECT_TRUE(
      text.ends_with("  <ValCodeSent2></ValCodeSent2>\r\n</Quillon_Language_Settings>\r\n"));

  // The file now exists.
  EXPECT_EQ(FAdmin->Export(FAll, "lang1.xml", false, 0),
            "You did not give permission to overwrite existing file");
  // Column 0 is named "Default settings" in the message.
  EXPECT_EQ(FAdmin->Export(FAll, "lang1.xml", true, 0), "Default settings saved to " + path);
  EXPECT_NE(ReadFile(path).find("  <DealerPot>Pot</DealerPot>\r\n"), std::string::npos);
  const std::string database = FDir.File("Language.db");
  const std::string before = ReadFile(database);
  // An existing .db file is refused even with overwrite allowed, and its bytes stay unchanged.
  EXPECT_EQ(FAdmin->Export(FAll, database, true, 1), "Cannot overwrite database (.db) files");
  EXPECT_EQ(FAdmin->Export(FAll, FDir.File("UPPER.DB"), true, 1),
            "Language 1 settings saved to " + FDir.File("UPPER.DB"))
      << "a .db name that does not exist yet is an ordinary new file";
  EXPECT_EQ(ReadFile(database), before);
  // A full path is used as given, and a missing folder gives a save error naming the path.
  EXPECT_EQ(FAdmin->Export(FAll, FDir.File("no/such/folder/x.xml"), false, 2),
            "Error saving Language 2 settings to file: " + FDir.File("no/such/folder/x.xml"));
}

// Round trip: every keyed entry's column 4 gets one of these texts in turn. They cover several
// scripts, characters outside the Basic Multilingual Plane, outer spaces, CR LF, XML specials and
// the %blank% marker. Exporting and importing into column 5 must reproduce each raw text.
TEST_F(LanguageAdminTest, AnExportedColumnImportsIntoAnotherColumnExactly) {
  const char* const texts[] = {"Ο παίκτης %1% κερδίζει %2%",
                               "Игрок %1% выигрывает",
                               "玩家 %1% 赢得 %2%",
                               "🂡 Royal 🃏 flush 🎉",
                               "  leading and trailing  ",
                               "line\r\nbreak & <br> \"q\" 'a'",
                               "%blank%"};
  int i = 0;
  for (size_t index = 0; index < FStrings.Count(); ++index) {
    TLangVar& entry = FStrings.At(index);
    // Captions are skipped, and i cycles through the seven texts.
    if (!entry.IsCaption()) entry.SetValue(4, texts[i++ % std::size(texts)]);
  }
  ASSERT_EQ(FAdmin->Export(FAll, "four.xml", false, 4),
            "Language 4 settings saved to " + ExportFolder() + "/four.xml");
  EXPECT_EQ(FAdmin->Import(FAll, "four.xml", 5), "Language 5 settings imported");
  EXPECT_EQ(ColumnTexts(5), ColumnTexts(4));
  // The imported column also reaches the database with the raw text.
  EXPECT_EQ(Stored("DealerWins", 5), FStrings.Find("DealerWins")->Value(4, true));
  ASSERT_EQ(FUpdates.size(), 1u);
  EXPECT_EQ(FUpdates[0].Keys.size(), 1037u);
  EXPECT_EQ(FUpdates[0].Language, 5);

  // After a restart the imported column comes back from Language.db.
  TLanguageStrings reopened;
  FStrings.DB().Close();
  ASSERT_EQ(reopened.Open(FDir.Path().string()).Kind(), rkSuccess);
  // The reopened strings must hold in column 5 exactly what column 4 held before.
  for (size_t index = 0; index < reopened.Count(); ++index)
    ASSERT_EQ(reopened.At(index).Value(5, true), FStrings.At(index).Value(4, true)) << index;
}

// Import checks the write right on "langImportButton" first, then the write right on the
// destination column, then refuses an active column while running.
TEST_F(LanguageAdminTest, ImportChecksRightsAndActiveColumns) {
  WriteFile(ExportFolder() + "/in.xml",
            "<Quillon_Language_Settings><Version>7.30</Version>"
            "<DealerPot>Topf</DealerPot></Quillon_Language_Settings>");
  FRunning = true;
  FSettings["Language2"] = "Yes";
  EXPECT_EQ(FAdmin->Import(TRights{{"lang2"}}, "in.xml", 2),
            "You do not have write access to Import function");
  // Column 0 returns an empty message, and no update is broadcast.
  EXPECT_EQ(FAdmin->Import(FAll, "in.xml", 0), "");
  EXPECT_EQ(FAdmin->Import(TRights{{"langImportButton", "lang1"}}, "in.xml", 2),
            "You do not have write access to Language 2 column");
  EXPECT_EQ(FAdmin->Import(FAll, "in.xml", 2),
            "Cannot import into active language column while server is online");
  EXPECT_TRUE(FUpdates.empty());
  // An inactive column may be imported online; texts absent from the file stay.
  FStrings.Find("GameYes")->SetValue(1, "Ja");
  EXPECT_EQ(FAdmin->Import(FAll, "in.xml", 1), "Language 1 settings imported");
  EXPECT_EQ(FStrings.Text("DealerPot", 1), "Topf");
  EXPECT_EQ(FStrings.Text("GameYes", 1), "Ja");
  ASSERT_EQ(FUpdates.size(), 1u);
  EXPECT_EQ(FUpdates[0].Keys, std::vector<std::string>{"DealerPot"});
}

// Tag names match regardless of case. Unknown tags and elements nested below the root's children
// are ignored, and a version other than 7.30 still imports with a warning after a CR.
TEST_F(LanguageAdminTest, AFileOfAnotherVersionImportsWithAWarning) {
  WriteFile(ExportFolder() + "/old.xml",
            "<?xml version=\"1.0\"?>\n<quillon_language_settings>\n<VERSION>7.10</VERSION>\n"
            "<dealerpot>Pozo</dealerpot>\n<Unknown>x</Unknown>\n"
            "<Nested><DealerPotHi>no</DealerPotHi></Nested>\n</quillon_language_settings>\n");
  EXPECT_EQ(FAdmin->Import(FAll, "old.xml", 3),
            "Language 3 settings imported\rWarning: version 7.10 file was imported");
  EXPECT_EQ(FStrings.Text("DealerPot", 3), "Pozo");
  // "Hi Pot" is the default, so the nested element was not read.
  EXPECT_EQ(FStrings.Text("DealerPotHi", 3), "Hi Pot");  // not a child of the root
}

// Every bad file must leave DealerPot unchanged, both in memory and in Language.db.
TEST_F(LanguageAdminTest, BadFilesChangeNothing) {
  FStrings.Find("DealerPot")->SetValue(2, "Topf");
  ASSERT_EQ(FAdmin->Export(FAll, "good.xml", false, 2),
            "Language 2 settings saved to " + ExportFolder() + "/good.xml");
  const std::string good = ReadFile(ExportFolder() + "/good.xml");
  FStrings.Find("DealerPot")->SetValue(2, "");
  // Writes the blank to the database too, so Stored reads "" before each case.
  FStrings.DB().SaveSettings(*FStrings.Find("DealerPot"));

  const std::string folder = ExportFolder() + "/";
  // Padding of kLanguageXmlMaxBytes spaces goes in before the last 40 bytes. The root is still
  // closed, but the size limit is exceeded.
  std::string huge = good.substr(0, good.size() - 40);
  huge += std::string(kLanguageXmlMaxBytes, ' ');
  huge += good.substr(good.size() - 40);
  struct TCase {
    const char* Name;
    std::string Content;
    std::string Message;
  };
  const TCase cases[] = {
      {"truncated", good.substr(0, good.size() / 2),
       "Error loading: " + folder +
           "truncated (the file ends before </Quillon_Language_Settings>)"},
      {"cut in the closing tag", good.substr(0, good.size() - 5),
       "Error loading: " + folder +
           "cut in the closing tag (the file ends before </Quillon_Language_Settings>)"},
      {"not xml", "Name,Value\nDealerPot,Topf\n",
       "Selected file is not a valid Quillon language settings file"},
      {"empty", "", "Selected file is not a valid Quillon language settings file"},
      {"no version",
       "<Quillon_Language_Settings><DealerPot>Topf</DealerPot></Quillon_Language_Settings>",
       "Selected file is not a valid Quillon language settings file"},
      {"wrong root", "<Other><Version>7.30</Version><DealerPot>Topf</DealerPot></Other>",
       "Selected file is not a valid Quillon language settings file"},
      {"not utf-8", good.substr(0, 200) + "\xC3\x28\xFF" + good.substr(200),
       "Error loading: " + folder + "not utf-8 (the file is not UTF-8 text)"},
      {"far too large", huge,
       "Error loading: " + folder + "far too large (the file is larger than 16 MB)"},
  };
  for (const TCase& c : cases) {
    WriteFile(folder + c.Name, c.Content);
    EXPECT_EQ(FAdmin->Import(FAll, c.Name, 2), c.Message) << c.Name;
    EXPECT_EQ(FStrings.Text("DealerPot", 2), "Pot") << c.Name;
    EXPECT_EQ(Stored("DealerPot", 2), "") << c.Name;
  }
  // A missing file and a folder both give the bare load error with the path.
  EXPECT_EQ(FAdmin->Import(FAll, "missing.xml", 2), "Error loading: " + folder + "missing.xml");
  EXPECT_EQ(FAdmin->Import(FAll, folder, 2), "Error loading: " + folder);  // a folder
  EXPECT_TRUE(FUpdates.empty());
  // The good file still works.
  EXPECT_EQ(FAdmin->Import(FAll, "good.xml", 2), "Language 2 settings imported");
  EXPECT_EQ(FStrings.Text("DealerPot", 2), "Topf");
}

}  // namespace
}  // namespace q7
