#pragma once
// Unix-domain stream sockets named by a file path: the control link between
// the server and quillon7ctl. A path longer than a socket address can hold
// (deep data folders) is reached through the folder's descriptor
// (/proc/self/fd/N/name), so any data folder works.
//
// Every function may be called from any thread; descriptors are close-on-exec.
#include <string>
#include <sys/types.h>

namespace q7 {

// A descriptor closed when the holder goes.
class TFileHandle {
 public:
  TFileHandle() = default;
  explicit TFileHandle(int fd) : FFd(fd) {}
  ~TFileHandle() { Reset(); }
  TFileHandle(TFileHandle&& other) noexcept : FFd(other.Release()) {}
  TFileHandle& operator=(TFileHandle&& other) noexcept;
  TFileHandle(const TFileHandle&) = delete;
  TFileHandle& operator=(const TFileHandle&) = delete;

  int Get() const { return FFd; }
  bool Valid() const { return FFd >= 0; }
  int Release();
  void Reset(int fd = -1);

 private:
  int FFd = -1;
};

// A listening socket and the file that names it.
struct TLocalListener {
  TFileHandle Socket;
  std::string Path;
  dev_t Device = 0;  // the socket file's identity, so that only our own
  ino_t Inode = 0;   // file is removed
};

// Creates a listening socket file at `path`, readable and writable by the
// owner only (mode 0600, set before the file appears under its name). The
// first server wins: when a live server answers at `path` the call fails;
// a stale socket file left by a process that died is replaced. Anything
// else at `path` (a regular file) is left alone and the call fails. On
// failure the socket is invalid and `error` says why.
TLocalListener ListenLocal(const std::string& path, std::string& error);

// Closes the socket and removes its file when that is still ours (another
// server may have replaced a file it found stale meanwhile).
void CloseLocal(TLocalListener& listener);

// Connects to the socket file at `path`; invalid handle and `error` on failure.
TFileHandle ConnectLocal(const std::string& path, std::string& error);

// The user ID of the process at the other end of a connected socket; -1
// when it cannot be read.
long PeerUid(int fd);

}  // namespace q7
