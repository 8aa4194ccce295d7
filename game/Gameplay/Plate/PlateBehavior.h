#pragma once
// A plate carries one food item from the player's hand along the serving path
// past the seats. It waits in the hand, flies to the start of the path on the
// next accepted tap, rides the path, and either has its item eaten by a
// customer, crashes into a plate already riding, or, empty, is taken off the
// path by the dishwasher.
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {
class GameObject;
class SplineFollower;
class Transform;
}  // namespace Engine

namespace Tovara {

class IPrefabTemplate;
class ItemBehavior;
class PlatePart;
class PlateTrigger;
struct Item;

class PlateBehavior : public Engine::Component {
public:
    static constexpr float kSpeed = 8.0f;          // along the path, units per second
    static constexpr float kTappedSpeed = 10.0f;   // during the lockout after a tap
    static constexpr float kCrackedLifetime = 1.5f;  // seconds before a broken plate goes back

    bool IsPlaced() const { return isPlaced; }
    bool IsEaten() const { return isEaten; }
    void SetIsEaten(bool value) { isEaten = value; }
    bool IsCracked() const { return isCracked; }
    // A full plate that nobody in the room wants any more: no customer takes
    // it, and the dishwasher collects it like an empty one.
    bool IsUnwanted() const { return isUnwanted; }
    void MarkUnwanted() { isUnwanted = true; }
    PlateTrigger* Trigger() const { return trigger; }
    const Item* CurrentItem() const { return currentItem; }
    void SetCurrentItem(const Item* item) { currentItem = item; }
    ItemBehavior* CurrentItemBehavior() const { return currentItemBehavior; }
    void SetCurrentItemBehavior(ItemBehavior* item) { currentItemBehavior = item; }

    // Authored on the plate template.
    Engine::SplineFollower* follower = nullptr;  // moves the plate along the serving path
    std::vector<PlatePart*> parts;               // the fragments shown when the plate breaks
    Engine::GameObject* mainVisualObject = nullptr;  // the intact plate's visual
    float moveDuration = 0.2f;                   // flight from the hand to the start of the path
    Engine::Transform* visual = nullptr;         // punched when the plate lands

    // Preview of the in-plate placement of items, for authoring only.
    std::vector<const IPrefabTemplate*> behs;  // item templates
    std::vector<const Item*> items;              // their records
    ItemBehavior* current = nullptr;             // the preview shown now
    int id = 0;                                  // index of the next template to preview

    void Initialize();
    // Prepares the plate in the player's hand at startPosition.
    void ResetBehavior(const glm::vec3& startPosition);
    // Tap handler while the plate is in hand.
    void OnThrow();
    // End of the flight: the plate lands on the serving path.
    void OnPlace();
    void DoPlaceAnimation();
    // Breaks the plate; only its trigger calls this.
    void OnCrack();
    void HideParts();
    void Repool();
    void EmptyPlate() { isEaten = true; }
    void SeeItem();

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    bool isPlaced = false;
    bool isEaten = false;
    bool isCracked = false;
    bool isUnwanted = false;
    PlateTrigger* trigger = nullptr;
    const Item* currentItem = nullptr;
    ItemBehavior* currentItemBehavior = nullptr;
};

}  // namespace Tovara
