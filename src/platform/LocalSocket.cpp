/*
 * Creates, connects to and removes Unix-domain stream sockets named by file paths, with
 * TFileHandle owning each descriptor and closing it on Reset. Paths too long for sockaddr_un are
 * reached through /proc/self/fd and an open descriptor of their folder. ListenLocal binds under a
 * temporary name and links it into place, recording the socket file's device and inode so that
 * CloseLocal later unlinks only that same file. PeerUid reports the user id of a connected peer.
 */
#include "platform/LocalSocket.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace q7 {
namespace {

std::string ErrnoText(const char* what) {
  return std::string(what) + ": " + std::strerror(errno);
}

// A path short enough for sockaddr_un: the path itself, or the name inside
// the folder's descriptor (kept open in `folder` while the path is used).
std::string ShortPath(const std::string& path, TFileHandle& folder) {
  if (path.size() < sizeof(sockaddr_un::sun_path)) return path;
  const size_t slash = path.rfind('/');
  // For "/a/b/s.sock" the folder is "/a/b/" and the name "s.sock"; a bare name uses the current
  // folder.
  const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  folder.Reset(::open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  // When the folder cannot be opened the long path is returned, and FillAddress then fails with
  // ENAMETOOLONG.
  if (!folder.Valid()) return path;
  return "/proc/self/fd/" + std::to_string(folder.Get()) + "/" + name;
}

bool FillAddress(const std::string& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) {
    errno = ENAMETOOLONG;
    return false;
  }
  std::memcpy(address.sun_path, path.data(), path.size());
  return true;
}

TFileHandle NewSocket() {
  return TFileHandle(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
}

// Connects `path` (already short); errno tells why not.
TFileHandle ConnectShort(const std::string& path) {
  sockaddr_un address;
  if (!FillAddress(path, address)) return {};
  TFileHandle handle = NewSocket();
  if (!handle.Valid()) return {};
  if (::connect(handle.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
    return {};
  return handle;
}

}  // namespace

TFileHandle& TFileHandle::operator=(TFileHandle&& other) noexcept {
  // Release leaves the other handle at -1, so the descriptor is closed only once; the self-check
  // stops a handle from closing its own descriptor.
  if (this != &other) Reset(other.Release());
  return *this;
}

int TFileHandle::Release() {
  const int fd = FFd;
  FFd = -1;
  return fd;
}

void TFileHandle::Reset(int fd) {
  if (FFd >= 0) ::close(FFd);
  FFd = fd;
}

TLocalListener ListenLocal(const std::string& path, std::string& error) {
  TLocalListener listener;
  TFileHandle folder;
  const std::string target = ShortPath(path, folder);
  struct stat existing;
  if (::lstat(target.c_str(), &existing) == 0) {
    if (!S_ISSOCK(existing.st_mode)) {
      error = path + " exists and is not a socket";
      return {};
    }
    // A successful connect means a live listener owns the socket; a refused one means the file was
    // left behind.
    if (ConnectShort(target).Valid()) {
      error = "another server is running on " + path;
      return {};
    }
    ::unlink(target.c_str());  // left by a process that died
  }
  // Bound under a private name, made owner-only, then linked to its real
  // name: nobody can connect before the mode is set, and link() fails when
  // another server took the name meanwhile.
  const std::string temporary = target + "." + std::to_string(::getpid()) + ".new";
  ::unlink(temporary.c_str());
  sockaddr_un address;
  TFileHandle handle = NewSocket();
  if (!FillAddress(temporary, address) || !handle.Valid() ||
      ::bind(handle.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    error = ErrnoText(path.c_str());
    return {};
  }
  struct stat created;
  // link fails when the target name already exists, so two servers starting together cannot both
  // claim it.
  const bool ready = ::chmod(temporary.c_str(), 0600) == 0 && ::listen(handle.Get(), 16) == 0 &&
                     ::link(temporary.c_str(), target.c_str()) == 0 &&
                     ::lstat(target.c_str(), &created) == 0;
  // The error text is taken before the unlink below, which could change errno; the temporary name
  // is removed either way, and on success the socket stays reachable under the target name.
  if (!ready) error = ErrnoText(path.c_str());
  ::unlink(temporary.c_str());
  if (!ready) return {};
  listener.Socket = std::move(handle);
  listener.Path = path;
  listener.Device = created.st_dev;
  listener.Inode = created.st_ino;
  return listener;
}

void CloseLocal(TLocalListener& listener) {
  if (!listener.Socket.Valid()) return;
  listener.Socket.Reset();
  TFileHandle folder;
  const std::string target = ShortPath(listener.Path, folder);
  struct stat atPath;
  // Another server may have put its own socket at this path since; matching device and inode
  // leaves that socket in place.
  if (::lstat(target.c_str(), &atPath) == 0 && atPath.st_dev == listener.Device &&
      atPath.st_ino == listener.Inode)
    ::unlink(target.c_str());
}

TFileHandle ConnectLocal(const std::string& path, std::string& error) {
  TFileHandle folder;
  TFileHandle handle = ConnectShort(ShortPath(path, folder));
  if (!handle.Valid()) error = ErrnoText(path.c_str());
  return handle;
}

long PeerUid(int fd) {
  ucred peer;
  socklen_t size = sizeof peer;
  // Returns -1 when the peer's credentials cannot be read.
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return -1;
  return static_cast<long>(peer.uid);
}

}  // namespace q7
