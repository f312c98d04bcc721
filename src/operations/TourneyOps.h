#pragma once
// Tournament operations shared by the admin console and the HTTP API: add,
// edit (and rename), delete, take on and off line, start, register and
// unregister players, remove the no-shows, pause and resume. Settings are checked by
// TTrnySettings::Validate with the strict flag before anything changes; the
// stored tournament (Tournaments.db), the list of settings and the live
// tournament change together. Registration goes through the tournament's
// command queue: only its thread changes the waiting list.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/ErrorText.h"
#include "core/Result.h"
#include "operations/OpsContext.h"
#include "tournaments/StartReason.h"

namespace q7 {

class TTrnySettings;
class TTournament;

TTournament* FindTournament(const TOpsContext& ops, std::string_view name);

// Refusals: the validation message, "Tournament already exists".
TResult AddTournament(const TOpsContext& ops, TTrnySettings& settings, std::string_view source);
// Refusals: "Tournament not found", "Tournament is online", "Tournament
// already exists", the error `change` returns, the validation message.
TResult EditTournament(const TOpsContext& ops, std::string_view name,
                       std::optional<std::string> newName,
                       const std::function<TErrorText(TTrnySettings&)>& change,
                       std::string_view source);
// "Tournament game not found", "Tournament is online", "Could not delete
// tournament".
TResult DeleteTournament(const TOpsContext& ops, std::string_view name, std::string_view source);
// "Tournament not found", "Secondary currency setting not enabled",
// "Tournament is paused", "Tournament is already running", "Game server is
// not running" (its stop has begun); a tournament
// between hands or resetting answers success and nothing happens.
TResult TournamentOnline(const TOpsContext& ops, std::string_view name, std::string_view source);
// "Tournament not found", "Tournament is already offline". With `now`, or
// while closing, registering or resetting, it goes offline (waiting players
// refunded); otherwise the run in progress is marked the last (a second
// request clears the mark).
TResult TournamentOffline(const TOpsContext& ops, std::string_view name, bool now,
                          std::string_view source);
// A registering tournament with two or more players starts: "Tournament
// not found", "Tournament is not online", "Tournament is closing",
// "Tournament has less than 2 registered players", "Tournament is already
// running", "Tournament is paused", "Tournament is still resetting".
// `reason` names who starts it in the start message (srAPI, srAdmin).
TResult TournamentStart(const TOpsContext& ops, std::string_view name,
                        TStartReason reason = srAPI);
// `negative`: "allow" permits a negative balance, "skip" refuses it, else
// the currency's BalanceNegative setting. "Tournament not found",
// "Tournament is offline", "Registration period not open", "Player account
// not found", "Player already registered", "Player cannot meet the buy-in
// requirement".
TResult TournamentRegister(const TOpsContext& ops, std::string_view name, std::string_view player,
                           std::string_view negative);
// "Tournament not found", "Player not registered".
TResult TournamentUnregister(const TOpsContext& ops, std::string_view name,
                             std::string_view player);
// "Tournament not found", "No players seated", "Already in the money".
TResult TournamentRemoveNoShows(const TOpsContext& ops, std::string_view name);
// Pauses a starting or playing run at once, or with `now` false once its
// tables have finished their hands. "Tournament not found", "Tournament is
// not running", "Tournament is closing", "Tournament cannot be paused
// during registration", "Tournament is already paused", "Tournament cannot
// be paused during rest break."; a resetting tournament answers success and
// nothing happens.
TResult TournamentPause(const TOpsContext& ops, std::string_view name, bool now);
// "Tournament not found", "Tournment is not paused" (the text operators'
// scripts already match).
TResult TournamentResume(const TOpsContext& ops, std::string_view name);

}  // namespace q7
