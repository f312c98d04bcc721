/*
 * Normalises, validates and stores system setting changes, then runs what follows from them.
 * ChangeSetting calls NormaliseSettingValue, validates for the command line or while the server
 * runs, stores the text, and passes the definition and the flag value from before the store to
 * ApplySideEffects. The upper-layer hooks sit behind their own mutex; each user works from a copy,
 * so no hook runs with that mutex held.
 */
#include "settings/SettingChange.h"

#include <algorithm>
#include <vector>

#include "cards/Generator.h"
#include "core/DateTime.h"
#include "core/Hashes.h"
#include "core/Mutex.h"
#include "core/Strings.h"
#include "core/Utf8.h"
#include "settings/RunState.h"
#include "settings/PublicAddress.h"
#include "settings/SettingTable.h"
#include "settings/SettingValidation.h"
#include "settings/SystemSettings.h"

namespace q7 {
namespace {

constexpr size_t kMaxSiteDescription = 500;

TMutex gHooksLock;
TSettingHooks gHooks GUARDED_BY(gHooksLock);

// Returns a copy so that hooks can be called, or replaced by SetSettingHooks, without gHooksLock
// held.
TSettingHooks Hooks() {
  TLock lock(gHooksLock);
  return gHooks;
}

std::string LowerUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    char32_t cp = NextCodePoint(text, pos);
    // Malformed bytes become U+FFFD, so the result is valid UTF-8 whatever the input.
    AppendUtf8(out, cp == kBadCodePoint ? U'\uFFFD' : LowerCodePoint(cp));
  }
  return out;
}

// The first `count` code points.
std::string CutUtf8(std::string_view text, size_t count) {
  size_t pos = 0;
  // Stops early when the text has fewer code points than `count`, returning all of it; a count of
  // 0 gives an empty string.
  for (size_t n = 0; n < count && pos < text.size(); ++n) NextCodePoint(text, pos);
  return std::string(text.substr(0, pos));
}

std::string NormaliseChatFilter(std::string_view value) {
  std::vector<std::string> lines;
  // CR LF becomes LF first so such lines split cleanly; lines that are blank after trimming are
  // dropped.
  for (std::string& line : SplitText(ReplaceAll(value, "\r\n", "\n"), "\n")) {
    std::string_view word = Trim(line);
    if (!word.empty()) lines.push_back(LowerUtf8(word));
  }
  // A byte-wise sort that keeps duplicates; the lines "b" and "A " become "a", CR LF, "b".
  std::sort(lines.begin(), lines.end());
  std::string joined;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) joined += "\r\n";
    joined += lines[i];
  }
  return joined;
}

std::string LookedUpAddress(const TSettingHooks& hooks) {
  // With no hook registered, InternetURL is stored as "Error".
  if (!hooks.LookupAddress) return "Error";
  try {
    return hooks.LookupAddress();
  } catch (const std::exception& e) {
    // The exception's message becomes the stored address text.
    return e.what();
  }
}

bool IsLanguage(TVarType varType) {
  return varType == vtLanguage1 || varType == vtLanguage2 || varType == vtLanguage3 ||
         varType == vtLanguage4 || varType == vtLanguage5;
}

void ApplySideEffects(TSystemSettings& settings, const TSettingDef& def, bool wasOn) {
  const TVarType varType = def.VarType;
  // The hooks and the online flag are read once, before any effect runs.
  const TSettingHooks hooks = Hooks();
  const bool online = RunState().Running();
  // Runs after the new value is stored, so the recompute reads it.
  if (varType == vtAppendPort || varType == vtInternetURL || varType == vtSitePassword) {
    RecomputePublicAddress(settings, RunState());
  }
  if (varType == vtSiteNews) {
    settings.Var(vtSiteNewsDate).SetsValue(DateTimeToText(16, LocalNow()));
  }
  if (varType == vtKeepAlive && hooks.KeepAliveChanged) {
    hooks.KeepAliveChanged(settings.bValue(vtKeepAlive));
  }
  // Only an off-to-on switch while online resets the sender; wasOn is the value read before the
  // store.
  if (varType == vtCallbackEnable && online && !wasOn && settings.bValue(vtCallbackEnable) &&
      hooks.CallbackReset) {
    hooks.CallbackReset();
  }
  if (varType == vtTrafficInterval) RunState().ResetTraffic();
  if (IsLanguage(varType) && hooks.LanguagesChanged) hooks.LanguagesChanged();
  if (online && hooks.ListingRefresh) {
    const bool listed = settings.bValue(vtDirListing);
    // A DirListing change always refreshes or withdraws the listing; another listing setting
    // refreshes it only while DirListing is on.
    if (varType == vtDirListing || (listed && def.Has(scListing))) hooks.ListingRefresh(listed);
  }
  // Announce runs last, for every change.
  if (hooks.Announce) hooks.Announce(varType);
}

}  // namespace

void SetSettingHooks(TSettingHooks hooks) {
  TLock lock(gHooksLock);
  gHooks = std::move(hooks);
}

std::string SaltedPasswordHash(std::string_view password) {
  // The salt goes after the password before hashing, and the hex digest is hashed a second time.
  std::string salt = RandomHex(4);
  return salt + "-" + SHA256Hex(SHA256Hex(std::string(password) + salt));
}

std::string NormaliseSettingValue(TVarType varType, std::string_view value, TChangeSource source) {
  const TSettingDef* def = SettingDef(varType);
  // The hook's answer, even an error text, is returned as the value to store in place of
  // "*Lookup*".
  if (varType == vtInternetURL && value == "*Lookup*") return LookedUpAddress(Hooks());
  if (varType == vtChatFilter) return NormaliseChatFilter(value);
  if (varType == vtSiteDescription) {
    // Only API input has its CR LF pairs turned into blanks before the cut to 500 code points.
    std::string text = source == csAPI ? ReplaceAll(value, "\r\n", " ") : std::string(value);
    return CutUtf8(text, kMaxSiteDescription);
  }
  // Admin console input is stored as given; empty input from any source stays empty, clearing the
  // hash.
  if (def && def->EditType == etHash && source != csAdmin && !value.empty()) {
    return SaltedPasswordHash(value);
  }
  return std::string(value);
}

TErrorText ChangeSetting(TSystemSettings& settings, TVarType varType, std::string_view value,
                         TChangeSource source) {
  const TSettingDef* def = SettingDef(varType);
  if (!def) return "System setting not found";
  std::string text = NormaliseSettingValue(varType, value, source);
  // While offline, console and API changes are stored without validation; a failed check returns
  // its message before anything is stored.
  if (source == csCommandLine || RunState().Running()) {
    // A hash is checked for presence only, so the plain text is as good.
    Q7_TRY(ValidateSetting(settings, varType, text));
  }
  TSysVar& var = settings.Var(varType);
  // Read before the store so ApplySideEffects can tell an off-to-on switch of CallbackEnable.
  const bool wasOn = var.bValue();
  var.SetsValue(text);
  ApplySideEffects(settings, *def, wasOn);
  return {};
}

}  // namespace q7
