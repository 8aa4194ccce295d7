#pragma once
// One seat: where a customer sits, the entrance it walks in from and leaves
// to, and the display above the seat (the patience bar and the order icons).
#include <vector>

#include "Gameplay/Customer/ColorGradient.h"
#include "engine/core/Component.h"

namespace Engine {
class Canvas;
class Image;
class Transform;
}  // namespace Engine

namespace Tovara {

class CustomerBehavior;

class SitPoint : public Engine::Component {
public:
    // Authored.
    Engine::Transform* spawnFrom = nullptr;   // entrance: where a customer comes from and goes back to
    Engine::Canvas* displayCanvas = nullptr;  // world-space display, shown only while its customer is seated
    Engine::Image* fillImage = nullptr;       // patience bar: remaining patience from 0 to 1
    // Slots for the order icons, used from index 0 up; the first child of
    // each slot carries the label with the count.
    std::vector<Engine::Image*> orderImages;
    ColorGradient Gradient;  // colour of the patience bar by its fill
    int maxFill = 1;         // the fill that maps to the end of the gradient

    // Reserved by a customer walking in, or taken by a seated one. Set and
    // cleared together with `sitting`.
    bool isFull = false;
    CustomerBehavior* sitting = nullptr;

    // Gives the seat to a customer placed on it at once.
    void GetSitImmediate(CustomerBehavior& customerBehavior);
    // Reserves the seat for a customer that walks in from `spawnFrom`.
    void GetSit(CustomerBehavior& customerBehavior);
    // Frees the seat.
    void Empty();
    // Colours the patience bar by the gradient at current / maxFill.
    void SetColor(float current);

    void ShowDisplay(bool shown);

protected:
    void Update() override;
    // A seat that goes back to the pool forgets its customer.
    void OnDisable() override;
};

}  // namespace Tovara
