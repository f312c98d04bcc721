/*
 * Runs the control link: a listening local socket, a wake pipe and one poll thread that accepts,
 * reads and answers clients. Start opens the socket and the pipe before it launches the thread.
 * Stop writes a byte to the pipe to end the poll loop, joins the thread, then drops the clients
 * and closes the socket. The client list and the last broadcast line are shared under FLock
 * between the pipe thread and any thread calling Broadcast. Only the pipe thread adds or removes
 * clients.
 */
#include "panel/ControlLink.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "core/Json.h"
#include "core/Log.h"
#include "core/Strings.h"
#include "core/ThreadGuard.h"
#include "panel/StatusRecord.h"
#include "platform/ThreadName.h"

namespace q7 {
namespace {

constexpr size_t kMaxClients = 16;
// A control message is a short command; anything longer is not a client.
constexpr size_t kMaxLine = 64 * 1024;
// A Debug answer may be larger than the socket buffer: the client gets this
// long to take it.
constexpr int kAnswerWaitMs = 5000;

// Writes all of `text`, waiting up to `waitMs` for room; false on failure.
bool SendAll(int fd, const std::string& text, int waitMs) {
  // With waitMs 0, a full socket buffer fails the send at once. With a wait, it polls for room and
  // retries, failing if poll times out or errors. A send that returns 0 also fails.
  size_t sent = 0;
  while (sent < text.size()) {
    const ssize_t n =
        ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      sent += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waitMs > 0) {
      pollfd room{fd, POLLOUT, 0};
      if (::poll(&room, 1, waitMs) > 0) continue;
    }
    return false;
  }
  return true;
}

}  // namespace

std::string ControlSocketPath(const std::string& dataFolder) {
  std::string path = dataFolder;
  // A separator is added only when missing: "/data" and "/data/" both give "/data/Quillon7Pipe",
  // and an empty folder gives the bare name.
  if (!path.empty() && path.back() != '/') path += '/';
  return path + "Quillon7Pipe";
}

TControlLink::~TControlLink() {
  Stop();
}

TErrorText TControlLink::Start(const std::string& dataFolder, TReportBuilder report) {
  // Stopping first means a second Start replaces a running link instead of leaving its thread
  // joinable.
  Stop();
  std::string error;
  FListener = ListenLocal(ControlSocketPath(dataFolder), error);
  if (!FListener.Socket.Valid()) return error;
  int wake[2];
  // Both pipe ends are non-blocking, so Stop's write never blocks. If the pipe cannot be made, the
  // listener is closed again and the failed Start holds nothing.
  if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
    CloseLocal(FListener);
    return "pipe: " + std::string(std::strerror(errno));
  }
  FWakeRead.Reset(wake[0]);
  FWakeWrite.Reset(wake[1]);
  FReport = std::move(report);
  FThread = std::thread([this] { Loop(); });
  return {};
}

void TControlLink::Stop() {
  // Does nothing unless Start made a thread, so the destructor may call it after a failed Start.
  if (!FThread.joinable()) return;
  const char stop = 1;
  (void)!::write(FWakeWrite.Get(), &stop, 1);
  FThread.join();
  {
    TLock lock(FLock);
    FClients.clear();
  }
  CloseLocal(FListener);
  FWakeRead.Reset();
  FWakeWrite.Reset();
}

void TControlLink::Broadcast(const std::string& json) {
  const std::string line = json + "\n";
  TLock lock(FLock);
  // Kept so that Accept can send a new client the latest status at once.
  FLastLine = line;
  for (TClient& client : FClients) {
    // Shut down, not closed: only the pipe thread closes (and so frees the
    // descriptor number), so a number in its poll list is never reused.
    if (!SendAll(client.Socket.Get(), line, 0)) ::shutdown(client.Socket.Get(), SHUT_RDWR);
  }
}

size_t TControlLink::ClientCount() const {
  TLock lock(FLock);
  return FClients.size();
}

void TControlLink::Loop() {
  SetThreadName("QL_Pipe");
  for (;;) {
    // The list is rebuilt on every pass so that clients added or removed since the last poll are
    // watched. Entry 0 is the wake pipe, 1 the listener, and the rest are clients in list order.
    std::vector<pollfd> polled{{FWakeRead.Get(), POLLIN, 0}, {FListener.Socket.Get(), POLLIN, 0}};
    {
      TLock lock(FLock);
      for (const TClient& client : FClients) polled.push_back({client.Socket.Get(), POLLIN, 0});
    }
    // A poll error other than an interrupt ends the thread.
    if (::poll(polled.data(), polled.size(), -1) < 0 && errno != EINTR) return;
    // Any event on the wake pipe, even an error, ends the loop before any client is read.
    if (polled[0].revents != 0) return;
    GuardedPass("PipeThread", [&] {
      if (polled[1].revents & POLLIN) Accept();
      for (size_t i = 2; i < polled.size(); ++i) {
        if (polled[i].revents == 0) continue;
        // Read without the lock (Answer sends under it); only this thread
        // removes clients, so the entry stays.
        TClient* client = nullptr;
        {
          TLock lock(FLock);
          for (TClient& c : FClients)
            if (c.Socket.Get() == polled[i].fd) client = &c;
        }
        // A client that Read rejects is erased from the list: one that is closed, failed, or holds
        // an over-long line. Erasing closes its socket.
        if (client && !Read(*client)) {
          TLock lock(FLock);
          std::erase_if(FClients, [&](const TClient& c) { return c.Socket.Get() == polled[i].fd; });
        }
      }
    });
  }
}

void TControlLink::Accept() {
  TFileHandle socket(::accept4(FListener.Socket.Get(), nullptr, nullptr, SOCK_CLOEXEC));
  if (!socket.Valid()) return;
  const long uid = PeerUid(socket.Get());
  // A connection from any user ID other than the server's effective one is logged. Its socket
  // closes as `socket` goes out of scope.
  if (uid != static_cast<long>(::geteuid())) {
    AddError("Control link: connection of user ID " + std::to_string(uid) + " refused");
    return;
  }
  TLock lock(FLock);
  // The connection is dropped when 16 clients are already connected, or when the latest status
  // cannot be sent to it at once.
  if (FClients.size() >= kMaxClients) return;
  if (!FLastLine.empty() && !SendAll(socket.Get(), FLastLine, 0)) return;
  FClients.push_back({std::move(socket), {}});
}

bool TControlLink::Read(TClient& client) {
  char buffer[4096];
  const ssize_t n = ::recv(client.Socket.Get(), buffer, sizeof buffer, MSG_DONTWAIT);
  // No data yet, or an interrupted read, keeps the client. A closed peer (0) or any other error
  // removes it.
  if (n < 0 && (errno == EAGAIN || errno == EINTR)) return true;
  if (n <= 0) return false;
  client.Input.append(buffer, static_cast<size_t>(n));
  size_t end;
  // Each complete line is answered in order; the rest stays in Input until more data arrives.
  while ((end = client.Input.find('\n')) != std::string::npos) {
    std::string line = client.Input.substr(0, end);
    client.Input.erase(0, end + 1);
    Answer(client, line);
  }
  // Unfinished input longer than 64 KiB drops the client.
  return client.Input.size() <= kMaxLine;
}

void TControlLink::Answer(TClient& client, const std::string& line) {
  const TPacket message = JSONObjectParse(line);
  // Only a Command of "debug", in any case, is answered; other lines are ignored.
  if (LowerCase(message.Value("Command")) != "debug") return;
  // The report is built before FLock is taken, so a slow report does not hold up Broadcast.
  const std::string answer = DebugAnswerJSON(FReport ? FReport() : std::string()) + "\n";
  TLock lock(FLock);
  // Sent under FLock so it cannot interleave with a broadcast line. A client that does not take it
  // within 5 s is shut down, and is removed when its next read fails.
  if (!SendAll(client.Socket.Get(), answer, kAnswerWaitMs))
    ::shutdown(client.Socket.Get(), SHUT_RDWR);
}

}  // namespace q7
