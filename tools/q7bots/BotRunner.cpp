#include "BotRunner.h"

#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "support/WebSocketClient.h"

namespace q7::bots {

int64_t SteadyMicros() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

struct TBotRunner::TConnection {
  TConnection(TBotConfig config, TBotFigures& figures) : Bot(std::move(config), figures) {}
  TBotPlayer Bot;
  std::unique_ptr<q7::test::TWebSocketClient> Ws;
  std::string In;  // bytes read and not yet a whole frame
  int64_t ConnectAt = 0;
  bool Connected = false;
  bool EverConnected = false;
  int Refusals = 0;  // connections in a row that ended before a login
};

namespace {

// The pause before connecting again: a second or two after a drop (the
// reconnections of a server restart spread over a second), doubling with
// each connection in a row that ended before a login (a full server), up
// to half a minute.
int64_t RetryDelayUs(size_t index, int refusals) {
  const int64_t base = int64_t{1000000} << std::min(refusals, 5);
  return std::min<int64_t>(base, 30000000) + (static_cast<int64_t>(index) % 1000) * 1000;
}

}  // namespace

TBotRunner::TBotRunner(TBotTarget target, std::vector<TBotConfig> bots)
    : FTarget(std::move(target)) {
  FEpoll = epoll_create1(EPOLL_CLOEXEC);
  for (TBotConfig& config : bots)
    FBots.push_back(std::make_unique<TConnection>(std::move(config), FFigures));
}

TBotRunner::~TBotRunner() {
  if (FEpoll >= 0) close(FEpoll);
}

std::vector<std::string> TBotRunner::Failures() const {
  std::vector<std::string> failures;
  for (const auto& c : FBots)
    if (!c->Bot.Failure().empty()) failures.push_back(c->Bot.Name() + ": " + c->Bot.Failure());
  return failures;
}

void TBotRunner::Connect(size_t index, int64_t now) {
  TConnection& c = *FBots[index];
  c.Ws = std::make_unique<q7::test::TWebSocketClient>();
  q7::test::TWsHandshake handshake;
  handshake.Host = FTarget.Host + ":" + std::to_string(FTarget.Port);
  handshake.Origin = "http://" + FTarget.Host;
  if (!c.Ws->Connect(FTarget.Host, FTarget.Port) || !c.Ws->Handshake(handshake)) {
    ++FConnectFailures;
    c.Ws.reset();
    c.ConnectAt = now + RetryDelayUs(index, c.Refusals++);
    return;
  }
  epoll_event event{};
  event.events = EPOLLIN;
  event.data.u64 = index;
  epoll_ctl(FEpoll, EPOLL_CTL_ADD, c.Ws->Socket().Fd(), &event);
  c.Connected = true;
  if (c.EverConnected) ++FFigures.Reconnects;
  c.EverConnected = true;
  c.In.clear();
  Send(index, c.Bot.Start(now), now);
}

void TBotRunner::Drop(size_t index, int64_t now) {
  TConnection& c = *FBots[index];
  if (!c.Connected) return;
  epoll_ctl(FEpoll, EPOLL_CTL_DEL, c.Ws->Socket().Fd(), nullptr);
  const bool loggedIn = c.Bot.State() >= bsLobby;
  c.Ws.reset();
  c.Connected = false;
  c.Bot.Disconnected();
  if (loggedIn) c.Refusals = 0;
  else ++FConnectFailures;
  c.ConnectAt = now + RetryDelayUs(index, loggedIn ? 0 : c.Refusals++);
}

void TBotRunner::Send(size_t index, const std::vector<std::string>& texts, int64_t now) {
  TConnection& c = *FBots[index];
  for (const std::string& text : texts) {
    if (!c.Connected) return;
    if (!c.Ws->SendText(text)) Drop(index, now);
  }
}

// Frames from the server are never masked; text frames go to the bot, a
// close frame or the end of the stream drops the connection.
void TBotRunner::ReadFrom(size_t index, int64_t now) {
  TConnection& c = *FBots[index];
  char buffer[65536];
  for (;;) {
    ssize_t got = recv(c.Ws->Socket().Fd(), buffer, sizeof buffer, MSG_DONTWAIT);
    if (got > 0) {
      c.In.append(buffer, static_cast<size_t>(got));
      if (static_cast<size_t>(got) < sizeof buffer) break;
      continue;
    }
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    if (got < 0 && errno == EINTR) continue;
    return Drop(index, now);
  }
  size_t at = 0;
  while (c.Connected && c.In.size() - at >= 2) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(c.In.data() + at);
    uint64_t length = bytes[1] & 0x7F;
    size_t header = 2;
    if (length >= 126) {
      size_t extra = length == 126 ? 2 : 8;
      if (c.In.size() - at < header + extra) break;
      length = 0;
      for (size_t i = 0; i < extra; ++i) length = (length << 8) | bytes[header + i];
      header += extra;
    }
    if (c.In.size() - at < header + length) break;
    const uint8_t opcode = bytes[0] & 0x0F;
    if (opcode == 8) return Drop(index, now);
    if (opcode == 1) {
      std::string payload = c.In.substr(at + header, static_cast<size_t>(length));
      Send(index, c.Bot.Receive(payload, now), now);
    }
    at += header + static_cast<size_t>(length);
  }
  if (c.Connected) c.In.erase(0, at);
}

void TBotRunner::Run(const std::atomic<bool>& stop) {
  const int64_t start = SteadyMicros();
  FFigures.MeasureFromUs = start + FTarget.WarmupUs;
  for (size_t i = 0; i < FBots.size(); ++i)
    FBots[i]->ConnectAt = start + static_cast<int64_t>(i) * FTarget.RampUs;
  int64_t nextTick = start;
  epoll_event events[256];
  while (!stop.load(std::memory_order_relaxed)) {
    int ready = epoll_wait(FEpoll, events, 256, 10);
    for (int e = 0; e < ready; ++e) {
      size_t index = static_cast<size_t>(events[e].data.u64);
      // The clock is read for each connection: a click answered here is
      // timed from when it is really sent, not from the start of the batch.
      if (FBots[index]->Connected) ReadFrom(index, SteadyMicros());
    }
    const int64_t now = SteadyMicros();
    if (now < nextTick) continue;
    nextTick = now + 20000;
    for (size_t i = 0; i < FBots.size(); ++i) {
      TConnection& c = *FBots[i];
      if (!c.Connected) {
        if (now >= c.ConnectAt && c.Bot.Failure().empty()) Connect(i, now);
        continue;
      }
      Send(i, c.Bot.Tick(now), now);
    }
  }
}

}  // namespace q7::bots
