#pragma once
// What the player layer needs from the games that run above it: the client
// requests and the lobby lists read the ring games through this interface
// and hand them work as internal command texts. The player layer sits below
// the tables, so it cannot see TRingGame; the service gives the sessions an
// implementation over the live game list (ring/RingDirectory.h), and tests
// give them a fake. The tournaments come the same way through
// TTourneyDirectory below (tournaments/TourneyDirectory.h); tournament
// tables answer through TGameDirectory too (the service joins the ring and
// tournament table answers, tournaments/TourneyTableDirectory.h).
//
// Every call reads one game under that game's own lock (no list or session
// lock is held by the caller). A game that is gone answers as "not found".
// Any thread.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "accounts/Currency.h"
#include "core/Amount.h"
#include "core/Packet.h"
#include "language/LangVar.h"  // TLangTexts: one text per language

namespace q7 {

class TPlayerSession;

// The state of a game as the requests see it, in the order of its life:
// closed, closing, paused, running, waiting to start.
enum TGameState : uint8_t { gsClosed, gsClosing, gsPaused, gsRunning, gsWaiting };

// One ring game as a request needs it.
struct TRingGameFacts {
  std::string Name;
  TGameState State = gsClosed;
  bool Primary = true;           // plays for the primary currency
  std::string PermPlay;          // trimmed; empty: no play permission
  std::string PermObserve;       // trimmed
  std::string Password;          // the game's password, "" when none
  bool Private = false;          // the password is asked of observers too
  bool AllowDupeIPs = false;     // players from one address may sit together
  bool StraddleOk = false;       // the game offers straddles
  int StartCode = 0;             // 0: the start code is off
  std::string PermPlayerChat;    // needed by seated players to chat
  std::string PermObserverChat;  // needed by observers to chat
};

// One tournament table as a request needs it (the table is named
// tournament name + " - Table " + number).
struct TTourneyTableFacts {
  std::string Tournament;
  int TableNum = 0;
  bool CanResign = false;    // the tournament lets players resign
  bool HasRebuys = false;    // the tournament has rebuy levels
  bool RebuyPeriod = false;  // rebuys are on sale now
  bool AddOnPeriod = false;  // add-ons are on sale now
};

// A player at one ring game.
struct TRingPlayer {
  int Seat = 0;          // 0: not seated
  Amount Chips;          // the seat's chips as the game's balance packet shows them
  bool Waiting = false;  // on the waiting list
  int WaitLang = 0;      // the language the player registered with
};

class TGameDirectory {
 public:
  virtual ~TGameDirectory() = default;

  // The ring game names in list (key) order, closed ones included.
  virtual std::vector<std::string> RingGameNames() const = 0;
  virtual std::optional<TRingGameFacts> RingGame(std::string_view name) const = 0;
  virtual TRingPlayer RingPlayer(std::string_view name, std::string_view player) const = 0;
  // The player's chips at the open ring games, by currency, read together
  // with `readAccount` (which reads his account) so that chips on their way
  // between the account and a table count once. The live tables hold their
  // chip moves back while it runs; this plain sum suits games that never move
  // chips (test fakes).
  virtual std::array<Amount, kCurrencyCount> RingChipsInPlay(
      std::string_view player, const std::function<void()>& readAccount) const {
    readAccount();
    std::array<Amount, kCurrencyCount> inPlay{};
    for (const std::string& name : RingGameNames()) {
      const auto game = RingGame(name);
      if (!game || game->State == gsClosed) continue;
      Amount& sum = inPlay[game->Primary ? 0 : 1];
      sum = sum.CheckedAdd(RingPlayer(name, player).Chips).value_or(sum);
    }
    return inPlay;
  }
  // True when another player from `ip` is seated at the game.
  virtual bool RingIsDupeIP(std::string_view name, std::string_view ip) const = 0;
  // Puts an internal command ("Command=SeatRequest|Player=...") on the
  // game's queue; false when the game is gone.
  virtual bool QueueRing(std::string_view name, const TPacket& command) = 0;
  // The game's lobby line in `lang` (ID, Game, GameIndex, ... as JSON
  // literals); empty when the game is gone or closed.
  virtual TPacket RingLobbyLine(std::string_view name, int lang) const = 0;
  // The player list, the waiting list and the information packet (with
  // Table and Type) of the game, ready to send; empty when gone.
  virtual TPacket RingPlayerPacket(std::string_view name) const = 0;
  virtual TPacket RingWaitPacket(std::string_view name) const = 0;
  virtual TPacket RingInfoPacket(std::string_view name, int lang) const = 0;
  // Opens the table in the session's browser with the game's values
  // ("OpenTable", "Table", info, banners...). False when the game is gone.
  virtual bool OpenRingTable(TPlayerSession& session, std::string_view name) = 0;
  // A start code was entered for a waiting game: it is set running and its
  // banners go out again.
  virtual void StartRingGame(std::string_view name) = 0;
  // --- Tournament tables ("T").
  // The table as a request needs it; none when there is no such table.
  virtual std::optional<TTourneyTableFacts> TourneyTable(std::string_view table) const {
    (void)table;
    return std::nullopt;
  }
  // Puts an internal command ("Command=ButtonClick|Player=...") on the
  // tournament table's queue; false when the table is gone.
  virtual bool QueueTourneyTable(std::string_view table, const TPacket& command) {
    (void)table, (void)command;
    return false;
  }
  // Opens the tournament table in the session's browser ("OpenTable",
  // "Table", banners, level timer...). False when the table is gone.
  virtual bool OpenTourneyTable(TPlayerSession& session, std::string_view table) {
    (void)session, (void)table;
    return false;
  }
  // The player's seat at the tournament table, 0 when he sits elsewhere.
  virtual int TourneyTableSeat(std::string_view table, std::string_view player) const {
    (void)table, (void)player;
    return 0;
  }

  // Table chat: the "Chat" packet (Chips "No") to everybody who has the
  // table open, the name and text in each recipient's language.
  virtual void SendTableChat(std::string_view table, std::string_view type,
                             std::string_view color, std::string_view title,
                             const TLangTexts& player, const TLangTexts& text) = 0;
};

// One tournament as a request needs it.
struct TTourneyFacts {
  std::string Name;              // as the tournament spells it
  bool Online = false;           // neither closed nor closing
  bool Registering = false;      // taking registrations for the next start
  bool PreRegistration = false;  // only pre-registration is open
  int Waiting = 0;               // players registered
  bool SitNGo = false;           // shown on the sit & go tab
  bool Primary = true;           // plays for the primary currency
  Amount BuyIn;                  // without the entry fee
  Amount EntryFee;
  std::string Ticket;  // "" when none
  bool TicketRequired = false;
  bool TicketFunded = false;
  std::string Password;  // "" when none
  bool Private = false;  // the password is asked of observers too
  std::string PermRegister;  // trimmed; empty: none
  std::string PermUnregister;
  std::string PermObserve;
  int StartCode = 0;         // 0: the start code is off
  bool UnregLogout = false;  // players who log out before the start leave its list
  int Tables = 0;            // tables created
  std::string PlayerCounts;  // "[9,8]": players at each table, table 1 first
};

// A player at one tournament.
struct TTourneyPlace {
  int WaitPosition = 0;  // 1 for the first registered; 0 not registered
  int Table = 0;         // the table he plays at; 0 not playing
  int WaitLang = 0;      // the language he registered with
};

// What the player layer needs from the tournaments: their lobby lines,
// information, player and waiting lists, and their command queues. Same
// rules as TGameDirectory: one tournament read under its own lock, a name
// matched without regard to case, a tournament that is gone is "not found".
// Any thread.
class TTourneyDirectory {
 public:
  virtual ~TTourneyDirectory() = default;

  // Tournament names in list order, offline ones included.
  virtual std::vector<std::string> TourneyNames() const = 0;
  virtual std::optional<TTourneyFacts> Tourney(std::string_view name) const = 0;
  virtual TTourneyPlace TourneyPlayer(std::string_view name, std::string_view player) const = 0;
  // Puts an internal command ("Command=Register|Player=...") on the
  // tournament's queue; false when it is gone.
  virtual bool QueueTourney(std::string_view name, const TPacket& command) = 0;
  // The lobby line in `lang` (ID, SnG, Game, ... as JSON literals); empty
  // when the tournament is gone or offline.
  virtual TPacket TourneyLobbyLine(std::string_view name, int lang) const = 0;
  // "PlayerInfo", "Waiting" and "TableInfo" (in `lang`, Table empty), ready
  // to send; empty when gone.
  virtual TPacket TourneyPlayerPacket(std::string_view name) const = 0;
  virtual TPacket TourneyWaitPacket(std::string_view name) const = 0;
  virtual TPacket TourneyInfoPacket(std::string_view name, int lang) const = 0;
  // A start code was entered: the next start check starts the tournament.
  virtual void StartTourney(std::string_view name) = 0;
};

}  // namespace q7
