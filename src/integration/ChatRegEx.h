#pragma once
// The lobby chat filter for callbacks: a Perl-compatible expression (UTF-8,
// case-sensitive, no options) compiled once and again only when its source
// text changes. An empty source passes every line; an expression that does
// not compile, and any failure while matching, pass none.
//
// Not locked: the owner serialises calls (the callback manager's lock).
#include <memory>
#include <string>
#include <string_view>

namespace q7 {

class TChatRegEx {
 public:
  TChatRegEx();
  ~TChatRegEx();
  TChatRegEx(const TChatRegEx&) = delete;
  TChatRegEx& operator=(const TChatRegEx&) = delete;

  // True when `chat` holds a match of `source` anywhere.
  bool Match(std::string_view source, std::string_view chat);

 private:
  struct TCompiled;
  void Compile(std::string_view source);

  std::string FSource;
  bool FCompiledOnce = false;
  std::unique_ptr<TCompiled> FCompiled;  // null when FSource does not compile
};

}  // namespace q7
