/*
 * Turns a handler's collected lines into answer text in either name=value or JSON form. TApiAnswer
 * keeps the lines in a TPacket: Text quotes its value in JSON mode, while Number and Raw store the
 * value as given. APIOk then renders the TPacket, adding only the quotes around names, and
 * APIError renders a refusal. TApiList keeps its fields, a selection flag for each field and its
 * items, and writes them either as numbered lines or as one array per selected field. WriteFields
 * and WriteNumberedLines cover a single item and a game's kept numbered lines.
 */
#include "integration/api/ApiAnswer.h"

#include "core/AmountText.h"
#include "core/Json.h"
#include "core/Strings.h"

namespace q7 {

// Only this method quotes a value; APIOk inserts stored values as they stand, so a JSON text must
// already be quoted here.
void TApiAnswer::Text(std::string_view name, std::string_view value) {
  if (FJson) {
    FLines.Add(name, JSONQuote(value));
  } else {
    FLines.Add(name, value);
  }
}

void TApiAnswer::Number(std::string_view name, int64_t value) {
  FLines.Add(name, value);
}

void TApiAnswer::Number(std::string_view name, Amount value) {
  FLines.Add(name, AmountToStr(value));
}

void TApiAnswer::Raw(std::string_view name, std::string_view value) {
  FLines.Add(name, value);
}

// In text mode the message is not escaped and no CR LF follows, unlike the lines of APIOk.
std::string APIError(bool json, std::string_view message) {
  if (json) return "{\"Result\":\"Error\",\"Error\":" + JSONQuote(message) + "}";
  return "Result=Error\r\nError=" + std::string(message);
}

// For example, one line Balance=5 gives "Result=Ok\r\nBalance=5\r\n" in text mode and
// {"Result":"Ok","Balance":5} in JSON. With no lines, the text answer is "Result=Ok" alone.
std::string APIOk(bool json, const TPacket& lines) {
  std::string text = json ? "{\"Result\":\"Ok\"" : "Result=Ok";
  if (!json && lines.Count() > 0) text += "\r\n";
  for (size_t i = 0; i < lines.Count(); ++i) {
    if (json) {
      text += ",";
      JSONQuoteTo(text, lines.NameAt(i));
      text += ":";
      text += lines.ValueAt(i);
    } else {
      text += lines.LineAt(i);
      text += "\r\n";
    }
  }
  if (json) text += "}";
  return text;
}

// Names are trimmed and compared without case. For example, " player,BALANCE,,x" selects Player
// and Balance. The empty name and "x" match nothing, and a trailing comma simply ends the loop.
TApiList::TApiList(std::vector<TField> fields, std::string_view selection)
    : FFields(std::move(fields)), FSelected(FFields.size(), false) {
  std::string_view rest = selection;
  while (!rest.empty()) {
    const size_t comma = rest.find(',');
    const std::string_view name = Trim(rest.substr(0, comma));
    for (size_t i = 0; i < FFields.size(); ++i)
      if (SameText(FFields[i].Name, name)) FSelected[i] = true;
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
}

TApiList::TApiList(std::vector<TField> fields)
    : FFields(std::move(fields)), FSelected(FFields.size(), true) {}

// An unknown field name answers false.
bool TApiList::Selected(std::string_view field) const {
  for (size_t i = 0; i < FFields.size(); ++i)
    if (SameText(FFields[i].Name, field)) return FSelected[i];
  return false;
}

bool TApiList::AnySelected() const {
  for (bool selected : FSelected)
    if (selected) return true;
  return false;
}

// Resizing pads missing values with "" and drops extra ones, so every item has exactly one value
// per field, as WriteTo indexes it.
void TApiList::Add(std::vector<std::string> values) {
  values.resize(FFields.size());
  FItems.push_back(std::move(values));
}

// In text mode, with Player and Balance selected and two items, the lines after the count are
// Player1, Balance1, Player2, Balance2. In JSON mode there is one array per selected field, in
// field order.
void TApiList::WriteTo(TApiAnswer& answer, std::string_view countName) const {
  if (!countName.empty()) answer.Number(countName, static_cast<int64_t>(FItems.size()));
  if (!answer.Json()) {
    for (size_t item = 0; item < FItems.size(); ++item)
      for (size_t f = 0; f < FFields.size(); ++f)
        if (FSelected[f])
          answer.Raw(FFields[f].Name + std::to_string(item + 1), FItems[item][f]);
    return;
  }
  for (size_t f = 0; f < FFields.size(); ++f) {
    if (!FSelected[f]) continue;
    std::vector<std::string_view> values;
    values.reserve(FItems.size());
    // A number never goes out empty: that would break the array.
    for (const auto& item : FItems)
      values.push_back(item[f].empty() && !FFields[f].Quoted ? std::string_view("0") : item[f]);
    answer.Raw(FFields[f].Name, JSONArray(values, FFields[f].Quoted));
  }
}

// Stops at the shorter of the two lists. Text values go through Text, so they are quoted in JSON;
// an empty number is written as "0".
void WriteFields(TApiAnswer& answer, const std::vector<TApiList::TField>& fields,
                 const std::vector<std::string>& values) {
  for (size_t i = 0; i < fields.size() && i < values.size(); ++i) {
    if (fields[i].Quoted) {
      answer.Text(fields[i].Name, values[i]);
    } else {
      answer.Raw(fields[i].Name, values[i].empty() ? "0" : values[i]);
    }
  }
}

// In text mode the lines are copied whatever `fields` and `count` say. In JSON mode, item numbers
// 1 to `count` are looked up by name for each field.
void WriteNumberedLines(TApiAnswer& answer, const TPacket& lines, int64_t count,
                        const std::vector<TApiList::TField>& fields) {
  if (!answer.Json()) {
    for (size_t i = 0; i < lines.Count(); ++i) answer.Raw(lines.NameAt(i), lines.ValueAt(i));
    return;
  }
  for (const TApiList::TField& field : fields) {
    std::vector<std::string> items;
    for (int64_t i = 1; i <= count; ++i) items.push_back(lines.Value(field.Name + std::to_string(i)));
    answer.Raw(field.Name, JSONArray(items, field.Quoted));
  }
}

}  // namespace q7
