// The frame reader, fed whole and split at every byte, and the frame writer.
#include <gtest/gtest.h>

#include "ClientFrame.h"
#include "net/WebSocketFrame.h"

namespace q7 {
namespace {

using test::ClientFrame;

TEST(WebSocketFrame, ReadsTextFramesOfEveryLengthFormSplitAtEveryByte) {
  // The sizes straddle the length encodings: 125 is the largest 7-bit length, 126 the first that
  // needs the 16-bit field, 65535 the largest 16-bit value and 65536 the first that needs 64 bits.
  for (size_t size :
       {size_t(0), size_t(5), size_t(125), size_t(126), size_t(65535), size_t(65536)}) {
    for (int form : {0, 16, 64}) {
      // A 16-bit length field cannot hold more than 0xFFFF, so that combination is skipped.
      if (form == 16 && size > 0xFFFF) continue;
      std::string payload(size, 'a');
      for (size_t i = 0; i < size; ++i) payload[i] = static_cast<char>('a' + i % 26);
      // The appended "tail" checks that the reader stops at the frame's end: Consumed must equal
      // the frame size without those 4 bytes.
      std::string frame = ClientFrame(0x81, payload, true, form) + "tail";
      TFrameResult whole = ReadFrame(frame);
      ASSERT_EQ(whole.Status, fsFrame) << size << " " << form;
      EXPECT_EQ(whole.Opcode, foText);
      EXPECT_TRUE(whole.Fin);
      EXPECT_EQ(whole.Payload, payload);
      EXPECT_EQ(whole.Consumed, frame.size() - 4);
      if (size > 200) continue;  // every split of the small ones is enough
      // Every strict prefix of the frame, including the empty input at cut 0, must be reported as
      // incomplete rather than as an error or a frame.
      for (size_t cut = 0; cut < frame.size() - 4; ++cut) {
        EXPECT_EQ(ReadFrame(std::string_view(frame).substr(0, cut)).Status, fsIncomplete) << cut;
      }
    }
  }
}

TEST(WebSocketFrame, EveryOpcodeTheServerKnowsIsRead) {
  struct TCase {
    uint8_t First;
    uint8_t Opcode;
    bool Fin;
  };
  // In the first byte the top bit is FIN and the low nibble is the opcode, so 0x01 is text without
  // FIN, 0x00 a continuation without FIN and 0x88 a final close.
  for (const TCase& c : {TCase{0x81, foText, true}, TCase{0x01, foText, false},
                         TCase{0x00, foContinuation, false}, TCase{0x80, foContinuation, true},
                         TCase{0x82, foBinary, true}, TCase{0x88, foClose, true},
                         TCase{0x89, foPing, true}, TCase{0x8A, foPong, true}}) {
    SCOPED_TRACE(c.First);
    TFrameResult result = ReadFrame(ClientFrame(c.First, "ab"));
    ASSERT_EQ(result.Status, fsFrame);
    EXPECT_EQ(result.Opcode, c.Opcode);
    EXPECT_EQ(result.Fin, c.Fin);
    EXPECT_EQ(result.Payload, "ab");
  }
}

TEST(WebSocketFrame, ErrorsAreReportedAsSoonAsTheHeaderShowsThem) {
  struct TCase {
    const char* Name;
    std::string Bytes;
    uint16_t Code;
  };
  // A payload of 65537 bytes needs the 64-bit length form, so its header is 2 + 8 = 10 bytes;
  // substr(0, 10) below passes only that header, and the error must come from the length alone.
  std::string big = ClientFrame(0x81, std::string(65537, 'x'));
  for (const TCase& test : {
           // 0xC1 is FIN|RSV1|text, 0xA1 is FIN|RSV2|text and 0x11 is RSV3|text without FIN; any
           // reserved bit is a protocol error.
           TCase{"RSV1", ClientFrame(0xC1, "{}"), kCloseProtocolError},
           TCase{"RSV2", ClientFrame(0xA1, "{}"), kCloseProtocolError},
           TCase{"RSV3 without FIN", ClientFrame(0x11, "{}"), kCloseProtocolError},
           TCase{"opcode 3", ClientFrame(0x83, "x"), kCloseProtocolError},
           TCase{"opcode 11", ClientFrame(0x8B, "x"), kCloseProtocolError},
           TCase{"ping without FIN", ClientFrame(0x09, ""), kCloseProtocolError},
           TCase{"ping of 126 bytes", ClientFrame(0x89, std::string(126, 'p')).substr(0, 4),
                 kCloseProtocolError},
           TCase{"unmasked", ClientFrame(0x81, "x", false), kCloseProtocolError},
           TCase{"65537 bytes, header only", big.substr(0, 10), kCloseTooBig},
           TCase{"2^63 bytes", std::string("\x81\xFF\x80\0\0\0\0\0\0\0", 10), kCloseTooBig},
       }) {
    SCOPED_TRACE(test.Name);
    TFrameResult result = ReadFrame(test.Bytes);
    EXPECT_EQ(result.Status, fsError);
    EXPECT_EQ(result.CloseCode, test.Code);
    EXPECT_FALSE(result.Error.empty());
  }
}

// The payload limit is the caller's (what is left of the message); control
// frames have their own.
TEST(WebSocketFrame, PayloadLimitAppliesToDataFramesOnly) {
  // The second argument is the payload limit: a 4-byte continuation is refused under a limit of 3
  // and a 3-byte one is accepted, while a 4-byte ping passes because control frames ignore it.
  EXPECT_EQ(ReadFrame(ClientFrame(0x00, "abcd"), 3).Status, fsError);
  EXPECT_EQ(ReadFrame(ClientFrame(0x00, "abc"), 3).Status, fsFrame);
  EXPECT_EQ(ReadFrame(ClientFrame(0x89, "abcd"), 3).Status, fsFrame);
}

TEST(WebSocketFrame, WriterUsesTheShortestLengthForm) {
  // Server frames are unmasked: 0x81 is final text and the next byte is the 7-bit length 2.
  EXPECT_EQ(TextFrame("hi"), std::string("\x81\x02hi", 4));
  std::string medium = TextFrame(std::string(126, 'm'));
  // 126 does not fit the 7-bit field, so length code 0x7E is followed by the big-endian 16-bit
  // length 0x007E.
  EXPECT_EQ(medium.substr(0, 4), std::string("\x81\x7E\x00\x7E", 4));
  EXPECT_EQ(medium.size(), 4u + 126u);
  std::string large = TextFrame(std::string(65536, 'l'));
  // Length code 0x7F is followed by the 8-byte big-endian length 0x10000 = 65536.
  EXPECT_EQ(large.substr(0, 10), std::string("\x81\x7F\0\0\0\0\0\x01\0\0", 10));
  EXPECT_EQ(large.size(), 10u + 65536u);
  EXPECT_EQ(TextFrame(std::string(65535, 'm')).substr(0, 4), std::string("\x81\x7E\xFF\xFF", 4));
  // 4002 is 0x0FA2, written as a two-byte big-endian close payload.
  EXPECT_EQ(CloseFrame(4002), std::string("\x88\x02\x0F\xA2", 4));
  EXPECT_EQ(PongFrame("hi"), std::string("\x8A\x02hi", 4));
  // A 200-byte pong payload is cut to 125 bytes, the control frame maximum, after a 2-byte header.
  EXPECT_EQ(PongFrame(std::string(200, 'p')).size(), 2u + 125u);
}

}  // namespace
}  // namespace q7
