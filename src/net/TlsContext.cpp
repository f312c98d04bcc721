/*
 * Builds the server TLS context from the SSL settings, limited to TLS 1.2 and 1.3, and loads the
 * certificate, the key and the optional roots in that order. The first failure stops the build,
 * sets `error` to a sentence naming the file and the OpenSSL reason, and returns null. On success
 * it returns the ready context and leaves `error` untouched.
 */
#include "net/TlsContext.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

namespace q7 {
namespace {

// The newest OpenSSL error queued for this thread, or the system error text.
std::string TlsErrorText(const boost::system::error_code& ec) {
  // The last queued error is the most specific one; if none is queued, the system message from
  // `ec` is kept.
  unsigned long code = ERR_peek_last_error();
  std::string text = ec.message();
  if (code != 0) {
    char buffer[256];
    ERR_error_string_n(code, buffer, sizeof(buffer));
    text = buffer;
  }
  // Emptying the queue stops a stale error from appearing in the text of a later failure on this
  // thread.
  ERR_clear_error();
  return text;
}

}  // namespace

const char* const kTls12Ciphers =
    "ECDHE-ECDSA-AES128-GCM-SHA256:ECDHE-RSA-AES128-GCM-SHA256:"
    "ECDHE-ECDSA-AES256-GCM-SHA384:ECDHE-RSA-AES256-GCM-SHA384:"
    "ECDHE-ECDSA-CHACHA20-POLY1305:ECDHE-RSA-CHACHA20-POLY1305:"
    "DHE-RSA-AES128-GCM-SHA256:DHE-RSA-AES256-GCM-SHA384:DHE-RSA-CHACHA20-POLY1305";

std::shared_ptr<asio::ssl::context> MakeTlsContext(const TNetSettings& settings,
                                                   TErrorText& error) {
  auto context = std::make_shared<asio::ssl::context>(asio::ssl::context::tls_server);
  SSL_CTX* native = context->native_handle();
  SSL_CTX_set_min_proto_version(native, TLS1_2_VERSION);
  SSL_CTX_set_max_proto_version(native, TLS1_3_VERSION);
  context->set_options(asio::ssl::context::default_workarounds |
                       asio::ssl::context::no_compression | asio::ssl::context::single_dh_use);
  // TLS 1.2 suites: AEAD with forward secrecy only (no CBC, no static RSA);
  // the server's order wins. TLS 1.3 has nothing else.
  SSL_CTX_set_cipher_list(native, kTls12Ciphers);
  SSL_CTX_set_options(native, SSL_OP_CIPHER_SERVER_PREFERENCE);
  // The settings are captured by value, and the password is read when a key file asks for one, so
  // it applies to the key loaded below.
  context->set_password_callback([settings](std::size_t, asio::ssl::context::password_purpose) {
    return settings.Text("SSLPassword");
  });

  boost::system::error_code ec;
  std::string cert = settings.Text("SSLCert");
  std::string key = settings.Text("SSLKey");
  std::string root = settings.Text("SSLRoot");
  // Checked before any file is touched, so a missing setting gets its own message.
  if (cert.empty() || key.empty()) {
    error = "SSL is on but SSLKey or SSLCert is not set";
    return nullptr;
  }
  // The file may hold the server certificate followed by its intermediates.
  context->use_certificate_chain_file(cert, ec);
  if (ec) {
    error = "Cannot load the SSL certificate file " + cert + ": " + TlsErrorText(ec);
    return nullptr;
  }
  context->use_private_key_file(key, asio::ssl::context::pem, ec);
  if (ec) {
    error = "Cannot load the SSL key file " + key + ": " + TlsErrorText(ec);
    return nullptr;
  }
  // Catches a key and a certificate from different pairs, which each load on its own would accept.
  if (SSL_CTX_check_private_key(native) != 1) {
    error = "The SSL key file " + key + " does not match the certificate " + cert;
    // This check queues its own errors without going through TlsErrorText, so they are cleared
    // here to keep them out of later messages.
    ERR_clear_error();
    return nullptr;
  }
  if (!root.empty()) {
    // The server completes its chain from the trusted roots.
    context->load_verify_file(root, ec);
    if (ec) {
      error = "Cannot load the SSL root certificate file " + root + ": " + TlsErrorText(ec);
      return nullptr;
    }
  }
  return context;
}

}  // namespace q7
