#pragma once
// The TLS server side of the HTTPS and WSS listeners, from the settings
// `SSLKey`, `SSLCert`, `SSLRoot` and `SSLPassword`. TLS 1.2 and 1.3 are
// allowed (1.1 is deprecated and refused by OpenSSL 3's defaults); TLS 1.2
// offers only AEAD suites with forward secrecy (ECDHE or DHE with GCM or
// ChaCha20-Poly1305), in the server's order. Private to
// src/net; includes Asio.
#include <memory>
#include <string>

#include "core/ErrorText.h"
#include "net/Asio.h"
#include "net/NetSettings.h"

namespace q7 {

// The TLS 1.2 cipher list (OpenSSL names).
extern const char* const kTls12Ciphers;

// A server context with the key (its pass phrase asked through a callback
// that returns `SSLPassword`), the certificate chain and, when set, the root
// certificate file that completes the chain. On failure `error` says which
// file and why, and the result is null. Any thread.
std::shared_ptr<asio::ssl::context> MakeTlsContext(const TNetSettings& settings, TErrorText& error);

}  // namespace q7
