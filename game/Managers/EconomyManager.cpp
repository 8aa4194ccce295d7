#include "Managers/EconomyManager.h"

namespace Tovara {

void EconomyManager::Initialize() {}

}  // namespace Tovara
