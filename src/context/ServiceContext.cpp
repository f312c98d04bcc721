/*
 * Forwards the context's helpers to its parts: time to the clock, texts to the language strings,
 * and log lines to the log when one is set. It also builds reader callbacks over the settings and
 * the language strings.
 */
#include "context/ServiceContext.h"

#include "core/EventLog.h"
#include "core/Log.h"
#include "language/LanguageStrings.h"
#include "platform/Clock.h"
#include "settings/SystemSettings.h"

namespace q7 {

std::chrono::system_clock::time_point TServiceContext::Now() const {
  // Clock is a required part and is used without a null check.
  return Clock->Now();
}

uint32_t TServiceContext::TickCount() const {
  return Clock->TickCount();
}

std::string TServiceContext::Text(std::string_view key, int language) const {
  return Languages->Text(key, language);
}

std::string TServiceContext::Format(std::string_view key, int language,
                                    std::initializer_list<std::string_view> values) const {
  return FillPlaceholders(Text(key, language), values);
}

void TServiceContext::Event(std::string_view category, std::string_view description) const {
  // Without a log the event is dropped, unlike errors, which fall back.
  if (Log) Log->AddEvent(category, description);
}

void TServiceContext::Error(std::string_view description) const {
  if (Log)
    Log->AddError(description);
  else
    AddError(description);  // standard error while no log is installed either
}

void TServiceContext::PeerEvent(std::string_view category, std::string_view kind,
                                std::string_view description) const {
  if (Log) Log->AddPeerEvent(category, kind, description);
}

void TServiceContext::PeerError(std::string_view kind, std::string_view description) const {
  if (Log)
    Log->AddPeerError(kind, description);
  else
    AddPeerError(kind, description);
}

TTextReaders TServiceContext::Readers() const {
  TTextReaders readers;
  // The lambdas capture the part pointers, not the context, so the readers keep working after the
  // context goes away, as long as the parts live. An unknown setting key reads as an empty string.
  readers.Setting = [settings = Settings](std::string_view key) -> std::string {
    const TSysVar* var = settings->FindAny(key);
    return var ? var->sValue() : std::string();
  };
  readers.LangText = [languages = Languages](std::string_view key, int language) {
    return languages->Text(key, language);
  };
  return readers;
}

}  // namespace q7
