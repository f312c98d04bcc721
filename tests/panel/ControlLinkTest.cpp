/*
 * Tests the local control socket the server opens in its data folder: who may bind it, who may
 * connect, what it answers and how it treats its clients. TPanelClient plays the panel side,
 * sending newline-ended JSON and splitting replies into lines through a buffered poll-and-recv
 * loop. Each test starts a TControlLink over a fresh temporary folder and connects clients at the
 * path ControlSocketPath derives from it. Greet is the handshake a test uses before it relies on
 * the link having accepted a client.
 */
#include "panel/ControlLink.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/Json.h"
#include "platform/LocalSocket.h"
#include "support/TempDir.h"

namespace q7 {
namespace {

// A control-panel client: lines in, lines out.
class TPanelClient {
 public:
  explicit TPanelClient(const std::string& path) {
    std::string error;
    FSocket = ConnectLocal(path, error);
    EXPECT_TRUE(FSocket.Valid()) << error;
  }
  // MSG_NOSIGNAL makes a send on a closed link fail instead of raising SIGPIPE. A short send also
  // counts as failure.
  bool Send(const std::string& line) {
    const std::string text = line + "\n";
    return ::send(FSocket.Get(), text.data(), text.size(), MSG_NOSIGNAL) ==
           static_cast<ssize_t>(text.size());
  }
  // The next line; "" when none came within `waitMs` or the link closed.
  std::string Line(int waitMs = 10000) {
    // Lines already buffered are handed out first, and the socket is read only when no newline is
    // buffered. One recv holding several lines can therefore serve several calls.
    for (;;) {
      const size_t end = FBuffer.find('\n');
      if (end != std::string::npos) {
        std::string line = FBuffer.substr(0, end);
        FBuffer.erase(0, end + 1);
        return line;
      }
      pollfd in{FSocket.Get(), POLLIN, 0};
      // A timeout or a poll error gives "".
      if (::poll(&in, 1, waitMs) <= 0) return "";
      char chunk[65536];
      const ssize_t n = ::recv(FSocket.Get(), chunk, sizeof chunk, 0);
      // Zero bytes means the peer closed the link.
      if (n <= 0) return "";
      FBuffer.append(chunk, static_cast<size_t>(n));
    }
  }
  // True when the server closed the link without sending anything.
  bool ClosedSilently(int waitMs = 10000) {
    // A timeout means the link is still open. If readable, one byte of data means the server
    // spoke, while 0 or an error means it closed.
    pollfd in{FSocket.Get(), POLLIN, 0};
    if (::poll(&in, 1, waitMs) <= 0) return false;
    char c;
    return ::recv(FSocket.Get(), &c, 1, 0) <= 0;
  }
  int Fd() const { return FSocket.Get(); }

 private:
  TFileHandle FSocket;
  std::string FBuffer;
};

class ControlLinkTest : public ::testing::Test {
 protected:
  std::string Folder() const { return FDir.File("data") + "/"; }
  std::string Path() const { return ControlSocketPath(Folder()); }
  void SetUp() override { std::filesystem::create_directories(Folder()); }
  // Returns once the link has taken the client: it answers a Debug.
  static void Greet(TPanelClient& client) {
    ASSERT_TRUE(client.Send(R"({"Command":"Debug"})"));
    ASSERT_NE(client.Line().find(R"("Command":"Debug")"), std::string::npos);
  }

  test::TTempDir FDir;
};

TEST_F(ControlLinkTest, TheSocketFileIsTheOwnersOnly) {
  TControlLink link;
  ASSERT_EQ(link.Start(Folder(), {}), "");
  struct stat info;
  // lstat looks at the path itself. The file must be a socket with only owner read and write
  // permissions.
  ASSERT_EQ(::lstat(Path().c_str(), &info), 0);
  EXPECT_TRUE(S_ISSOCK(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  link.Stop();
  EXPECT_FALSE(std::filesystem::exists(Path()));
}

TEST_F(ControlLinkTest, TheFirstServerHoldsTheLink) {
  TControlLink first;
  ASSERT_EQ(first.Start(Folder(), {}), "");
  TControlLink second;
  // The second start reports that another server holds the link and stays inactive.
  EXPECT_NE(second.Start(Folder(), {}).find("another server is running"), std::string::npos);
  EXPECT_FALSE(second.Active());
  second.Stop();
  // The second link's Stop does not remove the first link's socket file.
  EXPECT_TRUE(std::filesystem::exists(Path()));  // the second leaves the first's file alone
}

TEST_F(ControlLinkTest, AStaleSocketIsReplacedAndAnythingElseIsLeftAlone) {
  {
    std::string error;
    // A listener is bound and then closed, leaving the file behind with nobody accepting, as after
    // a crash. Start takes that file over.
    TLocalListener dead = ListenLocal(Path(), error);
    ASSERT_TRUE(dead.Socket.Valid()) << error;
    dead.Socket.Reset();  // the process died: the file stays, nobody answers
  }
  ASSERT_TRUE(std::filesystem::exists(Path()));
  TControlLink link;
  EXPECT_EQ(link.Start(Folder(), {}), "");
  link.Stop();
  // A regular file at the socket path is reported and left in place.
  std::ofstream(Path()) << "not a socket";
  EXPECT_NE(link.Start(Folder(), {}).find("is not a socket"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_regular_file(Path()));
}

TEST_F(ControlLinkTest, DebugInAnyCaseIsAnsweredAndNothingElse) {
  TControlLink link;
  // The callback's text is appended to the Debug report.
  ASSERT_EQ(link.Start(Folder(), [] { return std::string("Threads: 3\r\n"); }), "");
  TPanelClient client(Path());
  // The Status request and the non-JSON line are both ignored. A lowercase "debug" is still
  // answered with "Debug".
  ASSERT_TRUE(client.Send(R"({"Command":"Status"})"));
  ASSERT_TRUE(client.Send("not json at all"));
  ASSERT_TRUE(client.Send(R"({"Command":"debug"})"));
  const TPacket answer = JSONObjectParse(client.Line());
  EXPECT_EQ(answer.Value("Command"), "Debug");
  // The report starts with a fixed product line and ends with the callback's text after a CRLF.
  EXPECT_TRUE(answer.Value("Report").starts_with("Quillon 7 7.30 ")) << answer.Value("Report");
  EXPECT_TRUE(answer.Value("Report").ends_with("\r\nThreads: 3\r\n"));
  // A short wait is enough to show that nothing else was queued.
  EXPECT_EQ(client.Line(200), "");  // the Status request got no answer
}

TEST_F(ControlLinkTest, TheStatusReachesEveryClientAndTheLatestGreetsNewOnes) {
  TControlLink link;
  ASSERT_EQ(link.Start(Folder(), {}), "");
  TPanelClient first(Path());
  TPanelClient second(Path());
  Greet(first);
  Greet(second);
  EXPECT_EQ(link.ClientCount(), 2u);
  // The broadcast goes to every connected client.
  link.Broadcast(R"({"Command":"Status","Running":"No"})");
  EXPECT_EQ(first.Line(), R"({"Command":"Status","Running":"No"})");
  EXPECT_EQ(second.Line(), R"({"Command":"Status","Running":"No"})");
  // A client that connects after a broadcast is sent the latest status at once, without asking for
  // it.
  TPanelClient late(Path());
  EXPECT_EQ(late.Line(), R"({"Command":"Status","Running":"No"})");
}

TEST_F(ControlLinkTest, AClientThatSendsEndlessLinesIsDropped) {
  TControlLink link;
  ASSERT_EQ(link.Start(Folder(), {}), "");
  TPanelClient client(Path());
  Greet(client);
  // Three 64 KiB chunks with no newline. MSG_DONTWAIT keeps the test from blocking if the server
  // stops reading.
  const std::string chunk(65536, 'x');
  for (int i = 0; i < 3; ++i)
    ::send(client.Fd(), chunk.data(), chunk.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  EXPECT_TRUE(client.ClosedSilently());
  // The client count is already zero once the close is seen.
  EXPECT_EQ(link.ClientCount(), 0u);  // closed as it left the list
}

TEST_F(ControlLinkTest, AVeryLongDataFolderStillWorks) {
  // Pads the folder to at least 200 characters, past the 108-byte sun_path limit of a Unix socket
  // address on Linux. Start, connect and cleanup must all still work at that path.
  std::string folder = Folder();
  while (folder.size() < 200) folder += "deep-folder-name/";
  std::filesystem::create_directories(folder);
  TControlLink link;
  ASSERT_EQ(link.Start(folder, {}), "");
  link.Broadcast(R"({"Command":"Status"})");
  TPanelClient client(ControlSocketPath(folder));
  EXPECT_EQ(client.Line(), R"({"Command":"Status"})");
  link.Stop();
  EXPECT_FALSE(std::filesystem::exists(ControlSocketPath(folder)));
}

// Another user ID is refused twice over: the file's mode keeps it from
// connecting, and a connection that gets through anyway (the file opened
// to everybody) is closed unanswered. Needs root to become another user.
TEST_F(ControlLinkTest, AnotherUserIsRefused) {
  // Running as another user needs root, so the test is skipped otherwise.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a client as another user";
  TControlLink link;
  ASSERT_EQ(link.Start(Folder(), {}), "");
  link.Broadcast(R"({"Command":"Status"})");
  // The folders are opened to everyone, so only the socket's own mode stands in the way of the
  // first attempt.
  std::filesystem::permissions(FDir.Path(), std::filesystem::perms::all);
  std::filesystem::permissions(Folder(), std::filesystem::perms::all);
  // Exit codes of the child: 0 refused as expected, 1 let in, 2 set-up failed.
  auto tryAsNobody = [&]() {
    const pid_t child = ::fork();
    if (child == 0) {
      // The child drops to group and user 65534 before connecting and exits 2 if it cannot.
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
      std::string error;
      TFileHandle socket = ConnectLocal(Path(), error);
      // EACCES means the file's mode refused the connection.
      if (!socket.Valid()) ::_exit(errno == EACCES ? 0 : 2);
      const std::string debug = "{\"Command\":\"Debug\"}\n";
      (void)!::send(socket.Get(), debug.data(), debug.size(), MSG_NOSIGNAL);
      pollfd in{socket.Get(), POLLIN, 0};
      // Any byte back means the child was let in; a close means it was refused unanswered.
      if (::poll(&in, 1, 10000) <= 0) ::_exit(2);
      char c;
      ::_exit(::recv(socket.Get(), &c, 1, 0) <= 0 ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Returns 3 when the child did not exit normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 3;
  };
  EXPECT_EQ(tryAsNobody(), 0) << "through the file's mode";
  ::chmod(Path().c_str(), 0666);
  // With the socket file opened by chmod to 0666, the connection gets through, so this second
  // refusal must come from the peer's user ID.
  EXPECT_EQ(tryAsNobody(), 0) << "through the peer's user ID";
}

}  // namespace
}  // namespace q7
