/*
 * Copies the pattern character by character, writing the index for each {i}: LockImage{i} with 3
 * gives LockImage3.
 */
#include "engine/ViewBinding.h"

namespace tb {

std::string RowName(std::string_view pattern, int index) {
  std::string out;
  const std::string i = std::to_string(index);
  for (std::size_t at = 0; at < pattern.size();) {
    if (pattern.substr(at, 3) == "{i}") {
      out += i;
      at += 3;
    } else {
      out += pattern[at++];
    }
  }
  return out;
}

}  // namespace tb
