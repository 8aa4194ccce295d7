#include "Managers/UpgradeManager.h"

namespace Tovara {

void UpgradeManager::Initialize() {}

}  // namespace Tovara
