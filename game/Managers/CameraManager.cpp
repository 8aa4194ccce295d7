#include "Managers/CameraManager.h"

namespace Tovara {

void CameraManager::Initialize() {}

}  // namespace Tovara
