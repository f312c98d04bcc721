// The frame reader, fed whole and split at every byte, and the frame writer.
#include <gtest/gtest.h>

#include "net/WebSocketFrame.h"

namespace q7 {
namespace {

std::string ClientFrame(uint8_t first, const std::string& payload, bool masked = true,
                        int lengthForm = 0) {
  std::string frame(1, static_cast<char>(first));
  const char maskBit = masked ? static_cast<char>(0x80) : 0;
  size_t length = payload.size();
  if (lengthForm == 0) lengthForm = length <= 125 ? 7 : length <= 0xFFFF ? 16 : 64;
  if (lengthForm == 7) {
    frame += static_cast<char>(maskBit | static_cast<char>(length));
  } else if (lengthForm == 16) {
    frame += static_cast<char>(maskBit | 126);
    frame += static_cast<char>(length >> 8);
    frame += static_cast<char>(length & 0xFF);
  } else {
    frame += static_cast<char>(maskBit | 127);
    for (int shift = 56; shift >= 0; shift -= 8)
      frame += static_cast<char>((length >> shift) & 0xFF);
  }
  const char mask[4] = {'\x12', '\x34', '\x56', '\x78'};
  if (masked) frame.append(mask, 4);
  for (size_t i = 0; i < payload.size(); ++i) {
    frame += masked ? static_cast<char>(payload[i] ^ mask[i % 4]) : payload[i];
  }
  return frame;
}

TEST(WebSocketFrame, ReadsTextFramesOfEveryLengthFormSplitAtEveryByte) {
  for (size_t size :
       {size_t(0), size_t(5), size_t(125), size_t(126), size_t(65535), size_t(65536)}) {
    for (int form : {0, 16, 64}) {
      if (form == 16 && size > 0xFFFF) continue;
      std::string payload(size, 'a');
      for (size_t i = 0; i < size; ++i) payload[i] = static_cast<char>('a' + i % 26);
      std::string frame = ClientFrame(0x81, payload, true, form) + "tail";
      TFrameResult whole = ReadFrame(frame);
      ASSERT_EQ(whole.Status, fsText) << size << " " << form;
      EXPECT_EQ(whole.Text, payload);
      EXPECT_EQ(whole.Consumed, frame.size() - 4);
      if (size > 200) continue;  // every split of the small ones is enough
      for (size_t cut = 0; cut < frame.size() - 4; ++cut) {
        EXPECT_EQ(ReadFrame(std::string_view(frame).substr(0, cut)).Status, fsIncomplete) << cut;
      }
    }
  }
}

TEST(WebSocketFrame, FinAndReservedBitsAreNotLookedAt) {
  TFrameResult result = ReadFrame(ClientFrame(0x71, "{}"));  // no FIN, RSV1-3 set
  EXPECT_EQ(result.Status, fsText);
  EXPECT_EQ(result.Text, "{}");
}

TEST(WebSocketFrame, ErrorsAreReportedAsSoonAsTheHeaderShowsThem) {
  struct TCase {
    const char* Name;
    std::string Bytes;
  };
  std::string big = ClientFrame(0x81, std::string(65537, 'x'));
  for (const TCase& test : {
           TCase{"continuation", ClientFrame(0x80, "x")},
           TCase{"binary", ClientFrame(0x82, "x")},
           TCase{"close", ClientFrame(0x88, "\x03\xE8")},
           TCase{"ping", ClientFrame(0x89, "")},
           TCase{"pong", ClientFrame(0x8A, "")},
           TCase{"unmasked", ClientFrame(0x81, "x", false)},
           TCase{"65537 bytes, header only", big.substr(0, 10)},
           TCase{"2^63 bytes", std::string("\x81\xFF\x80\0\0\0\0\0\0\0", 10)},
       }) {
    SCOPED_TRACE(test.Name);
    TFrameResult result = ReadFrame(test.Bytes);
    EXPECT_EQ(result.Status, fsError);
    EXPECT_FALSE(result.Error.empty());
  }
}

TEST(WebSocketFrame, WriterUsesTheShortestLengthForm) {
  EXPECT_EQ(TextFrame("hi"), std::string("\x81\x02hi", 4));
  std::string medium = TextFrame(std::string(126, 'm'));
  EXPECT_EQ(medium.substr(0, 4), std::string("\x81\x7E\x00\x7E", 4));
  EXPECT_EQ(medium.size(), 4u + 126u);
  std::string large = TextFrame(std::string(65536, 'l'));
  EXPECT_EQ(large.substr(0, 10), std::string("\x81\x7F\0\0\0\0\0\x01\0\0", 10));
  EXPECT_EQ(large.size(), 10u + 65536u);
  EXPECT_EQ(TextFrame(std::string(65535, 'm')).substr(0, 4), std::string("\x81\x7E\xFF\xFF", 4));
  EXPECT_EQ(CloseFrame(4002), std::string("\x88\x02\x0F\xA2", 4));
}

}  // namespace
}  // namespace q7
