/*
 * Supplies the content tests with plain structs and components whose members cover many kinds of
 * authored field, plus one function that registers them. Register ties each authored name to a
 * member pointer, a method or a lambda, so a library built on that registry can turn text into
 * live objects. Plate gathers most of the field kinds, and its Awake copies a few of them so a
 * test can check what was already set at that moment. Sprite lookups share one static list, while
 * each TempContent has a folder of its own on disk.
 */
#pragma once
// Small authored types and a temporary content folder for the content tests.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/World.h"
#include "support/TemporaryFolder.h"

namespace ContentFixtures {

enum class Ease { Linear, OutQuad, OutBack };

struct Sprite {
    std::string name;
};

struct Order {
    int itemID = 0;
    // Content that leaves count out keeps this 1, which is also the lowest value the registration
    // accepts.
    int count = 1;
};

struct Upgrade {
    int id = 0;
    int price = 0;
};

struct ItemUpgrade : Upgrade {
    float targetDollarMultiplier = 1.0f;
    std::vector<Order> orders;
    Engine::AssetRef<Sprite> changeEnvironment;
};

struct StaminaUpgrade : Upgrade {
    int maxStamina = 0;
    float regenSpeed = 0.0f;
};

// A record holding scene references: allowed in templates, refused in record files.
struct Seat {
    // Authored as a path such as "Body/Holder"; each copy gets a pointer to its own object, which
    // the record does not own.
    Engine::Transform* point = nullptr;
    std::string label;
};

struct Hand : Engine::Component {
    int presses = 0;
    void Press() { ++presses; }
};

// A hand that is also a more specific kind, to check references to base types.
struct LeftHand : Hand {};

struct MenuUI : Engine::Component {
    int opened = 0;
    // Raised only by the lambda that Register binds to "DisableSettingsPanel"; there is no member
    // function of that name.
    int closed = 0;
    void EnableSettingsPanel() { ++opened; }
};

struct Plate : Engine::Component {
    float speed = 1.0f;
    int count = 0;
    double weight = 0.0;
    bool fragile = false;
    std::string label;
    Ease ease = Ease::Linear;
    glm::vec2 size{0.0f};
    glm::vec3 offset{0.0f};
    glm::vec4 colour{1.0f};
    glm::quat tilt{1.0f, 0.0f, 0.0f, 0.0f};
    // Stays empty when content is silent, so an authored 0 can be told apart from no limit.
    std::optional<int> limit;
    std::vector<float> weights;
    std::vector<Order> orders;
    std::vector<Seat> seats;
    std::vector<Engine::Transform*> points;
    Engine::Transform* itemHolder = nullptr;
    Engine::GameObject* body = nullptr;
    Hand* hand = nullptr;
    Engine::AssetRef<Sprite> icon;
    Engine::AuthoredEvent onComplete;

    // What Awake and OnEnable saw, to check that fields come first.
    bool awoken = false;
    // Speed is registered with a minimum of 0, so -1 can only mean that Awake has not run.
    float speedAtAwake = -1.0f;
    Engine::Transform* holderAtAwake = nullptr;
    Hand* handAtAwake = nullptr;
    std::size_t listenersAtAwake = 0;
    int enables = 0;

protected:
    void Awake() override {
        awoken = true;
        speedAtAwake = speed;
        holderAtAwake = itemHolder;
        handAtAwake = hand;
        listenersAtAwake = onComplete.ListenerCount();
    }
    void OnEnable() override { ++enables; }
};

struct Abstract : Engine::Component {
    virtual void Kind() = 0;
};

// Lookups hand out addresses of these elements, so growing or reordering the list would break
// references already bound. The order counts too: "Burger" is expected at index 0.
inline std::vector<Sprite>& Sprites() {
    static std::vector<Sprite> sprites{{"Burger"}, {"Beach"}, {"Diner"}};
    return sprites;
}

inline void Register(Engine::ComponentRegistry& registry) {
    registry.Enum<Ease>("Ease", {{"Linear", Ease::Linear}, {"OutQuad", Ease::OutQuad}, {"OutBack", Ease::OutBack}});
    // A linear search by exact name; an unknown name gives null, and a found sprite stays owned by
    // the static list.
    registry.Assets<Sprite>("Sprite", [](std::string_view name) -> Sprite* {
        for (Sprite& s : Sprites())
            if (s.name == name) return &s;
        return nullptr;
    });
    registry.Record<Order>("Order").Field("itemID", &Order::itemID, Engine::Required()).Field("count", &Order::count, Engine::AtLeast(1));
    registry.Record<Upgrade>("Upgrade").Field("id", &Upgrade::id, Engine::Required()).Field("price", &Upgrade::price, Engine::AtLeast(0));
    registry.Record<ItemUpgrade>("ItemUpgrade")
        .Base<Upgrade>()
        .Field("targetDollarMultiplier", &ItemUpgrade::targetDollarMultiplier)
        .Field("orders", &ItemUpgrade::orders)
        .Field("changeEnvironment", &ItemUpgrade::changeEnvironment);
    registry.Record<StaminaUpgrade>("StaminaUpgrade")
        .Base<Upgrade>()
        .Field("maxStamina", &StaminaUpgrade::maxStamina)
        .Field("regenSpeed", &StaminaUpgrade::regenSpeed);
    registry.Record<Seat>("Seat").Field("point", &Seat::point).Field("label", &Seat::label);
    registry.Component<Hand>("Hand").Method("Press", &Hand::Press);
    // Naming Hand as the base lets a Hand reference accept a LeftHand, and lets "LeftHand.Press"
    // reach the inherited method.
    registry.Component<LeftHand>("LeftHand").Base<Hand>();
    registry.Component<MenuUI>("MenuUI")
        .Method("EnableSettingsPanel", &MenuUI::EnableSettingsPanel)
        .Method("DisableSettingsPanel", [](MenuUI& ui) { ++ui.closed; });
    registry.Component<Abstract>("Abstract");
    registry.Component<Plate>("Plate")
        .Field("speed", &Plate::speed, Engine::AtLeast(0))
        .Field("count", &Plate::count)
        .Field("weight", &Plate::weight)
        .Field("fragile", &Plate::fragile)
        .Field("label", &Plate::label)
        .Field("ease", &Plate::ease)
        .Field("size", &Plate::size)
        .Field("offset", &Plate::offset)
        .Field("colour", &Plate::colour)
        .Field("tilt", &Plate::tilt)
        .Field("limit", &Plate::limit)
        .Field("weights", &Plate::weights, Engine::Between(0, 1))
        .Field("orders", &Plate::orders)
        .Field("seats", &Plate::seats)
        .Field("points", &Plate::points)
        .Field("itemHolder", &Plate::itemHolder)
        .Field("body", &Plate::body)
        .Field("hand", &Plate::hand)
        .Field("icon", &Plate::icon)
        .Field("onComplete", &Plate::onComplete);
}

// A content folder in the temporary directory, removed afterwards. Its
// folder is named "content", so messages read "content/<file>".
class TempContent {
public:
    TempContent() { std::filesystem::create_directories(root); }
    // An output stream does not create missing folders, so the parents are made first. The stream
    // is a temporary that closes at the end of its statement, so the text is on disk on return;
    // writing the same path again replaces it.
    void Write(const std::string& relative, const std::string& text) const {
        const auto path = root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    const std::filesystem::path& Root() const { return root; }

private:
    // Must stay declared before root, whose initialiser reads it; members are initialised in
    // declaration order.
    TestSupport::TemporaryFolder base{"content"};
    std::filesystem::path root = base / "content";
};

}  // namespace ContentFixtures
