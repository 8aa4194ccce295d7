#include "Managers/CustomerManager.h"

namespace Tovara {

void CustomerManager::Initialize() {}

}  // namespace Tovara
