#pragma once
// Ring game operations shared by the admin console and the HTTP API: add,
// edit (and rename), delete, take on and off line, pause, resume, force a
// start, eject a player. Settings are checked by TRingSettings::Validate
// with the strict flag before anything changes; the stored game
// (RingGames.db), the list of settings and the live table change together.
//
// `source` names who acts ("*API*", the administrator's name): it goes into
// the "Table" events and the table's own open and close lines.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/ErrorText.h"
#include "core/Result.h"
#include "operations/OpsContext.h"

namespace q7 {

class TRingSettings;
class TRingGame;

// The live table of that name (case ignored), nullptr when none.
TRingGame* FindRingGame(const TOpsContext& ops, std::string_view name);

// Creates a closed game from `settings` (GameID is the name). Refusals:
// the validation message, "Ring game already exists".
TResult AddRingGame(const TOpsContext& ops, TRingSettings& settings, std::string_view source);

// Edits the offline game `name`: `change` gets its settings and sets what it
// changes; the name becomes `newName` when given, else `name` as written (a
// different spelling renames it). Refusals: "Ring game not found", "Ring
// game is online", "Ring game already exists" (a `newName` taken, this
// game included), the error `change` returns, the validation message.
TResult EditRingGame(const TOpsContext& ops, std::string_view name,
                     std::optional<std::string> newName,
                     const std::function<TErrorText(TRingSettings&)>& change,
                     std::string_view source);

// Deletes an offline game: "Ring game not found", "Ring game is online",
// "Could not delete ring game".
TResult DeleteRingGame(const TOpsContext& ops, std::string_view name, std::string_view source);

// "Ring game not found", "Secondary currency setting not enabled", "Ring
// game is closing", "Ring game is paused", "Ring game is already running",
// "Game server is not running" (its stop has begun).
TResult RingGameOnline(const TOpsContext& ops, std::string_view name, std::string_view source);
// "Ring game not found", "Ring game is already offline", "Ring game is
// already closing.", "Ring game is already closing after current hand".
TResult RingGameOffline(const TOpsContext& ops, std::string_view name, bool now,
                        std::string_view source);
// "Ring game not found", "Ring game is not running", "Ring game is closing",
// "Ring game is already paused". A waiting table pauses before its next
// hand whatever `now` says.
TResult RingGamePause(const TOpsContext& ops, std::string_view name, bool now);
// "Ring game not found", "Ring game is not paused".
TResult RingGameResume(const TOpsContext& ops, std::string_view name);
// A waiting table deals at once: "Ring game not found", "Ring game is not
// in wait mode".
TResult RingGameStart(const TOpsContext& ops, std::string_view name);
// Takes the player off the waiting list, else out of his seat (queued on
// the table): "Missing Player parameter", "Ring game not found", "Player
// not found".
TResult RingGameEject(const TOpsContext& ops, std::string_view name, std::string_view player);

}  // namespace q7
