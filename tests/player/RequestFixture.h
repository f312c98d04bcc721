#pragma once
// Client requests against fake ring games: the session fixture with a game
// directory and helpers that log players in and send one request.
#include <map>
#include <string>
#include <vector>

#include "FakeGames.h"
#include "SessionFixture.h"

namespace q7::test {

using TFields = std::vector<std::pair<std::string, std::string>>;

class RequestFixture : public SessionFixture {
 protected:
  using TConn = std::shared_ptr<TFakeConnection>;

  void SetUp() override {
    SessionFixture::SetUp();
    FSessions->SetGames(&FGames);
  }

  // A logged-in session of `player` (password "pw") from `ip`; its
  // packets so far dropped.
  std::string LogIn(const std::string& player, const TConn& conn) {
    if (!FAccounts->GetAccount(player)) AddAccount(player, "pw");
    std::string id = Open(conn);
    const std::string salt = Salt(id, conn, player);
    EXPECT_EQ(Login(id, conn, player, "pw", salt, "A0A0A0A" + std::to_string(++FSalt % 10))
                  .Value("Status"),
              "Ok");
    conn->Take();
    return id;
  }
  // One request; the packets it brought.
  std::vector<TPacket> Request(const std::string& id, const TConn& conn,
                               const std::string& response, const TFields& fields = {}) {
    TPacket p;
    p.Add("Response", response);
    for (const auto& [name, value] : fields) p.Add(name, value);
    Send(id, conn, p);
    return conn->Take();
  }
  // The text of the only "Message" among `out` ("" when none).
  static std::string MessageText(const std::vector<TPacket>& out) {
    for (const auto& packet : out)
      if (packet.Value("Command") == "Message") return packet.Value("Text");
    return {};
  }

  TFakeGames FGames;
  int FSalt = 0;
};

}  // namespace q7::test
