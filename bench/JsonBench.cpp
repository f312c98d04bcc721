// JSONQuote runs for every string value of every client packet; JSONObject
// once per packet per recipient. These measure both on realistic texts.
#include <benchmark/benchmark.h>

#include <string>

#include "core/Json.h"
#include "core/Packet.h"

namespace {

using namespace q7;

const std::string kShortPlain = "Alice_1984";
const std::string kShortEscaped = "say \"hi\"/bye\n";
// A long chat or message text: mostly plain, a few escapes.
std::string LongText(bool escaped) {
  std::string text;
  while (text.size() < 1000)
    text += escaped ? "Nice hand! <a href=\"/hand/123\">see it</a>\n"
                    : "Nice hand, well played by everyone at this table tonight. ";
  return text;
}

void QuoteBench(benchmark::State& state, const std::string& text) {
  for (auto _ : state) benchmark::DoNotOptimize(JSONQuote(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_JSONQuoteShortPlain(benchmark::State& state) {
  QuoteBench(state, kShortPlain);
}
void BM_JSONQuoteShortEscaped(benchmark::State& state) {
  QuoteBench(state, kShortEscaped);
}
void BM_JSONQuoteLongPlain(benchmark::State& state) {
  QuoteBench(state, LongText(false));
}
void BM_JSONQuoteLongEscaped(benchmark::State& state) {
  QuoteBench(state, LongText(true));
}
BENCHMARK(BM_JSONQuoteShortPlain);
BENCHMARK(BM_JSONQuoteShortEscaped);
BENCHMARK(BM_JSONQuoteLongPlain);
BENCHMARK(BM_JSONQuoteLongEscaped);

// A ring table packet of 15 lines as a 9-seat table sends it after an action.
TPacket TablePacket() {
  TPacket packet;
  packet.AddQuoted("Command", "Table")
      .AddQuoted("Table", "Holdem 1/2 NL #3")
      .AddQuoted("Type", "R")
      .Add("Seats", 9)
      .Add("Button", 4)
      .Add("Turn", 6)
      .Add("Pot", "[12.50,0,0,0,0,0,0,0,0]")
      .Add("Board", "[14,27,3,0,0]")
      .Add("Player", R"(["Alice","","Bob_77","Carol","","Dave","Eve","","Frank"])")
      .Add("Chips", "[100,\"\",250.50,87,\"\",1200,45,\"\",300]")
      .Add("Bet", "[2,\"\",0,0,\"\",4,0,\"\",0]")
      .Add("Action", "[8,0,10,9,0,11,0,0,1]")
      .Add("Avatar", "[3,\"\",17,22,\"\",5,9,\"\",41]")
      .Add("Time", "[30,0,30,30,0,30,30,0,30]")
      .AddQuoted("Hand", "1234567");
  return packet;
}

void BM_JSONObjectTablePacket(benchmark::State& state) {
  const TPacket packet = TablePacket();
  size_t bytes = 0;
  for (auto _ : state) {
    std::string json = JSONObject(packet);
    bytes += json.size();
    benchmark::DoNotOptimize(json);
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_JSONObjectTablePacket);

// Building the packet line by line and writing it, as a table does per event.
void BM_BuildAndWriteTablePacket(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(JSONObject(TablePacket()));
}
BENCHMARK(BM_BuildAndWriteTablePacket);

// Reading a typical client request.
void BM_JSONObjectParseRequest(benchmark::State& state) {
  const std::string request =
      R"({"Response":"Button","Table":"Holdem 1/2 NL #3","Type":"R","Button":"Raise","Amount":"12.50"})";
  for (auto _ : state) benchmark::DoNotOptimize(JSONObjectParse(request));
}
BENCHMARK(BM_JSONObjectParseRequest);

}  // namespace
