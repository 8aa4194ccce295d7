#pragma once
// Small general operations used across the game.
#include <cstddef>
#include <functional>
#include <glm/vec3.hpp>
#include <span>
#include <string>

namespace Engine {
class GameObject;
class Random;
class Transform;
class World;
}  // namespace Engine

namespace Tovara {

class Extensions {
public:
    // Sets each component of v to a uniform draw in [min, max] (both ends
    // included), x then y then z, from the engine generator.
    static void Randomize(glm::vec3& v, const glm::vec3& min, const glm::vec3& max, Engine::Random& random);

    // Draws an index with probability probs[i] / sum, from a newly created
    // general-purpose generator. -1 when the table is empty or sums to 0;
    // a negative sum is an argument error.
    static int RandomProb(std::span<const int> probs, Engine::Random& random);

    // Breadth-first search for a descendant (or the parent itself) by exact
    // name; inactive objects are searched too; the shallowest match wins.
    static Engine::Transform* FindDeepChild(Engine::Transform& parent, const std::string& name);

    // Sets the layer of the one object (children keep theirs).
    static void ChangeLayer(Engine::GameObject& object, int layer);
    static void ChangeLayer(Engine::GameObject& object, const std::string& layer);

    // True when the current pointer lies over at least one user-interface element.
    static bool IsPointerOverUIObject(Engine::World& world);

    // Three floats as one serialisable value; NaN equals NaN.
    struct Float3 {
        float X = 0, Y = 0, Z = 0;
        Float3() = default;
        Float3(float x, float y, float z) : X(x), Y(y), Z(z) {}
        static glm::vec3 ToVector3(const Float3& f) { return {f.X, f.Y, f.Z}; }
        static Float3 FromVector3(const glm::vec3& v) { return {v.x, v.y, v.z}; }
        bool Equals(const Float3& other) const;
        bool operator==(const Float3& other) const { return Equals(other); }
        bool operator!=(const Float3& other) const { return !Equals(other); }
        std::size_t GetHashCode() const;
    };
};

}  // namespace Tovara
