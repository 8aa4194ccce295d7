#pragma once
// The developer inspector (Dear ImGui), toggled with F1: the scene tree with
// active switches, the selected object's components and their authored
// fields (listed and edited through the content's FieldInspector when the
// app hands over its ComponentRegistry; type names only without one), the
// World's log, the live values the app watches (its managers' state), and
// buttons for the developer operations the app registers.
// ImGui is set up the first time the inspector opens, so a run that never
// opens it pays nothing.
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Function.h"
#include "platform/gl/GlProgram.h"

struct SDL_Window;
union SDL_Event;

namespace Engine {

class Component;
class ComponentRegistry;
class GameObject;
class World;

class Inspector {
public:
    static constexpr std::size_t kLogLines = 500;

    Inspector(SDL_Window* window, void* glContext, GlDialect dialect);
    Inspector(const Inspector&) = delete;
    Inspector& operator=(const Inspector&) = delete;
    ~Inspector();

    void SetRegistry(const ComponentRegistry* registry) { this->registry = registry; }
    // A named developer operation, offered as a button.
    void AddOperation(std::string name, Action action);
    // Runs the operation of that name; false if there is none.
    bool RunOperation(std::string_view name);
    std::size_t OperationCount() const { return operations.size(); }
    // Lets go of what the app registered for a World that is about to go:
    // its operations, watches and selection (the log stays).
    void ForgetApp() {
        operations.clear();
        watches.clear();
        selected = nullptr;
    }
    // A live value, read each frame while the inspector is open.
    void AddWatch(std::string name, Function<std::string()> value);
    // Every watch's name and its value now.
    std::vector<std::pair<std::string, std::string>> ReadWatches();

    // The object whose components are shown (the app's "See item", say).
    void Select(GameObject* object) { selected = object; }
    GameObject* Selected() const { return selected; }

    void Toggle() { open = !open; }
    bool IsOpen() const { return open; }
    // Gives the event to the inspector while it is open; true when it keeps
    // the event for itself (the pointer or keyboard is over its windows).
    bool HandleEvent(const SDL_Event& event);

    // Starts keeping the World's log lines.
    void StartLog(World& world);
    // Moves the lines the World logged since the last call into the
    // inspector's list of the last kLogLines lines.
    void CollectLog(World& world);
    const std::deque<std::string>& LogLines() const { return log; }

    // Draws the inspector over the frame, when open.
    void Draw(World& world);

private:
    struct Operation {
        std::string name;
        Action action;
    };
    struct Watch {
        std::string name;
        Function<std::string()> value;
    };
    bool EnsureImGui();
    void DrawTree(World& world);
    void DrawNode(GameObject& object);
    void DrawComponents();
    void DrawComponent(Component& component, int index);
    void DrawLog();
    void DrawOperations();
    void DrawWatches();
    static bool Contains(const World& world, const GameObject* object);
    static std::string TypeName(const Component& component);

    SDL_Window* window;
    void* glContext;
    GlDialect dialect;
    const ComponentRegistry* registry = nullptr;
    std::vector<Operation> operations;
    std::vector<Watch> watches;
    std::deque<std::string> log;
    GameObject* selected = nullptr;
    bool open = false;
    bool imgui = false;
    bool imguiFailed = false;
    bool scrollLog = false;
};

}  // namespace Engine
