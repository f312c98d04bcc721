#pragma once
// Changing a system setting: normalise the new text, validate it (while the
// game server is online, or always for the command line), store it, and
// apply what follows from the change. The admin console and the API call
// ChangeSetting after their own rights and class checks (SettingTable.h
// answers the class questions).
//
// What follows a change and is done here: the public address values
// (AppendPort, InternetURL, SitePassword), SiteNewsDate (SiteNews), the
// traffic counters (TrafficInterval). What belongs to upper layers is asked
// of them through the hooks they register at start-up: the listeners'
// keep-alive, the callback sender's reset, the admin consoles' language list
// and change notices, the site listing refresh, the public address look-up.
#include <functional>
#include <string>
#include <string_view>

#include "core/ErrorText.h"
#include "settings/VarType.h"

namespace q7 {

class TSystemSettings;

enum TChangeSource {
  csAdmin,        // the admin console
  csAPI,          // the HTTP API's SystemSet
  csCommandLine,  // --setting at start-up: always validated
};

// Every hook is optional; each is called on the changing thread after the
// new value is stored, without any settings lock held.
struct TSettingHooks {
  // The server's public address as the directory service reports it; a
  // failure gives "Error" or the failure's text. Used for "*Lookup*".
  std::function<std::string()> LookupAddress;
  // KeepAlive changed: apply it to both HTTP listeners.
  std::function<void(bool keepAlive)> KeepAliveChanged;
  // CallbackEnable switched on while online: reset the callback sender.
  std::function<void()> CallbackReset;
  // One of Language1 .. Language5 changed: send the language list.
  std::function<void()> LanguagesChanged;
  // Every change: tell the admin consoles.
  std::function<void(TVarType varType)> Announce;
  // While online, a change that the site listing shows: refresh the listing
  // (`listed` true) or withdraw it (DirListing now off).
  std::function<void(bool listed)> ListingRefresh;
};

// Replaces the hooks. Any thread (start-up and shutdown in practice).
void SetSettingHooks(TSettingHooks hooks);

// The text that would be stored for `value`: "*Lookup*" for InternetURL
// becomes the looked-up address; ChatFilter becomes its non-blank lines,
// lower-cased and sorted; SiteDescription is cut to 500 characters (the API
// first turns each CR LF into a blank); the API and the command line store
// an etHash setting (APIHash) as a salted hash, an empty value clearing it.
// Any thread.
std::string NormaliseSettingValue(TVarType varType, std::string_view value, TChangeSource source);

// Normalises, validates (while RunState().Running(), and always for
// csCommandLine), stores and applies the side effects. The message of a
// failed check comes back and nothing is stored. Any thread.
[[nodiscard]] TErrorText ChangeSetting(TSystemSettings& settings, TVarType varType,
                                       std::string_view value, TChangeSource source);

// The salted hash form of a password: 8 random hexadecimal digits S, "-",
// then SHA-256 hex of (SHA-256 hex of (password + S)). Any thread.
std::string SaltedPasswordHash(std::string_view password);

}  // namespace q7
