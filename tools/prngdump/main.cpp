// prngdump [--key HEX] [--bytes N]: writes the server's random generator
// output, raw, to standard output (for statistical test batteries such as
// `dieharder -g 200`). Without --key the generator is keyed exactly as at
// server start-up; without --bytes it writes until the reader closes.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cards/Generator.h"

int main(int argc, char** argv) {
  std::vector<uint8_t> key;
  long long remaining = -1;
  for (int a = 1; a < argc; ++a) {
    const std::string arg = argv[a];
    if (arg == "--key" && a + 1 < argc) {
      const std::string hex = argv[++a];
      for (size_t at = 0; at + 1 < hex.size(); at += 2)
        key.push_back(static_cast<uint8_t>(std::strtoul(hex.substr(at, 2).c_str(), nullptr, 16)));
      if (key.empty() || key.size() > 256 || hex.size() % 2 != 0) {
        std::fprintf(stderr, "prngdump: --key needs 1 to 256 bytes in hexadecimal\n");
        return 2;
      }
    } else if (arg == "--bytes" && a + 1 < argc) {
      remaining = std::atoll(argv[++a]);
    } else {
      std::fprintf(stderr, "usage: prngdump [--key HEX] [--bytes N]\n");
      return 2;
    }
  }
  if (key.empty()) {
    q7::SeedGenerator();
  } else {
    q7::SeedGeneratorWithKey(key);
  }
  std::vector<uint8_t> buffer(1 << 16);
  while (remaining != 0) {
    const size_t size = remaining < 0
                            ? buffer.size()
                            : static_cast<size_t>(std::min<long long>(remaining, buffer.size()));
    q7::RandomBytes({buffer.data(), size});
    if (std::fwrite(buffer.data(), 1, size, stdout) != size) return errno == EPIPE ? 0 : 1;
    if (remaining > 0) remaining -= static_cast<long long>(size);
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
