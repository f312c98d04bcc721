/*
 * Builds packets by appending each line's text to one buffer, FText, and recording its offsets
 * (Start, Equals, End) in FLines; the accessors cut views out of that buffer. Look-ups scan the
 * lines in order, so the first matching name wins. JSONObject, CommandText and EventText write the
 * lines out. ParseCommand, ParseEvent and ParseLines rebuild packets through AddLine, which splits
 * each piece at its first "=".
 */
#include "core/Packet.h"

#include <charconv>

#include "core/AmountText.h"
#include "core/ErrorText.h"
#include "core/Json.h"
#include "core/Strings.h"
#include "core/TextHelpers.h"

namespace q7 {

void TPacket::AppendLine(std::string_view name, std::string_view value, bool hasEquals) {
  // Offsets are 32-bit; input that could pass 4 GiB is refused long before here.
  Q7_CHECK(FText.size() + name.size() + value.size() < UINT32_MAX);
  TLine line;
  line.Start = static_cast<uint32_t>(FText.size());
  FText.append(name);
  // Without "=", Equals equals End, which ValueAt reads as an empty value. For "a=1" appended at
  // offset 0: Start 0, Equals 1, End 3.
  line.Equals = static_cast<uint32_t>(FText.size());
  if (hasEquals) {
    FText += '=';
    FText.append(value);
  }
  line.End = static_cast<uint32_t>(FText.size());
  FLines.push_back(line);
}

TPacket& TPacket::Add(std::string_view name, std::string_view value) {
  AppendLine(name, value, true);
  return *this;
}

TPacket& TPacket::AddNumber(std::string_view name, int64_t value) {
  char digits[24];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  (void)ec;  // 24 characters always hold a 64-bit number
  AppendLine(name, std::string_view(digits, static_cast<size_t>(end - digits)), true);
  return *this;
}

TPacket& TPacket::Add(std::string_view name, Amount value) {
  AppendLine(name, AmountToStr(value), true);
  return *this;
}

TPacket& TPacket::AddQuoted(std::string_view name, std::string_view text) {
  Q7_CHECK(FText.size() + name.size() + 2 * text.size() + 2 < UINT32_MAX);
  TLine line;
  line.Start = static_cast<uint32_t>(FText.size());
  FText.append(name);
  line.Equals = static_cast<uint32_t>(FText.size());
  FText += '=';
  JSONQuoteTo(FText, text);
  line.End = static_cast<uint32_t>(FText.size());
  FLines.push_back(line);
  return *this;
}

TPacket& TPacket::AddLine(std::string_view line) {
  // Only the first "=" splits the line: "a=b=c" gives name "a" and value "b=c".
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos)
    AppendLine(line, {}, false);
  else
    AppendLine(line.substr(0, equals), line.substr(equals + 1), true);
  return *this;
}

TPacket& TPacket::Set(std::string_view name, std::string_view value) {
  const int index = Find(name);
  if (index < 0) return Add(name, value);
  // The old text stays in the buffer unused; the line points at a new copy.
  const std::string ownName(NameAt(static_cast<size_t>(index)));
  AppendLine(ownName, value, true);
  // The new line takes the old line's slot, so its position in the packet is kept; pop_back drops
  // the duplicate entry.
  FLines[static_cast<size_t>(index)] = FLines.back();
  FLines.pop_back();
  return *this;
}

void TPacket::Clear() {
  FText.clear();
  FLines.clear();
}

void TPacket::Reserve(size_t lines, size_t bytes) {
  FLines.reserve(lines);
  FText.reserve(bytes);
}

std::string_view TPacket::NameAt(size_t i) const {
  const TLine& line = FLines[i];
  return std::string_view(FText).substr(line.Start, line.Equals - line.Start);
}

std::string_view TPacket::ValueAt(size_t i) const {
  const TLine& line = FLines[i];
  if (line.Equals == line.End) return {};
  // For "a=" the substring starts at End with length 0, giving an empty value too.
  return std::string_view(FText).substr(line.Equals + 1, line.End - line.Equals - 1);
}

std::string_view TPacket::LineAt(size_t i) const {
  const TLine& line = FLines[i];
  return std::string_view(FText).substr(line.Start, line.End - line.Start);
}

int TPacket::Find(std::string_view name) const {
  for (size_t i = 0; i < FLines.size(); ++i)
    if (SameText(NameAt(i), name)) return static_cast<int>(i);
  return -1;
}

std::string TPacket::Value(std::string_view name) const {
  const int index = Find(name);
  return index < 0 ? std::string() : std::string(ValueAt(static_cast<size_t>(index)));
}

int64_t TPacket::Integer(std::string_view name, int64_t defaultValue) const {
  const int index = Find(name);
  if (index < 0) return defaultValue;
  return StrToIntDef(ValueAt(static_cast<size_t>(index)), defaultValue);
}

Amount TPacket::AmountValue(std::string_view name, Amount defaultValue) const {
  const int index = Find(name);
  if (index < 0) return defaultValue;
  return StrToAmount(ValueAt(static_cast<size_t>(index)), defaultValue);
}

bool TPacket::Bool(std::string_view name, bool defaultValue) const {
  const int index = Find(name);
  if (index < 0) return defaultValue;
  return TextToBool(ValueAt(static_cast<size_t>(index)), defaultValue);
}

std::string TPacket::Join(std::string_view separator) const {
  std::string out;
  // FText may still hold stale text left by Set, so this size is an upper bound.
  out.reserve(FText.size() + FLines.size() * separator.size());
  for (size_t i = 0; i < FLines.size(); ++i) {
    if (i > 0) out.append(separator);
    out.append(LineAt(i));
  }
  return out;
}

std::string JSONObject(const TPacket& packet) {
  size_t size = 2;
  // Each line grows by at most 4 characters: two quotes, a colon in place of "=" and a comma. The
  // 2 covers the braces.
  for (size_t i = 0; i < packet.Count(); ++i) size += packet.LineAt(i).size() + 4;
  std::string out;
  out.reserve(size);
  out += '{';
  for (size_t i = 0; i < packet.Count(); ++i) {
    if (i > 0) out += ',';
    out += '"';
    out.append(packet.NameAt(i));
    out += "\":";
    out.append(packet.ValueAt(i));
  }
  out += '}';
  return out;
}

namespace {

// Joins the lines with `separator`, writing `separator` inside names and
// values as a blank so that no line can split into two.
std::string JoinSafely(const TPacket& packet, char separator) {
  std::string out;
  for (size_t i = 0; i < packet.Count(); ++i) {
    if (i > 0) out += separator;
    const size_t start = out.size();
    out.append(packet.LineAt(i));
    // Only the part just appended is scanned, so the separators between lines are kept.
    for (size_t j = start; j < out.size(); ++j)
      if (out[j] == separator) out[j] = ' ';
  }
  return out;
}

TPacket SplitLines(std::string_view text, char separator) {
  TPacket packet;
  size_t pos = 0;
  // With <=, a trailing separator yields one final empty piece, which is skipped. An empty text
  // likewise gives an empty packet.
  while (pos <= text.size()) {
    size_t end = text.find(separator, pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(pos, end - pos);
    if (!line.empty()) packet.AddLine(line);
    pos = end + 1;
  }
  return packet;
}

}  // namespace

std::string CommandText(const TPacket& packet) {
  return JoinSafely(packet, '|');
}
TPacket ParseCommand(std::string_view text) {
  return SplitLines(text, '|');
}
std::string EventText(const TPacket& packet) {
  return JoinSafely(packet, '\r');
}
TPacket ParseEvent(std::string_view text) {
  return SplitLines(text, '\r');
}

TPacket ParseLines(std::string_view text) {
  TPacket packet;
  size_t pos = 0;
  while (pos < text.size()) {
    // A line ends at either CR or LF. The steps below skip one CR and then one LF, so CR LF counts
    // as one break.
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(pos, end - pos);
    if (!line.empty()) packet.AddLine(line);
    pos = end;
    if (pos < text.size() && text[pos] == '\r') ++pos;
    if (pos < text.size() && text[pos] == '\n') ++pos;
  }
  return packet;
}

}  // namespace q7
