// Messages put together from client frames: fragments, control frames
// between them, and what closes the connection with which code.
#include <gtest/gtest.h>

#include "ClientFrame.h"
#include "net/WebSocketMessage.h"

namespace q7 {
namespace {

using test::ClientFrame;

// Every event the reader gives for `bytes`, fed in pieces of `step` bytes.
std::vector<TMessage> ReadAll(const std::string& bytes, size_t step, size_t limit = 65536) {
  // The 65536 default matches the message limit the reader is built with.
  TMessageReader reader(limit);
  std::vector<TMessage> events;
  std::string in;
  for (size_t pos = 0; pos < bytes.size();) {
    // append stops at the end of bytes, so the last piece may be shorter than step.
    in.append(bytes, pos, step);
    pos += step;
    for (;;) {
      TMessage message = reader.Next(in);
      // Consumed bytes are erased even when the result is incomplete, because an unfinished
      // fragmented message can still consume whole frames, as the Pending test shows.
      in.erase(0, message.Consumed);
      if (message.Kind == mkIncomplete) break;
      events.push_back(message);
      // After an error or a close, the remaining bytes are not read.
      if (message.Kind == mkError || message.Kind == mkClose) return events;
    }
  }
  return events;
}

std::string Kinds(const std::vector<TMessage>& events) {
  std::string out;
  for (const TMessage& m : events) {
    if (!out.empty()) out += ",";
    switch (m.Kind) {
      case mkText:
        out += "text:" + m.Payload;
        break;
      case mkPing:
        out += "ping:" + m.Payload;
        break;
      case mkClose:
        out += "close:" + std::to_string(m.Code);
        break;
      case mkError:
        out += "error:" + std::to_string(m.Code);
        break;
      case mkIncomplete:
        out += "?";
        break;
    }
  }
  return out;
}

TEST(WebSocketMessage, TableOfFrameSequences) {
  struct TCase {
    const char* Name;
    std::string Bytes;
    std::string Events;
  };
  // A two-byte UTF-8 sequence, so it can be split between fragments.
  const std::string e9 = "\xC3\xA9";  // é
  const TCase cases[] = {
      {"one text frame", ClientFrame(0x81, "{}"), "text:{}"},
      {"three fragments", ClientFrame(0x01, "ab") + ClientFrame(0x00, "cd") + ClientFrame(0x80, "e"),
       "text:abcde"},
      {"ping between fragments",
       ClientFrame(0x01, "ab") + ClientFrame(0x89, "p") + ClientFrame(0x80, "c"), "ping:p,text:abc"},
      {"pong dropped", ClientFrame(0x8A, "x") + ClientFrame(0x81, "y"), "text:y"},
      {"empty fragments", ClientFrame(0x01, "") + ClientFrame(0x80, ""), "text:"},
      {"a character split over fragments",
       ClientFrame(0x01, e9.substr(0, 1)) + ClientFrame(0x80, e9.substr(1)), "text:" + e9},
      {"two messages", ClientFrame(0x81, "a") + ClientFrame(0x81, "b"), "text:a,text:b"},
      {"continuation first", ClientFrame(0x80, "x"), "error:1002"},
      {"text inside a fragmented text", ClientFrame(0x01, "a") + ClientFrame(0x81, "b"),
       "error:1002"},
      {"binary", ClientFrame(0x82, "x"), "error:1003"},
      {"invalid UTF-8", ClientFrame(0x81, "a\xFF"), "error:1007"},
      {"surrogate in UTF-8", ClientFrame(0x81, "\xED\xA0\x80"), "error:1007"},
      {"fragment cut in the middle of a character", ClientFrame(0x81, e9.substr(0, 1)),
       "error:1007"},
      {"RSV bit", ClientFrame(0xC1, "{}"), "error:1002"},
      {"close without code", ClientFrame(0x88, ""), "close:1000"},
      {"close with code and reason", ClientFrame(0x88, "\x0F\xA0" "bye"), "close:4000"},
      {"close going away", ClientFrame(0x88, "\x03\xE9"), "close:1001"},
      {"close of one byte", ClientFrame(0x88, "\x03"), "error:1002"},
      {"close with code 1005", ClientFrame(0x88, "\x03\xED"), "error:1002"},
      {"close with code 999", ClientFrame(0x88, "\x03\xE7"), "error:1002"},
      {"close reason not UTF-8", ClientFrame(0x88, "\x03\xE8\xFF"), "error:1007"},
      {"text then close", ClientFrame(0x81, "a") + ClientFrame(0x88, "\x03\xE8"),
       "text:a,close:1000"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case is fed whole, byte by byte and in threes; the events must not depend on where the
    // input is split, including splits inside headers and characters.
    EXPECT_EQ(Kinds(ReadAll(c.Bytes, c.Bytes.size())), c.Events);
    for (size_t step : {size_t(1), size_t(3)}) {
      EXPECT_EQ(Kinds(ReadAll(c.Bytes, step)), c.Events) << step;
    }
  }
}

TEST(WebSocketMessage, TheLimitCountsTheWholeMessage) {
  const std::string half(32768, 'h');
  // Two fragments of 32768 bytes add up to 65536, exactly the limit, and are accepted as one
  // message.
  const std::string exact = ClientFrame(0x01, half) + ClientFrame(0x80, half);
  EXPECT_EQ(ReadAll(exact, exact.size()).at(0).Payload.size(), 65536u);
  // One byte more is refused as soon as the last frame's header shows it.
  const std::string over = ClientFrame(0x01, half) + ClientFrame(0x80, half + "x").substr(0, 4);
  // The final frame would bring the total to 32768 + 32769 > 65536; its first 4 bytes hold only
  // the header and 16-bit length, with no mask key or payload, and that is enough for 1009.
  EXPECT_EQ(Kinds(ReadAll(over, over.size())), "error:1009");
  // Many small fragments add up the same way.
  std::string many;
  // The first frame is text without FIN and the rest are continuations without FIN; 11 × 10 = 110
  // bytes exceed the limit of 100 before any final frame arrives.
  for (int i = 0; i < 11; ++i) many += ClientFrame(0x00 | (i == 0 ? 0x01 : 0x00), "0123456789");
  EXPECT_EQ(Kinds(ReadAll(many, many.size(), 100)), "error:1009");
}

TEST(WebSocketMessage, PendingBytesOfAFragmentedMessageAreCounted) {
  TMessageReader reader;
  const std::string first = ClientFrame(0x01, "abc");
  TMessage message = reader.Next(first);
  EXPECT_EQ(message.Kind, mkIncomplete);
  EXPECT_EQ(message.Consumed, first.size());
  // The 3 payload bytes of the unfinished message are held by the reader and counted as pending.
  EXPECT_EQ(reader.Pending(), 3u);
}

}  // namespace
}  // namespace q7
