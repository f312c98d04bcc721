#include "accounts/NoteScramble.h"

#include <cstdint>

#include "core/Hashes.h"
#include "core/Utf8.h"

namespace q7 {
namespace {

constexpr size_t kLineLength = 76;

// The mask of byte i. Stored notes can only be read back with this same
// sequence: never change it.
uint8_t Mask(size_t i) {
  return static_cast<uint8_t>((i * 151 + 73) ^ (i >> 8) ^ 0x5A);
}

std::string Scramble(std::string_view bytes) {
  std::string out(bytes);
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<char>(static_cast<uint8_t>(out[i]) ^ Mask(i));
  return out;
}

}  // namespace

std::string NoteEncrypt(std::string_view note) {
  if (note.empty()) return {};
  const std::string encoded = Base64Encode(Scramble(note));
  std::string out;
  out.reserve(encoded.size() + encoded.size() / kLineLength * 2);
  for (size_t i = 0; i < encoded.size(); i += kLineLength) {
    out.append(encoded, i, kLineLength);
    if (i + kLineLength <= encoded.size()) out += "\r\n";
  }
  return out;
}

std::string NoteDecrypt(std::string_view scrambled) {
  std::string bytes;
  if (scrambled.empty() || !Base64Decode(scrambled, bytes)) return {};
  return MakeValidUtf8(Scramble(bytes));
}

}  // namespace q7
