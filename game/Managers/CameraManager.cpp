#include "Managers/CameraManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/trigonometric.hpp>

#include "Gameplay/Conveyor/ConveyorBelt.h"
#include "Gameplay/Customer/SitPoint.h"
#include "Gameplay/Dishwasher/DishwasherBehavior.h"
#include "Gameplay/Player/PlayerController.h"
#include "Managers/CustomerManager.h"
#include "Managers/GameManager.h"
#include "Managers/LevelManager.h"
#include "Managers/UIManager.h"
#include "UI/UIs/InGameUI.h"
#include "Util/ViewFit.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace Tovara {
namespace {

constexpr float kPortrait = 9.0f / 16.0f;
constexpr float kTallest = 9.0f / 21.0f;
constexpr float kWidest = 16.0f / 9.0f;
// The restaurant's name board on its back wall.
constexpr const char* kSignBoard = "SignBoard";

// The eight corners of the box from `min` to `max` seen through `toWorld`.
void AddCorners(std::vector<glm::vec3>& points, const glm::mat4& toWorld, glm::vec3 min, glm::vec3 max) {
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 local(i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z);
        points.push_back(glm::vec3(toWorld * glm::vec4(local, 1.0f)));
    }
}

// A world-space card (an order display, the stamina bar) turns to face the
// camera: its width and height lie along the camera's right and up axes.
void AddCard(std::vector<glm::vec3>& points, Engine::RectTransform& card, const glm::quat& view) {
    std::array<glm::vec3, 4> corners;
    card.GetWorldCorners(corners);
    const glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
    const glm::vec3 across = view * glm::vec3(glm::length(corners[3] - corners[0]) * 0.5f, 0.0f, 0.0f);
    const glm::vec3 upward = view * glm::vec3(0.0f, glm::length(corners[1] - corners[0]) * 0.5f, 0.0f);
    for (const float x : {-1.0f, 1.0f})
        for (const float y : {-1.0f, 1.0f}) points.push_back(centre + across * x + upward * y);
}

}  // namespace

void CameraManager::Awake() {
    queuedShows.clear();
    if (gameCamera) gameCameraTransform = &gameCamera->GetTransform();
    if (uiCamera) uiCameraTransform = &uiCamera->GetTransform();
    if (gameCameraTransform) authoredRotation = gameCameraTransform->Rotation();
}

glm::quat CameraManager::RotationFor(float aspect) const {
    const float narrowing = std::clamp((kPortrait - aspect) / (kPortrait - kTallest), 0.0f, 1.0f);
    const float widening = std::clamp((aspect - kPortrait) / (kWidest - kPortrait), 0.0f, 1.0f);
    const float tilt = kTallTilt * narrowing - kWideTilt * widening;
    // A positive turn about the camera's own right axis looks further down.
    return authoredRotation * glm::angleAxis(glm::radians(tilt), glm::vec3(1, 0, 0));
}

float CameraManager::HudBandHeight() const {
    const UIManager& ui = GameManager::Instance->UIManager();
    if (!ui.canvas || !ui.inGameUI || !ui.inGameUI->topContainer) return 0.0f;
    const auto* bar = ui.inGameUI->topContainer->GetComponent<Engine::RectTransform>();
    return bar ? bar->sizeDelta.y * ui.canvas->ScaleFactor() : 0.0f;
}

float CameraManager::TargetBandHeight() const {
    const UIManager& ui = GameManager::Instance->UIManager();
    if (!ui.canvas || !ui.inGameUI) return 0.0f;
    // Both hang from the top bar's top edge, which is the screen's.
    float lowest = 0.0f;
    for (const Engine::Component* part : std::initializer_list<const Engine::Component*>{
             ui.inGameUI->targetBar, ui.inGameUI->moneyImage}) {
        const auto* rect = part ? part->GetGameObject().GetComponent<Engine::RectTransform>() : nullptr;
        if (rect) lowest = std::max(lowest, rect->sizeDelta.y * rect->pivot.y - rect->anchoredPosition.y);
    }
    return lowest * ui.canvas->ScaleFactor();
}

CameraManager::FramingKey CameraManager::CurrentFramingKey() const {
    const Engine::Screen& screen = GetWorld().GetScreen();
    const LevelManager& level = GameManager::Instance->LevelManager();
    return FramingKey{level.currentLevel,
                      level.CurrentSpline(),
                      level.CurrentDishwasher(),
                      level.CurrentPlayer(),
                      GameManager::Instance->CustomerManager().SitPoints().size(),
                      screen.width,
                      screen.height,
                      HudBandHeight(),
                      TargetBandHeight()};
}

void CameraManager::AddRenderedBounds(std::vector<glm::vec3>& points, const Engine::GameObject& object,
                                      const glm::quat& view, const Engine::Transform* moving) {
    std::vector<Engine::MeshRenderer*>& renderers = rendererScratch;
    renderers.clear();
    object.GetComponentsInChildren(renderers);
    for (const Engine::MeshRenderer* renderer : renderers) {
        if (moving && renderer->GetTransform().IsChildOf(*moving)) continue;
        if (const Engine::Mesh* mesh = renderer->GetMesh())
            AddCorners(points, renderer->GetTransform().LocalToWorld(), mesh->BoundsMin(), mesh->BoundsMax());
    }
    // The cards stand over their seats and the player even while hidden.
    std::vector<Engine::Canvas*>& canvases = canvasScratch;
    canvases.clear();
    object.GetComponentsInChildren(canvases, true);
    for (Engine::Canvas* canvas : canvases)
        if (canvas->renderMode == Engine::RenderMode::WorldSpace) AddCard(points, canvas->GetRectTransform(), view);
}

// The belt, the seats with their cards, the dishwasher and the player with
// the stamina bar; and apart from them the restaurant's name board.
void CameraManager::GatherField(const glm::quat& view) {
    fieldPoints.clear();
    signPoints.clear();
    for (Engine::Transform* t : GameManager::Instance->LevelManager().currentObjects) {
        const Engine::GameObject& object = t->GetGameObject();
        if (!object.ActiveInHierarchy()) continue;
        if (const Engine::Transform* sign = t->Find(kSignBoard); sign && sign->GetGameObject().ActiveInHierarchy())
            AddRenderedBounds(signPoints, sign->GetGameObject(), view, nullptr);
        const bool framed = object.GetComponent<SitPoint>() || object.GetComponent<DishwasherBehavior>() ||
                            object.GetComponent<PlayerController>() || object.GetComponentInChildren<ConveyorBelt>();
        if (!framed) continue;
        // The dishwasher's hook swings out over the belt and back: its cabinet is framed.
        const DishwasherBehavior* dishwasher = object.GetComponent<DishwasherBehavior>();
        AddRenderedBounds(fieldPoints, object, view, dishwasher ? dishwasher->hookPart : nullptr);
    }
}

void CameraManager::FitToScreen() {
    // A followed target or a shot places the camera itself.
    if (!gameCamera || !gameCameraTransform || _targetTransform || !GameManager::Instance) return;
    const FramingKey key = CurrentFramingKey();
    if (key == framedFor || key.width <= 0 || key.height <= 0) return;
    framedFor = key;
    const float aspect = static_cast<float>(key.width) / static_cast<float>(key.height);
    const glm::quat rotation = RotationFor(aspect);
    GatherField(rotation);
    if (fieldPoints.empty()) return;
    const float height = static_cast<float>(key.height);
    // Room to spare on a tall screen goes above the restaurant, to its back
    // wall, and not below the player, where the floor ends.
    const ViewFit::Window field{glm::vec2(kFrameMargin),
                                glm::vec2(1.0f - kFrameMargin, 1.0f - key.hudBand / height - kFrameMargin),
                                glm::vec2(0.5f, 0.0f)};
    // The name board, further back and higher, only has to clear the target
    // bar: the top bar's emptier sides may overlap it.
    const ViewFit::Window sign{glm::vec2(kFrameMargin),
                               glm::vec2(1.0f - kFrameMargin, 1.0f - key.targetBand / height - kFrameMargin)};
    const std::array<ViewFit::Group, 2> groups{ViewFit::Group{fieldPoints, field}, ViewFit::Group{signPoints, sign}};
    gameCameraTransform->SetRotation(rotation);
    gameCameraTransform->SetPosition(ViewFit::Position(groups, rotation, gameCamera->fieldOfView, aspect));
}

void CameraManager::SetTarget(Engine::Transform* target, glm::vec3 offset, bool hard) {
    _targetTransform = target;
    _currentOffset = offset;
    if (hard && target && gameCameraTransform) gameCameraTransform->SetPosition(target->Position() + offset);
}

void CameraManager::LateUpdate() {
    FitToScreen();
    if (_targetTransform && !_targetTransform->GetGameObject().IsDestroyed()) Move();
}

void CameraManager::Move() {
    if (!gameCameraTransform) return;
    const glm::vec3 p = _targetTransform->Position();
    const glm::vec3 c = gameCameraTransform->Position();
    glm::vec3 goal = p + _currentOffset;
    if (!moveX) goal.x = 0.0f;
    // At smoothFactor 5 and a 0.02 s frame this is 0.1, a tenth of the remaining way; the clamp
    // keeps a long frame from overshooting the goal.
    const float a = std::clamp(smoothFactor * GetWorld().GetTime().DeltaTime(), 0.0f, 1.0f);
    gameCameraTransform->SetPosition(c + (goal - c) * a);
}

void CameraManager::Show() {
    // Stopping the earlier run keeps two coroutines from taking shots off one queue.
    GetWorld().GetRoutines().Stop(_showRoutine);
    if (queuedShows.empty()) return;
    _showRoutine = GetWorld().GetRoutines().Start(*this, ShowSomething());
}

Engine::Routine CameraManager::ShowSomething() {
    while (!queuedShows.empty()) {
        const QueuedShow shot = queuedShows.front();
        queuedShows.erase(queuedShows.begin());
        _targetTransform = shot.t;
        _currentOffset = shot.offset;
        smoothFactor = shot.smoothSpeed;
        co_await Engine::WaitForSeconds{shot.duration};
    }
    co_await Engine::NextFrame{};
}

}  // namespace Tovara
