/*
 * Gives a UI test a working scene in one declaration and drives it with pointer input. Place
 * copies a Placement onto a RectTransform, and Element, ImageAt and Backdrop each build on the one
 * before. Tap, Down, Move and Up queue one input and step the world by one frame, so its effects
 * can be checked as soon as they return.
 */
#pragma once
// A World with one screen-space canvas and helpers that place elements the
// way authored screens do.
#include <glm/vec2.hpp>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace UiTest {

// Anchors are fractions of the parent, and sizeDelta is added to the span between them. The
// defaults give 100 x 100 in the parent's middle; anchors (0, 0) and (1, 1) with a sizeDelta of 0
// fill the parent.
struct Placement {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};
};

inline Engine::RectTransform& Place(Engine::GameObject& object, const Placement& p) {
    // A RectTransform already on the object is used again, so an element can be placed a second
    // time.
    Engine::RectTransform* rect = object.GetComponent<Engine::RectTransform>();
    if (!rect) rect = &object.AddComponent<Engine::RectTransform>();
    rect->anchorMin = p.anchorMin;
    rect->anchorMax = p.anchorMax;
    rect->pivot = p.pivot;
    rect->SetAnchoredPosition(p.anchoredPosition);
    rect->sizeDelta = p.sizeDelta;
    return *rect;
}

class UiScene {
public:
    explicit UiScene(int width = 1080, int height = 1920) {
        // The size is set before the canvas is made, so the canvas starts out with it.
        world.GetScreen().width = width;
        world.GetScreen().height = height;
        canvas = &AddCanvas("Canvas", 0);
        // These scenes press their controls the moment they are made; the
        // wait of a newly shown control has tests of its own.
        Events().appearDelay = 0.0f;
    }

    Engine::Canvas& AddCanvas(const std::string& name, int sortOrder) {
        Engine::GameObject& object = world.CreateObject(name);
        object.AddComponent<Engine::RectTransform>();
        Engine::Canvas& c = object.AddComponent<Engine::Canvas>();
        c.sortOrder = sortOrder;
        return c;
    }

    Engine::Transform& Root() { return canvas->GetTransform(); }

    Engine::GameObject& Element(const std::string& name, Engine::Transform& parent, const Placement& p) {
        Engine::GameObject& object = world.CreateObject(name, &parent);
        Place(object, p);
        return object;
    }

    Engine::Image& ImageAt(const std::string& name, Engine::Transform& parent, const Placement& p) {
        return Element(name, parent, p).AddComponent<Engine::Image>();
    }

    // A full-screen image under the given parent.
    Engine::Image& Backdrop(const std::string& name, Engine::Transform& parent) {
        return ImageAt(name, parent, Placement{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    }

    Engine::EventSystem& Events() { return world.System<Engine::EventSystem>(); }

    void Tap(glm::vec2 at) {
        world.GetInput().QueueTap(at);
        world.Step(1.0f / 60.0f);
    }
    // The pointer stays down after this until Up is called, however many frames are stepped
    // between.
    void Down(glm::vec2 at) {
        world.GetInput().QueuePointerDown(at);
        world.Step(1.0f / 60.0f);
    }
    void Move(glm::vec2 to) {
        world.GetInput().QueuePointerMove(to);
        world.Step(1.0f / 60.0f);
    }
    void Up(glm::vec2 at) {
        world.GetInput().QueuePointerUp(at);
        world.Step(1.0f / 60.0f);
    }

    // Holds the objects that the helpers return references to, so those references last no longer
    // than the scene.
    Engine::World world;
    Engine::Canvas* canvas = nullptr;
};

}  // namespace UiTest
