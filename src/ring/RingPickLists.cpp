#include "ring/RingPickLists.h"

#include "core/GameNames.h"

namespace q7 {
namespace {

std::string JoinGames(int count) {
  std::string list;
  for (int i = 0; i < count; ++i) {
    if (i > 0) list += "|";
    list += GameName(i);
  }
  return list;
}

}  // namespace

const std::string& RingGamePickList() {
  static const std::string list = JoinGames(kGameCount);
  return list;
}

const std::string& RingMixablePickList() {
  static const std::string list = JoinGames(kMixableGameCount);
  return list;
}

bool IsPickItem(const std::string& pickList, const std::string& text) {
  size_t start = 0;
  while (start <= pickList.size()) {
    size_t end = pickList.find('|', start);
    if (end == std::string::npos) end = pickList.size();
    if (pickList.compare(start, end - start, text) == 0) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace q7
