#include "player/PlayerSession.h"

#include "core/Json.h"

namespace q7 {
namespace {
using TRead = std::shared_lock<std::shared_mutex>;
using TWrite = std::unique_lock<std::shared_mutex>;
}  // namespace

TPlayerSession::TPlayerSession(const TWsConnectionPtr& conn, std::string id, std::string reconKey,
                               TTimePoint now)
    : FID(std::move(id)), FConnection(conn), FReconKey(std::move(reconKey)) {
  if (conn) {
    FIP = conn->ClientIP();
    FProxyIP = conn->ProxyIP();
  }
  FCreated = FLastAction = now;
}

#define Q7_GET(Type, Name, Field)     \
  Type TPlayerSession::Name() const { \
    TRead lock(Lock);                 \
    return Field;                     \
  }
#define Q7_SET(Type, Name, Field)         \
  void TPlayerSession::Name(Type value) { \
    TWrite lock(Lock);                    \
    Field = std::move(value);             \
  }

Q7_GET(std::string, IP, FIP)
Q7_GET(std::string, ProxyIP, FProxyIP)
Q7_GET(TWsConnectionPtr, Connection, FConnection)
Q7_SET(TWsConnectionPtr, SetConnection, FConnection)
Q7_GET(TWsConnectionPtr, Reconnection, FReconnection)
Q7_SET(TWsConnectionPtr, SetReconnection, FReconnection)
Q7_GET(std::string, Status, FStatus)
Q7_GET(TTimePoint, Created, FCreated)
Q7_GET(TTimePoint, Disconnected, FDisconnected)
Q7_GET(TTimePoint, LastAction, FLastAction)
Q7_SET(TTimePoint, SetLastAction, FLastAction)
Q7_GET(TTimePoint, LoggedIn, FLoggedIn)
Q7_GET(int32_t, Language, FLanguage)
Q7_SET(int32_t, SetLanguage, FLanguage)
Q7_GET(int64_t, LastPNum, FLastPNum)
Q7_SET(int64_t, SetLastPNum, FLastPNum)
Q7_GET(int64_t, PacketsIn, FPacketsIn)
Q7_SET(int64_t, SetPacketsIn, FPacketsIn)
Q7_GET(int64_t, PacketsOut, FPacketsOut)
Q7_GET(std::string, PC, FPC)
Q7_SET(std::string, SetPC, FPC)
Q7_GET(std::string, Player, FPlayer)
Q7_GET(std::string, PlayerKey, FPlayerKey)
Q7_GET(std::string, ReconKey, FReconKey)
Q7_GET(std::string, RealName, FRealName)
Q7_GET(std::string, Location, FLocation)
Q7_GET(std::string, Seed, FSeed)
Q7_GET(bool, UnregOnLogout, FUnregOnLogout)
Q7_SET(bool, SetUnregOnLogout, FUnregOnLogout)
Q7_GET(uint32_t, LoginPenaltyUntil, FLoginPenaltyUntil)
Q7_SET(uint32_t, SetLoginPenaltyUntil, FLoginPenaltyUntil)

#undef Q7_GET
#undef Q7_SET

std::string TPlayerSession::AddressText() const {
  TRead lock(Lock);
  return AddressTextLocked();
}

std::string TPlayerSession::AddressTextLocked() const {
  return FProxyIP.empty() ? FIP : FIP + " (proxy " + FProxyIP + ")";
}

void TPlayerSession::SetLogin(std::string player, std::string playerKey, std::string seed,
                              std::string realName, std::string location, TTimePoint now) {
  TWrite lock(Lock);
  FPlayer = std::move(player);
  FPlayerKey = std::move(playerKey);
  FSeed = std::move(seed);
  FRealName = std::move(realName);
  FLocation = std::move(location);
  FLoggedIn = now;
  // Made once here, not for every packet the session's thread serves.
  FThreadLabel = "WebSocket Player (" + FPlayer + " - " + FID + " - " + AddressTextLocked() + ")";
}

std::string TPlayerSession::ThreadLabel() const {
  TRead lock(Lock);
  return FThreadLabel;
}

void TPlayerSession::SetClientSettings(std::string_view json) {
  TPacket settings = JSONObjectParse(json);
  TWrite lock(Lock);
  FClientSettings = std::move(settings);
}

std::string TPlayerSession::ClientSetting(std::string_view name) const {
  TRead lock(Lock);
  return FClientSettings.Value(name);
}

void TPlayerSession::ClearLogin() {
  TWrite lock(Lock);
  FPlayer.clear();
  FPlayerKey.clear();
  FSeed.clear();
  FThreadLabel.clear();
  FLoggedIn = {};
}

TWsConnectionPtr TPlayerSession::MarkDisconnected(TTimePoint now) {
  TWrite lock(Lock);
  FStatus = "Discon";
  FDisconnected = now;
  return std::exchange(FConnection, nullptr);
}

TWsConnectionPtr TPlayerSession::Bind(TWsConnectionPtr conn) {
  TWrite lock(Lock);
  FStatus = "Ok";
  FDisconnected = {};
  FReconnection.reset();
  return std::exchange(FConnection, std::move(conn));
}

bool TPlayerSession::IsConnected() const {
  TRead lock(Lock);
  return FConnection != nullptr;
}

bool TPlayerSession::IsLoggedIn() const {
  TRead lock(Lock);
  return !FPlayer.empty();
}

bool TPlayerSession::SendPacket(const TPacket& packet) {
  if (packet.Empty()) return false;
  return SendString(JSONObject(packet));
}

bool TPlayerSession::SendString(std::string text) {
  TWsConnectionPtr conn = Connection();
  if (!conn || !conn->Push(std::move(text))) return false;
  TWrite lock(Lock);
  ++FPacketsOut;
  return true;
}

void TPlayerSession::SendLoginError(std::string_view text) {
  TPacket packet;
  packet.AddQuoted("Command", "Login").AddQuoted("Status", "Error").AddQuoted("Text", text);
  SendPacket(packet);
}

void TPlayerSession::SendMessage(std::string_view title, std::string_view text) {
  TPacket packet;
  packet.AddQuoted("Command", "Message").AddQuoted("Title", title).AddQuoted("Text", text);
  SendPacket(packet);
}

}  // namespace q7
