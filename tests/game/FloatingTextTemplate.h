#pragma once
// The floating text template (-1) as fixtures build it in code: a DynamicText
// drawing through a Text3D.
#include "Data/Object/OPrefabInfo.h"
#include "Managers/DynamicText.h"
#include "engine/core/GameObject.h"
#include "engine/render/Text3D.h"

namespace Tovara::Testing {

inline void BuildFloatingText(Engine::GameObject& o) {
    auto& text = o.AddComponent<DynamicText>();
    text.prefab = o.GetComponent<OPrefabInfo>();
    text.textLabel = &o.AddComponent<Engine::Text3D>();
}

}  // namespace Tovara::Testing
