/*
 * Turns backtrace frames into text with demangled C++ names, one frame per line, and flattens
 * multi-line text for one-line logs.
 */
#include "platform/StackTrace.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace q7 {
namespace {

// backtrace_symbols gives "binary(mangled+0x1f) [0xaddr]": demangle the middle.
std::string Demangle(const char* symbol) {
  std::string s(symbol);
  // The '+' is searched for only after the '('; a symbol with no name between them, as in
  // "binary(+0x1f)", comes back unchanged.
  size_t open = s.find('('), plus = s.find('+', open == std::string::npos ? 0 : open);
  if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return s;
  std::string mangled = s.substr(open + 1, plus - open - 1);
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), &std::free);
  // A name __cxa_demangle cannot read, such as a plain C name, stays as it was.
  if (status != 0 || !name) return s;
  return s.substr(0, open + 1) + name.get() + s.substr(plus);
}

}  // namespace

std::string StackTraceText() {
  void* frames[48];
  int count = backtrace(frames, 48);
  // frames + 1 drops this function's own frame; at most 48 frames are taken.
  return count > 1 ? SymbolText(frames + 1, count - 1) : std::string();
}

std::string SymbolText(void* const* frames, int count) {
  std::string text;
  if (count <= 0) return text;
  std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count),
                                                       &std::free);
  // When backtrace_symbols fails, the result is empty.
  if (!symbols) return text;
  for (int i = 0; i < count; ++i) {
    if (!text.empty()) text += '\n';
    text += Demangle(symbols.get()[i]);
  }
  return text;
}

std::string JoinLines(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      // CR LF counts as one break, so "a\r\nb" gives "a - b".
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += " - ";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace q7
