#pragma once
// Client frames as a browser writes them, for the frame and message readers.
#include <cstdint>
#include <string>

namespace q7::test {

// `lengthForm` 7, 16 or 64 forces a length encoding; 0 takes the shortest.
inline std::string ClientFrame(uint8_t first, const std::string& payload, bool masked = true,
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

}  // namespace q7::test
