// Keeps one compiled PCRE2 expression together with its match data and a match context that
// carries the backtracking limit. Match compiles again only when the source text differs from the
// last one seen. A failed compile is kept as a null FCompiled, so the same text is not compiled
// again.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "integration/ChatRegEx.h"

#include <pcre2.h>

namespace q7 {

// A chat line is short; the limit keeps an expression that backtracks
// without end from holding up the game thread that queues the line.
constexpr uint32_t kMatchLimit = 1000000;

struct TChatRegEx::TCompiled {
  pcre2_code* Code = nullptr;
  pcre2_match_data* Data = nullptr;
  pcre2_match_context* Context = nullptr;
  ~TCompiled() {
    if (Context) pcre2_match_context_free(Context);
    if (Data) pcre2_match_data_free(Data);
    if (Code) pcre2_code_free(Code);
  }
};

TChatRegEx::TChatRegEx() = default;
TChatRegEx::~TChatRegEx() = default;

void TChatRegEx::Compile(std::string_view source) {
  FSource = std::string(source);
  FCompiledOnce = true;
  FCompiled.reset();
  if (source.empty()) return;
  int error = 0;
  PCRE2_SIZE offset = 0;
  auto compiled = std::make_unique<TCompiled>();
  compiled->Code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(source.data()), source.size(),
                                 PCRE2_UTF | PCRE2_MATCH_INVALID_UTF, &error, &offset, nullptr);
  if (!compiled->Code) return;
  compiled->Data = pcre2_match_data_create_from_pattern(compiled->Code, nullptr);
  compiled->Context = pcre2_match_context_create(nullptr);
  // A missing piece leaves FCompiled null, and the local object's destructor frees whatever was
  // made.
  if (!compiled->Data || !compiled->Context) return;
  pcre2_set_match_limit(compiled->Context, kMatchLimit);
  FCompiled = std::move(compiled);
}

bool TChatRegEx::Match(std::string_view source, std::string_view chat) {
  if (!FCompiledOnce || source != FSource) Compile(source);
  if (FSource.empty()) return true;
  if (!FCompiled) return false;
  const int rc = pcre2_match(FCompiled->Code, reinterpret_cast<PCRE2_SPTR>(chat.data()),
                             chat.size(), 0, 0, FCompiled->Data, FCompiled->Context);
  // A negative code covers both "no match" and a failure such as reaching the match limit.
  return rc >= 0;
}

}  // namespace q7
