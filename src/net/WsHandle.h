#pragma once
// The object the session layers hold for a WebSocket connection. It owns the
// outbound queue and the fixed addresses but no socket: a session may keep it
// after the connection, or the listeners, are gone (a push is then refused).
// It reaches the live connection through a weak link. Private to src/net.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "core/Mutex.h"
#include "net/OutboundQueue.h"
#include "net/WsConnection.h"

namespace q7 {

// What a handle asks of its live connection. Any thread; must not block.
class TWsLink {
 public:
  virtual ~TWsLink() = default;
  virtual void WakeWriter() = 0;
  virtual void CloseNow() = 0;
  virtual void SessionBound(const std::string& id) = 0;
  virtual void RunAfter(std::chrono::milliseconds delay, std::function<void()> task) = 0;
};

struct TWsAddresses {
  std::string ClientIP;
  std::string ProxyIP;
  std::string PeerIP;
  uint16_t LocalPort = 0;
  bool Secure = false;
};

class TWsHandle final : public TWsConnection {
 public:
  TWsHandle(std::weak_ptr<TWsLink> link, TWsAddresses addresses, size_t queueLimit);

  bool Push(std::string text) override { return FQueue.Push(std::move(text)); }
  void ClearQueue() override { FQueue.Clear(); }
  void Finish(uint16_t closeCode) override;
  void Close() override;
  void RunAfter(std::chrono::milliseconds delay, std::function<void()> task) override;
  bool Closing() const override { return FClosing.load(); }
  const std::string& ClientIP() const override { return FAddresses.ClientIP; }
  const std::string& ProxyIP() const override { return FAddresses.ProxyIP; }
  const std::string& PeerIP() const override { return FAddresses.PeerIP; }
  uint16_t LocalPort() const override { return FAddresses.LocalPort; }
  bool Secure() const override { return FAddresses.Secure; }
  std::string SessionID() const override;
  void SetSessionID(const std::string& id) override;
  uint32_t LastSendTick() const override { return FLastSendTick.load(); }
  uint64_t FramesOut() const override { return FFramesOut.load(); }

  // For the connection's writer and reader.
  TOutboundQueue& Queue() { return FQueue; }
  bool Finishing() const { return FFinishing.load(); }
  uint16_t FinishCode() const { return FFinishCode.load(); }
  void MarkClosing() { FClosing = true; }
  void CountSent(size_t frames, uint32_t tick);

 private:
  const std::weak_ptr<TWsLink> FLink;
  const TWsAddresses FAddresses;
  TOutboundQueue FQueue;
  std::atomic<bool> FClosing{false};
  std::atomic<bool> FFinishing{false};
  std::atomic<uint16_t> FFinishCode{0};
  std::atomic<uint32_t> FLastSendTick{0};
  std::atomic<uint64_t> FFramesOut{0};
  mutable TMutex FSessionLock;
  std::string FSessionID GUARDED_BY(FSessionLock);
};

}  // namespace q7
