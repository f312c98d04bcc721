#pragma once
// The one way into Boost.Asio for the network layer. Boost 1.74's
// awaitable.hpp uses std::exchange without including <utility>, which g++ 12
// rejects with C++20 coroutines, so <utility> comes first. Only .cpp files of
// src/net include this header: Asio, Beast and OpenSSL stay out of every
// header that other folders see.
#include <utility>

// Boost 1.74 looks for C++20 coroutines only under g++; clang (the fuzz
// build) has them too.
#if defined(__clang__) && defined(__cpp_impl_coroutine) && !defined(BOOST_ASIO_HAS_CO_AWAIT)
#define BOOST_ASIO_HAS_CO_AWAIT 1
#endif

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>

namespace q7 {

namespace asio = boost::asio;
using tcp = boost::asio::ip::tcp;
using TStrand = asio::strand<asio::io_context::executor_type>;
using TTlsStream = asio::ssl::stream<tcp::socket>;

// The completion token of every coroutine step: errors come back in `ec`
// instead of exceptions, so a closed socket is an ordinary outcome.
inline auto WithError(boost::system::error_code& ec) {
  return asio::redirect_error(asio::use_awaitable, ec);
}

}  // namespace q7
