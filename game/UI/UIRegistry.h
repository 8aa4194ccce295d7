#pragma once
// Declares the authored fields of the screens, so the screens' content can be
// loaded, checked and inspected. Both calls skip any type already registered,
// so they can be combined with other registrations in any order.
namespace Engine {
class ComponentRegistry;
}

namespace Tovara {

class UIRegistry {
public:
    // The engine's interface widgets: Canvas, RectTransform, Graphic, Image,
    // Text, Selectable, Button, Slider, Toggle, EventTrigger and ClipPlayer,
    // with their enums and the animation clip records.
    static void RegisterEngineUI(Engine::ComponentRegistry& registry);
    // The screens, the tutorial steps, the terms prompt, the hint clips and
    // their records. Needs the engine widgets registered first.
    static void Register(Engine::ComponentRegistry& registry);
};

}  // namespace Tovara
