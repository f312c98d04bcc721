#pragma once
// The API's command table: every command once, with its family, what it
// takes and answers, and its handler. The front door looks commands up here
// (letter case ignored), and docs/api.md is written from the same rows
// (ApiReference), so the reference cannot drift from the server.
#include <span>
#include <string>
#include <string_view>

namespace q7 {

class TApiCall;

struct TApiCommand {
  std::string_view Name;
  std::string_view Family;
  // The parameters it reads besides Command, Password, JSON and Log.
  std::string_view Params;
  // Whether it changes anything (else it only reads).
  bool Changes;
  // What it does and answers, for the reference.
  std::string_view Summary;
  // Example parameters for the reference's curl line ("Player=Ann&Amount=5").
  std::string_view Example;
  std::string (*Handler)(TApiCall& call);
};

// Each family's rows (ApiAccounts.cpp, ApiSystem.cpp, ...).
std::span<const TApiCommand> ApiAccountCommands();
std::span<const TApiCommand> ApiBlacklistCommands();
std::span<const TApiCommand> ApiConnectionCommands();
std::span<const TApiCommand> ApiLogCommands();
std::span<const TApiCommand> ApiRingGameCommands();
std::span<const TApiCommand> ApiSystemCommands();
std::span<const TApiCommand> ApiTournamentCommands();

// Every command, families in the order of the reference. Built once.
std::span<const TApiCommand* const> ApiCommands();
// The command of that name, letter case ignored; nullptr when none.
const TApiCommand* FindApiCommand(std::string_view name);

// The reference of every command as Markdown (docs/api.md below its
// introduction).
std::string ApiReference();

}  // namespace q7
