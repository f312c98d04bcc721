#pragma once
// Sends one mail over SMTP with libcurl: implicit TLS ("smtps://") when the
// connection is secure, else plain SMTP that moves to TLS when the server
// offers STARTTLS; AUTH when a user name is set. Server certificates are
// verified against the system's trusted authorities.
#include <atomic>
#include <chrono>
#include <string>

#include "core/ErrorText.h"
#include "integration/MailMessage.h"

namespace q7 {

struct TSmtpConfig {
  std::string Host;
  std::string Port = "25";  // as the setting stores it
  std::string User;
  std::string Password;
  std::string From;  // used when the message names no sender
  bool Secure = false;
  std::chrono::milliseconds ConnectTimeout{15000};
  // A transfer that moves no byte for this long fails.
  std::chrono::milliseconds ReadTimeout{15000};
  // Trusted authorities for the server's certificate; empty: the system's.
  std::string CAFile;
};

// The SMTP settings of the running server. Any thread.
TSmtpConfig SmtpConfigFromSettings();

// Connects, sends and disconnects; empty on success, else the reason (the
// server's answer where it gave one). `abort`, when given and set, ends a
// transfer under way. Any thread; blocks for up to the time-outs.
[[nodiscard]] TErrorText SendSmtpMail(const TSmtpConfig& config, const TMailMessage& message,
                                      const std::atomic<bool>* abort = nullptr);

}  // namespace q7
