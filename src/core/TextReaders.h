#pragma once
// Narrow readers through which the core text helpers see the system
// settings and the language strings. The settings subsystem sits above the
// core, so it hands these in (the start routine wires the real ones; tests
// pass tables). Each reader must be callable from any thread.
#include <functional>
#include <string>
#include <string_view>

namespace q7 {

// The text of a system setting by key ("PlayerNameMin", "Language1", ...).
using TSettingReader = std::function<std::string(std::string_view key)>;
// A language string by key in language 0 (default texts) to 5.
using TLangReader = std::function<std::string(std::string_view key, int language)>;

struct TTextReaders {
  TSettingReader Setting;
  TLangReader LangText;
};

}  // namespace q7
