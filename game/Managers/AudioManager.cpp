#include "Managers/AudioManager.h"

namespace Tovara {

void AudioManager::Initialize() {}

}  // namespace Tovara
