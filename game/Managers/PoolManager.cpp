#include "Managers/PoolManager.h"

namespace Tovara {

void PoolManager::Initialize() {}

}  // namespace Tovara
