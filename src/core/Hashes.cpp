/*
 * Provides checksums and encodings from two sources: a CRC-32 table built at compile time, and
 * OpenSSL's EVP digest and Base64 block routines. Digest serves both the SHA-256 hex form and the
 * SHA-1 that WebSocketAcceptKey passes on to Base64Encode.
 */
#include "core/Hashes.h"

#include <openssl/evp.h>

#include <array>
#include <cstdio>
#include <memory>

namespace q7 {

namespace {

constexpr std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

// Digest of `data` with the named algorithm; empty on a library failure.
std::string Digest(const EVP_MD* md, std::string_view data) {
  // The unique_ptr frees the context on every return path, including each failed EVP step.
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!ctx || EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1 ||
      EVP_DigestUpdate(ctx.get(), data.data(), data.size()) != 1 ||
      EVP_DigestFinal_ex(ctx.get(), out, &length) != 1)
    return {};
  return std::string(reinterpret_cast<const char*>(out), length);
}

}  // namespace

uint32_t CRC32(std::string_view bytes, uint32_t crc) {
  crc = ~crc;
  // Because the value is complemented on entry and exit, a previous result can be passed back in:
  // CRC32("ab") equals CRC32("b", CRC32("a")).
  for (char c : bytes) crc = kCrcTable[(crc ^ static_cast<unsigned char>(c)) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

uint32_t FileCRC32(const std::string& path) {
  if (path.empty()) return 0;
  std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "rb"),
                                                          std::fclose);
  if (!file) return 0;
  // Starting from 0 and feeding 64 KiB blocks through CRC32 gives the CRC of the whole file; an
  // empty file also yields 0.
  uint32_t crc = 0;
  char buffer[65536];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
    crc = CRC32(std::string_view(buffer, got), crc);
  // A directory opens but fails to read.
  return std::ferror(file.get()) ? 0 : crc;
}

std::string SHA256Hex(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // A failed digest is empty, so the hex text is empty too rather than 64 digits.
  const std::string digest = Digest(EVP_sha256(), text);
  std::string out;
  out.reserve(digest.size() * 2);
  for (char c : digest) {
    const auto byte = static_cast<unsigned char>(c);
    out += kHex[byte >> 4];
    out += kHex[byte & 0x0F];
  }
  return out;
}

std::string Base64Encode(std::string_view bytes) {
  // 4 characters per 3 bytes plus the terminating zero.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                     reinterpret_cast<const unsigned char*>(bytes.data()),
                                     static_cast<int>(bytes.size()));
  // Cuts off the zero terminator; a result of 0 or less leaves an empty string.
  out.resize(length > 0 ? static_cast<size_t>(length) : 0);
  return out;
}

bool Base64Decode(std::string_view text, std::string& out) {
  out.clear();
  std::string clean;
  clean.reserve(text.size());
  for (char c : text)
    if (c != '\r' && c != '\n') clean += c;
  // Checked after CR and LF are removed, so a text wrapped over several lines still divides into
  // groups of four.
  if (clean.size() % 4 != 0) return false;
  if (clean.empty()) return true;
  // Three bytes per group of four, plus one spare byte.
  std::string bytes(clean.size() / 4 * 3 + 1, '\0');
  const int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                     reinterpret_cast<const unsigned char*>(clean.data()),
                                     static_cast<int>(clean.size()));
  if (length < 0) return false;
  // The block decoder counts the padding as zero bytes; the "=" signs say how many.
  size_t size = static_cast<size_t>(length);
  // For "QQ==" the decoder reports 3 bytes; the two "=" signs bring it down to 1.
  if (clean.back() == '=') --size;
  if (clean[clean.size() - 2] == '=') --size;
  bytes.resize(size);
  out = std::move(bytes);
  return true;
}

std::string WebSocketAcceptKey(std::string_view clientKey) {
  std::string input(clientKey);
  input += "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
  return Base64Encode(Digest(EVP_sha1(), input));
}

bool HashSplit(std::string_view stored, std::string& salt, std::string& hash) {
  const size_t dash = stored.find('-');
  if (dash == std::string_view::npos) {
    salt.clear();
    hash.clear();
    return false;
  }
  salt = std::string(stored.substr(0, dash));
  // Takes at most 64 characters, the length of a SHA256Hex result; a salt cannot contain "-",
  // since the split is at the first one.
  hash = std::string(stored.substr(dash + 1, 64));
  return true;
}

std::string HexCode(int64_t value) {
  // Negating in unsigned arithmetic keeps the most negative int64_t in range: -31 becomes 31 and
  // prints as "(0000001F)".
  const uint64_t magnitude =
      value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  // Formatted in one go: g++ 12 at -O3 mistakes "(" + digits for an
  // overlapping copy (-Wrestrict).
  char text[24];
  std::snprintf(text, sizeof text, value < 0 ? "(%08llX)" : "%08llX",
                static_cast<unsigned long long>(magnitude));
  return text;
}

}  // namespace q7
