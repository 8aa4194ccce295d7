#include "UI/UIs/InGameUI.h"

#include <string>

#include "Managers/DataManager.h"
#include "Managers/GameManager.h"
#include "Util/Constants.h"

namespace Tovara {

using Constants::Data;

bool InGameUI::SHOW_ENVIRONMENT_TEXT_ON_FIRST_START() {
    return GameManager::Instance->DataManager().GetData(Data::ShowEnvironmentTextPref, Data::Hide) == Data::Show;
}

void InGameUI::SetSHOW_ENVIRONMENT_TEXT_ON_FIRST_START(bool value) {
    GameManager::Instance->DataManager().SetData(Data::ShowEnvironmentTextPref, value ? Data::Show : Data::Hide);
}

}  // namespace Tovara
