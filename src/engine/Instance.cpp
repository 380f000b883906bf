/*
 * Backs Instance's checked reads out of line, so its header needs only a forward declaration of
 * Controller.
 */
#include "engine/Instance.h"

#include <stdexcept>

#include "engine/Controller.h"

namespace tb {

void InstanceMissing(const char* name) {
  throw std::logic_error(std::string(name) + " is not in this scene");
}

void InstanceNotAwake(const char* name) {
  throw std::logic_error(std::string(name) +
                         " is read before its Awake: the controller reading it is ordered before it");
}

// Checked() must rule out null before binding `c` here.
bool InstanceAwake(const Controller& c) { return c.awakened(); }

}  // namespace tb
