#pragma once
// The control link: the control panel's channel into the running server, a
// Unix-domain stream socket "Quillon7Pipe" in the data folder. The file is
// owner-only (mode 0600) and a connection from another user ID is closed at
// once (SO_PEERCRED), so only the account the server runs as (or root
// through it, with sudo -u) can see it. Messages are JSON objects, one per
// line, both ways. The server answers one command, {"Command":"Debug"}
// (any case), with the diagnostic report; everything else is ignored. The
// status record is pushed to every client at each status refresh, and the
// latest one to a client as it connects, so a new panel shows the state at
// once.
//
// The first server on a data folder holds the link; a second one runs
// without it ("Named Pipe server could not be started").
//
// Threads: "QL_Pipe" accepts and reads the clients and answers "Debug" on
// itself; Broadcast may come from any thread. Lock order: FLock is a leaf
// (the report is built before it is taken).
#include <cstddef>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/ErrorText.h"
#include "core/Mutex.h"
#include "platform/LocalSocket.h"

namespace q7 {

// The socket file of a data folder ("/.../Quillon 7/Quillon7Pipe").
std::string ControlSocketPath(const std::string& dataFolder);

// The text after the first line of the diagnostic report. Pipe thread.
using TReportBuilder = std::function<std::string()>;

class TControlLink {
 public:
  TControlLink() = default;
  ~TControlLink();  // Stop()
  TControlLink(const TControlLink&) = delete;
  TControlLink& operator=(const TControlLink&) = delete;

  // Creates the socket file and starts the thread; the error text when the
  // link could not be made (another server holds it, the folder is not
  // writable). Service thread.
  [[nodiscard]] TErrorText Start(const std::string& dataFolder, TReportBuilder report);
  // Closes every client and removes the socket file. Service thread.
  void Stop();
  bool Active() const { return FThread.joinable(); }

  // One JSON text (without its line end) to every client. A client that
  // cannot take it at once (a stalled reader) is dropped rather than
  // waited for. Any thread.
  void Broadcast(const std::string& json);
  // Connected clients. Any thread.
  size_t ClientCount() const;

 private:
  struct TClient {
    TFileHandle Socket;
    std::string Input;  // what came in since the last line end
  };

  void Loop();
  void Accept();
  // False when the client is to go.
  bool Read(TClient& client);
  void Answer(TClient& client, const std::string& line);

  TLocalListener FListener;
  TFileHandle FWakeRead;
  TFileHandle FWakeWrite;
  TReportBuilder FReport;
  std::thread FThread;
  mutable TMutex FLock;
  std::vector<TClient> FClients GUARDED_BY(FLock);
  std::string FLastLine GUARDED_BY(FLock);  // the latest broadcast, with its line end
};

}  // namespace q7
