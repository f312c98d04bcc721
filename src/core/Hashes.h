#pragma once
// Checksums and digests: file CRCs for the client's cache checks, SHA-256
// for password hashes, the WebSocket handshake value, and the hex forms used
// in sort keys. Any thread.
#include <cstdint>
#include <string>
#include <string_view>

namespace q7 {

// CRC-32 (reflected polynomial 0xEDB88320, initial value all ones, final
// complement) of the bytes of a memory block, continuing from `crc`.
uint32_t CRC32(std::string_view bytes, uint32_t crc = 0);
// CRC-32 of a whole file; 0 when the path is empty or the file cannot be read.
uint32_t FileCRC32(const std::string& path);

// SHA-256 of the text's UTF-8 bytes as 64 upper-case hex digits.
std::string SHA256Hex(std::string_view text);

// Base64 with the standard alphabet and "=" padding, on one line.
std::string Base64Encode(std::string_view bytes);
// The bytes of a Base64 text; CR and LF anywhere are skipped. False (`out`
// cleared) for any other character out of the alphabet or a broken length.
bool Base64Decode(std::string_view text, std::string& out);

// Sec-WebSocket-Accept (RFC 6455): Base64 of SHA-1 of key + the fixed GUID.
std::string WebSocketAcceptKey(std::string_view clientKey);

// Splits a salted hash "salt-hash" at its first "-": the salt, and at most
// 64 characters after the "-". False (both cleared) when there is no "-".
bool HashSplit(std::string_view stored, std::string& salt, std::string& hash);

// At least 8 upper-case hex digits ("0000001F"); a negative value is written
// as the digits of its magnitude in parentheses ("(0000001F)").
std::string HexCode(int64_t value);

}  // namespace q7
