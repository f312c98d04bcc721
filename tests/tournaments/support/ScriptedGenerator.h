#pragma once
// A generator whose RandomBelow answers come from a script, then from a
// seeded stream; it records every bound it was asked for.
#include <cstdint>
#include <deque>
#include <random>
#include <vector>

#include "cards/Generator.h"

namespace q7::testing {

class TScriptedGenerator : public TGenerator {
 public:
  explicit TScriptedGenerator(std::deque<int> script = {}, uint64_t seed = 1)
      : FScript(std::move(script)), FStream(seed) {}

  int RandomBelow(int n) override {
    Bounds.push_back(n);
    if (!FScript.empty()) {
      const int value = FScript.front();
      FScript.pop_front();
      return value % n;
    }
    return static_cast<int>(FStream() % static_cast<uint64_t>(n));
  }

  std::vector<int> Bounds;

 private:
  std::deque<int> FScript;
  std::mt19937_64 FStream;
};

}  // namespace q7::testing
