#include "Util/Extensions.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"

namespace Tovara {

void Extensions::Randomize(glm::vec3& v, const glm::vec3& min, const glm::vec3& max, Engine::Random& random) {
    v.x = random.Range(min.x, max.x);
    v.y = random.Range(min.y, max.y);
    v.z = random.Range(min.z, max.z);
}

int Extensions::RandomProb(std::span<const int> probs, Engine::Random& random) {
    long long total = 0;
    for (int p : probs) total += p;
    Engine::GeneralRandom generator = random.NewGeneralRandom();
    const int r = generator.Next(0, static_cast<int>(total));
    long long sum = 0;
    for (std::size_t i = 0; i < probs.size(); ++i) {
        sum += probs[i];
        if (sum >= r + 1LL) return static_cast<int>(i);
    }
    return -1;
}

Engine::Transform* Extensions::FindDeepChild(Engine::Transform& parent, const std::string& name) {
    // A breadth-first queue kept between calls: a customer looks for its hand
    // at every visit, and a fresh queue would take memory each time.
    static std::vector<Engine::Transform*> queue;
    queue.clear();
    queue.push_back(&parent);
    for (std::size_t next = 0; next < queue.size(); ++next) {
        Engine::Transform* t = queue[next];
        if (t->GetGameObject().Name() == name) return t;
        for (Engine::Transform* child : t->Children()) queue.push_back(child);
    }
    return nullptr;
}

void Extensions::ChangeLayer(Engine::GameObject& object, int layer) { object.layer = layer; }

void Extensions::ChangeLayer(Engine::GameObject& object, const std::string& layer) {
    // An unknown name names no layer: the object keeps its own.
    const int index = object.GetWorld().GetLayers().NameToLayer(layer);
    if (index >= 0) object.layer = index;
}

bool Extensions::IsPointerOverUIObject(Engine::World& world) {
    // One scratch list, reused: the check runs every frame of play.
    static std::vector<Engine::RaycastResult> hits;
    world.System<Engine::EventSystem>().RaycastAll(world.GetInput().PointerPosition(), hits);
    const bool over = !hits.empty();
    hits.clear();
    return over;
}

bool Extensions::Float3::Equals(const Float3& o) const {
    auto same = [](float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    return same(X, o.X) && same(Y, o.Y) && same(Z, o.Z);
}

std::size_t Extensions::Float3::GetHashCode() const {
    // NaNs of any payload hash alike, since they compare equal.
    auto h = [](float f) { return std::isnan(f) ? std::size_t{0x7fc00000} : std::hash<float>{}(f); };
    std::size_t seed = h(X);
    seed ^= h(Y) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    seed ^= h(Z) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    return seed;
}

}  // namespace Tovara
