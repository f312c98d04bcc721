/*
 * Turns frames into messages. Next reads frames from the front of the data until one yields a
 * ping, close, text or error. Pongs and unfinished data fragments are consumed silently, and
 * fragments build up in FPartial across calls. Consumed counts every frame taken, even when the
 * call ends incomplete, so the caller erases those bytes each time.
 */
#include "net/WebSocketMessage.h"

#include "core/Utf8.h"

namespace q7 {
namespace {

void Fail(TMessage& out, uint16_t code, std::string why) {
  out.Kind = mkError;
  out.Code = code;
  out.Error = std::move(why);
}

// Codes a client may send in a close frame.
bool SendableCloseCode(uint16_t code) {
  // Codes 1004 to 1006, 1012 to 2999 and those above 4999 are refused.
  return (code >= 1000 && code <= 1003) || (code >= 1007 && code <= 1011) ||
         (code >= 3000 && code <= 4999);
}

}  // namespace

TMessage TMessageReader::Next(std::string_view data) {
  TMessage out;
  while (out.Kind == mkIncomplete) {
    // The budget shrinks as fragments build up: with FMax 65536 and 60000 bytes held, the next
    // frame may carry at most 5536.
    const size_t budget = FMax - FPartial.size();
    TFrameResult frame = ReadFrame(data.substr(out.Consumed), budget);
    if (frame.Status == fsIncomplete) break;
    if (frame.Status == fsError) {
      // The size limit counts the whole message, not the one frame.
      Fail(out, frame.CloseCode, frame.Error);
      break;
    }
    out.Consumed += frame.Consumed;
    switch (frame.Opcode) {
      case foPing:
        out.Kind = mkPing;
        out.Payload = std::move(frame.Payload);
        break;
      case foPong:
        break;
      case foClose:
        TakeClose(frame.Payload, out);
        break;
      default:
        TakeData(frame, out);
        break;
    }
  }
  return out;
}

void TMessageReader::TakeData(const TFrameResult& frame, TMessage& out) {
  if (frame.Opcode == foBinary) {
    return Fail(out, kCloseUnsupportedData, "binary message");
  }
  const bool continuation = frame.Opcode == foContinuation;
  // A continuation must follow an unfinished message, and a new text frame must not.
  if (continuation != FFragmented) {
    return Fail(out, kCloseProtocolError, continuation ? "continuation without a message"
                                                       : "new message inside a fragmented one");
  }
  if (!frame.Fin) {
    FFragmented = true;
    FPartial += frame.Payload;
    return;
  }
  std::string text;
  if (FFragmented) {
    FPartial += frame.Payload;
    text.swap(FPartial);
    FFragmented = false;
  } else {
    text = frame.Payload;
  }
  // UTF-8 is checked only on the whole message, since a character may be split across fragments.
  if (!IsValidUtf8(text)) {
    return Fail(out, kCloseInvalidText, "text message that is not UTF-8");
  }
  out.Kind = mkText;
  out.Payload = std::move(text);
}

void TMessageReader::TakeClose(const std::string& payload, TMessage& out) {
  // An empty close frame counts as a normal close (1000).
  if (payload.empty()) {
    out.Kind = mkClose;
    out.Code = kCloseNormal;
    return;
  }
  if (payload.size() == 1) return Fail(out, kCloseProtocolError, "close frame of one byte");
  // The first two bytes are the code, big-endian; any rest is the reason.
  const uint16_t code = static_cast<uint16_t>((static_cast<uint8_t>(payload[0]) << 8) |
                                              static_cast<uint8_t>(payload[1]));
  if (!SendableCloseCode(code)) {
    return Fail(out, kCloseProtocolError, "close code " + std::to_string(code));
  }
  if (!IsValidUtf8(std::string_view(payload).substr(2))) {
    return Fail(out, kCloseInvalidText, "close reason that is not UTF-8");
  }
  out.Kind = mkClose;
  out.Code = code;
}

}  // namespace q7
