#include "shell/MessageManager.h"

namespace tb {

MessageManager* MessageManager::messageManager = nullptr;

MessageManager::MessageManager() = default;

MessageManager::~MessageManager() {
  if (messageManager == this) messageManager = nullptr;
}

void MessageManager::Awake() { messageManager = this; }

void MessageManager::Start() {}

}  // namespace tb
