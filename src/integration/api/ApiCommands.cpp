/*
 * Collects the command families' tables into one list, finds a command by name, and renders that
 * list as the Markdown reference. Lookup and the reference both read the same list that
 * ApiCommands builds once, so a row added to any family's table shows up in both. Families appear
 * in the order they are listed when the list is built, and rows keep their table order within each
 * family.
 */
#include "integration/api/ApiCommands.h"

#include <vector>

#include "core/Strings.h"

namespace q7 {

std::span<const TApiCommand* const> ApiCommands() {
  // The function-local static is built on first use. Only pointers are stored, so each family's
  // span must point at storage that lasts for the whole run, as the kCommands arrays do.
  static const std::vector<const TApiCommand*> kAll = [] {
    std::vector<const TApiCommand*> all;
    for (auto family : {ApiAccountCommands(), ApiBlacklistCommands(), ApiConnectionCommands(),
                        ApiLogCommands(), ApiRingGameCommands(), ApiSystemCommands(),
                        ApiTournamentCommands()})
      for (const TApiCommand& command : family) all.push_back(&command);
    return all;
  }();
  return kAll;
}

const TApiCommand* FindApiCommand(std::string_view name) {
  // An empty name finds nothing, even if a row had an empty Name.
  if (name.empty()) return nullptr;
  // This is a linear scan that ignores letter case, and the first match wins, so two rows whose
  // names differ only in case would hide the second.
  for (const TApiCommand* command : ApiCommands())
    if (SameText(command->Name, name)) return command;
  return nullptr;
}

std::string ApiReference() {
  std::string text;
  std::string_view family;
  for (const TApiCommand* c : ApiCommands()) {
    // A heading is written each time Family changes. Rows come family by family, so each family
    // gets exactly one heading.
    if (c->Family != family) {
      family = c->Family;
      text += "\n## " + std::string(family) + "\n";
    }
    text += "\n### " + std::string(c->Name) + "\n\n";
    text += "- Parameters: " + (c->Params.empty() ? std::string("none") : std::string(c->Params)) +
            "\n";
    text += std::string("- Rights: the API password; ") +
            (c->Changes ? "changes the server's state" : "reads only") + "\n";
    text += "- " + std::string(c->Summary) + "\n\n";
    // For example, ConnectionsGet with Example "SessionID=00000001" gives the query
    // "Command=ConnectionsGet&SessionID=00000001". An empty Example leaves the query as just the
    // Command.
    std::string query = "Command=" + std::string(c->Name);
    if (!c->Example.empty()) query += "&" + std::string(c->Example);
    text += "    curl -s 'http://localhost:8080/api' --data-urlencode 'Password=secret' \\\n"
            "         --data '" + query + "'\n";
  }
  return text;
}

}  // namespace q7
