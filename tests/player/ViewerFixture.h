#pragma once
// Sessions that watch tables, for the table packet tests: the player
// fixture's settings and log, a session list, and viewers whose connections
// keep every text pushed to them as it was sent (the exact JSON). The
// generator's salts are fixed, so masked cards have golden texts too.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "cards/Generator.h"
#include "language/LanguageStrings.h"
#include "player/PlayerFixture.h"
#include "player/PlayerSessions.h"
#include "support/FakeWsConnection.h"

namespace q7::test {

// The shared fake connection, read back as the exact texts sent.
class TRawConnection : public TFakeWsConnection {
 public:
  std::vector<std::string> Take() { return TakeTexts(); }
};

// Salts are "00000000000000" + a counter: 01, 02, ...
class TCountingGenerator : public TGenerator {
 public:
  std::string RandomHex(int count) override {
    std::string text = std::to_string(++FCount);
    return std::string(2 * count - text.size(), '0') + text;
  }

 private:
  int FCount = 0;
};

class TViewerFixture : public TPlayerFixture {
 protected:
  struct TViewer {
    std::string ID;
    std::shared_ptr<TRawConnection> Conn;
    TObjRef<TPlayerSession> Session;
  };

  void SetUp() override {
    TPlayerFixture::SetUp();
    FContext.Languages = &FStrings;
    FContext.Generator = &FGenerator;
    FSessions = std::make_unique<TPlayerSessions>(FContext);
  }
  void TearDown() override {
    FViewers.clear();
    FSessions.reset();
  }

  // A session of `player` ("" anonymous) in `language` with the tables
  // `entries` (Type + name) open.
  TViewer& AddViewer(const std::string& player, int language,
                     std::initializer_list<std::string> entries = {}) {
    auto conn = std::make_shared<TRawConnection>();
    TViewer viewer{FSessions->CreateSession(conn), conn, {}};
    viewer.Session = FSessions->List().GetKeyObject(viewer.ID);
    viewer.Session->SetLanguage(language);
    if (!player.empty())
      viewer.Session->SetLogin(player, "key", "seed-" + player, "", "", FContext.Now());
    for (const auto& entry : entries) Open(*viewer.Session, entry);
    FViewers.push_back(std::make_unique<TViewer>(std::move(viewer)));
    return *FViewers.back();
  }
  // Opens the table of an entry ("RAlpha": type, then name).
  static void Open(TPlayerSession& s, const std::string& entry) {
    s.AddOpen(entry.substr(1), entry.substr(0, 1));
  }
  static void Close(TPlayerSession& s, const std::string& entry) {
    s.RemoveOpen(entry.substr(1), entry.substr(0, 1));
  }
  static bool IsOpen(const TPlayerSession& s, const std::string& entry) {
    return s.IsTableOpen(entry.substr(1), entry.substr(0, 1));
  }
  void SetText(const std::string& key, int language, const std::string& text) {
    FStrings.Find(key)->SetValue(language, text);
  }

  TLanguageStrings FStrings;
  TCountingGenerator FGenerator;
  std::unique_ptr<TPlayerSessions> FSessions;
  std::vector<std::unique_ptr<TViewer>> FViewers;
};

}  // namespace q7::test
