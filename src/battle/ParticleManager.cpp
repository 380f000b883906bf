#include "battle/ParticleManager.h"

namespace tb {

ParticleManager* ParticleManager::particleManager = nullptr;

ParticleManager::ParticleManager() = default;

ParticleManager::~ParticleManager() {
  if (particleManager == this) particleManager = nullptr;
}

void ParticleManager::Awake() { particleManager = this; }

}  // namespace tb
