#pragma once
// What an operation a user sees ends with: success, success with a warning
// (the operation was done; the text says what to look at), or an error (it
// was not done; the text says why). Operations that only fail or succeed
// keep returning a TErrorText.
#include <string>
#include <utility>

#include "core/ErrorText.h"

namespace q7 {

enum TResultKind { rkSuccess, rkWarning, rkError };

class [[nodiscard]] TResult {
 public:
  // Success.
  TResult() = default;
  static TResult Warning(std::string text) { return TResult(rkWarning, std::move(text)); }
  static TResult Error(std::string text) { return TResult(rkError, std::move(text)); }
  // An error when `error` has a text, else success.
  static TResult FromError(TErrorText error) {
    return error.empty() ? TResult() : Error(std::move(error));
  }

  TResultKind Kind() const { return FKind; }
  // Done, with or without a warning.
  bool Succeeded() const { return FKind != rkError; }
  bool Failed() const { return FKind == rkError; }
  bool IsWarning() const { return FKind == rkWarning; }
  // Empty on a plain success.
  const std::string& Text() const { return FText; }

 private:
  TResult(TResultKind kind, std::string text) : FKind(kind), FText(std::move(text)) {}

  TResultKind FKind = rkSuccess;
  std::string FText;
};

}  // namespace q7
