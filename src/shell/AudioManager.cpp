#include "shell/AudioManager.h"

namespace tb {

AudioManager* AudioManager::audioManager = nullptr;

AudioManager::AudioManager() = default;

AudioManager::~AudioManager() {
  if (audioManager == this) audioManager = nullptr;
}

void AudioManager::Awake() { audioManager = this; }

void AudioManager::Start() {}

}  // namespace tb
