/*
 * Builds a set of immediate-mode developer windows over a World and feeds edits made in them
 * straight back into its objects. Draw is the hub: it starts ImGui on first use, drops a selection
 * that has left the World, then lays out the windows. The tree sets the selection that the
 * component window reads on the same frame. Events reach ImGui through HandleEvent before a frame
 * is drawn, and log lines are copied in by CollectLog, so neither depends on the windows being
 * visible.
 */
#include "platform/sdl/Inspector.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <cxxabi.h>
#include <imgui.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <typeinfo>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/FieldInspector.h"
#include "engine/core/World.h"

namespace Engine {

Inspector::Inspector(SDL_Window* sdlWindow, void* context, GlDialect glDialect)
    : window(sdlWindow), glContext(context), dialect(glDialect) {
    operations.reserve(16);
}

Inspector::~Inspector() {
    // The flag is set only once both backends have started, so a run that never opened the
    // inspector has nothing to shut down. The GL context must still be current here, because the
    // renderer backend deletes its GL objects; the ImGui context goes last, since both backends
    // keep their state in it.
    if (!imgui) return;
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

void Inspector::AddOperation(std::string name, Action action) {
    operations.push_back(Operation{std::move(name), std::move(action)});
}

void Inspector::AddWatch(std::string name, Function<std::string()> value) {
    watches.push_back(Watch{std::move(name), std::move(value)});
}

std::vector<std::pair<std::string, std::string>> Inspector::ReadWatches() {
    std::vector<std::pair<std::string, std::string>> values;
    // Values are computed afresh on every call, in the order the watches were added. A watch with
    // an empty function still gets a row, with an empty value.
    for (Watch& watch : watches) values.emplace_back(watch.name, watch.value ? watch.value() : std::string());
    return values;
}

// With duplicate names only the first one registered runs. True means the name was found, even if
// its action is empty and nothing ran.
bool Inspector::RunOperation(std::string_view name) {
    for (Operation& operation : operations)
        if (operation.name == name) {
            if (operation.action) operation.action();
            return true;
        }
    return false;
}

bool Inspector::EnsureImGui() {
    // A failed start is remembered, so Draw does not try again and print the message on every
    // frame.
    if (imgui || imguiFailed) return imgui;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini next to the game
    ImGui::StyleColorsDark();
    // The shader version must suit the context the window was created with: ES 3.0 and desktop 3.3
    // core accept different headers.
    const char* version = dialect == GlDialect::Es300 ? "#version 300 es" : "#version 330 core";
    if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext) || !ImGui_ImplOpenGL3_Init(version)) {
        std::fprintf(stderr, "inspector: Dear ImGui could not start\n");
        ImGui::DestroyContext();
        imguiFailed = true;
        return false;
    }
    imgui = true;
    return true;
}

bool Inspector::HandleEvent(const SDL_Event& event) {
    if (!open || !imgui) return false;
    // ImGui sees every event while open, even those the game also gets, so that its idea of the
    // pointer and held keys stays current. The capture flags returned below were worked out at
    // ImGui's last new frame.
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: return io.WantCaptureMouse;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT: return io.WantCaptureKeyboard;
        default: return false;
    }
}

void Inspector::StartLog(World& world) { world.GetLog().StartCapture(); }

void Inspector::CollectLog(World& world) {
    Log& worldLog = world.GetLog();
    if (worldLog.Captured().empty()) return;
    for (const std::string& line : worldLog.Captured()) {
        // The oldest line makes way for the newest: with 500 lines held, the 501st pushes out the
        // first.
        log.push_back(line);
        if (log.size() > kLogLines) log.pop_front();
    }
    // Cleared only after the loop, which reads the World's own list by reference.
    worldLog.ClearCaptured();
    scrollLog = true;
}

void Inspector::Draw(World& world) {
    if (!open || !EnsureImGui()) return;
    // The selected object may have been destroyed since the last frame, so this check has to come
    // before anything reads through the pointer.
    if (!Contains(world, selected)) selected = nullptr;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    // Starting places leave 8-pixel gaps: the first window ends at 8 + 420 = 428 and the next
    // begins at 436. They apply only the first time a window appears, so it can be moved
    // afterwards; with no ini file, each run starts from them again.
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(330, 420), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Scene")) DrawTree(world);
    // ImGui requires End after every Begin, even when Begin returns false for a collapsed window
    // and its contents are skipped.
    ImGui::End();
    ImGui::SetNextWindowPos(ImVec2(8, 436), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(330, 300), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Components")) DrawComponents();
    ImGui::End();
    ImGui::SetNextWindowPos(ImVec2(8, 744), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(330, 160), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Log")) DrawLog();
    ImGui::End();
    if (!operations.empty()) {
        ImGui::SetNextWindowPos(ImVec2(346, 8), ImGuiCond_FirstUseEver);
        if (ImGui::Begin("Developer", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) DrawOperations();
        ImGui::End();
    }
    if (!watches.empty()) {
        ImGui::SetNextWindowPos(ImVec2(346, 200), ImGuiCond_FirstUseEver);
        if (ImGui::Begin("Live values", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) DrawWatches();
        ImGui::End();
    }
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

// Searches the live tree depth first and compares addresses only, so the pointer passed in may
// already dangle: it is never dereferenced.
bool Inspector::Contains(const World& world, const GameObject* object) {
    if (!object) return false;
    const auto search = [&](const auto& self, const GameObject& node) -> bool {
        if (&node == object) return true;
        for (const Transform* child : node.GetTransform().Children())
            if (self(self, child->GetGameObject())) return true;
        return false;
    };
    for (const GameObject* root : world.Roots())
        if (search(search, *root)) return true;
    return false;
}

void Inspector::DrawTree(World& world) {
    ImGui::Text("%zu objects, frame %llu", world.ObjectCount(),
                static_cast<unsigned long long>(world.GetTime().FrameCount()));
    ImGui::Separator();
    for (GameObject* root : world.Roots()) DrawNode(*root);
}

void Inspector::DrawNode(GameObject& object) {
    // Every node uses the same labels, "##active" and "node", so the object's address is what
    // keeps their ImGui state, such as being expanded, apart.
    ImGui::PushID(&object);
    bool active = object.ActiveSelf();
    if (ImGui::Checkbox("##active", &active)) object.SetActive(active);
    ImGui::SameLine();
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (object.GetTransform().ChildCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
    if (&object == selected) flags |= ImGuiTreeNodeFlags_Selected;
    // Objects inactive through themselves or a parent are greyed. The push and the pop test the
    // same condition, which must not change between them or the style stack goes out of balance.
    if (!object.ActiveInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.55f, 0.55f, 0.55f, 1.0f));
    const bool expanded = ImGui::TreeNodeEx("node", flags, "%s", object.Name().c_str());
    if (!object.ActiveInHierarchy()) ImGui::PopStyleColor();
    // A click on the arrow only opens or closes the node; a click elsewhere on the row selects it.
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) selected = &object;
    if (expanded) {
        for (Transform* child : object.GetTransform().Children()) DrawNode(child->GetGameObject());
        ImGui::TreePop();
    }
    ImGui::PopID();
}

// Turns the compiler's type name into a readable one, for example "N6Engine9TransformE" into
// "Engine::Transform", and falls back to the raw name if that fails.
std::string Inspector::TypeName(const Component& component) {
    const char* mangled = typeid(component).name();
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : mangled;
    // The demangler allocates its result with malloc, so it is freed here, after the copy into
    // name; freeing null does nothing.
    std::free(readable);
    return name;
}

void Inspector::DrawComponents() {
    if (!selected) {
        ImGui::TextDisabled("Select an object in the scene tree.");
        return;
    }
    GameObject& object = *selected;
    ImGui::Text("%s", object.Name().c_str());
    ImGui::TextDisabled("tag %s, layer %d", object.tag.c_str(), object.layer);
    Transform& t = object.GetTransform();
    glm::vec3 position = t.LocalPosition();
    // ImGui edits a local copy, taking the address of x as three floats in a row, and the setter
    // runs only on a frame when the value changed.
    if (ImGui::DragFloat3("position", &position.x, 0.05f)) t.SetLocalPosition(position);
    glm::vec3 euler = t.LocalEulerAngles();
    if (ImGui::DragFloat3("rotation", &euler.x, 0.5f)) t.SetLocalEulerAngles(euler);
    glm::vec3 scale = t.LocalScale();
    if (ImGui::DragFloat3("scale", &scale.x, 0.01f)) t.SetLocalScale(scale);
    int index = 0;
    for (const auto& component : object.Components()) DrawComponent(*component, index++);
}

void Inspector::DrawComponent(Component& component, int index) {
    // The index keeps two components of the same type on one object from sharing widget state.
    ImGui::PushID(index);
    // Looked up by the component's dynamic type. Without a registry, or for a type it does not
    // know, the header and the enabled switch still appear but no fields are listed.
    const TypeInfo* type = registry ? registry->FindType(std::type_index(typeid(component))) : nullptr;
    const std::string name = type ? type->name : TypeName(component);
    if (ImGui::CollapsingHeader(name.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
        bool enabled = component.Enabled();
        if (ImGui::Checkbox("enabled", &enabled)) component.SetEnabled(enabled);
        if (type) {
            const FieldInspector fields(*registry);
            for (const FieldInspector::FieldView& field : fields.List(component)) {
                // ImGui edits its own copy while the field is active; Enter sets the value.
                char buffer[512];
                std::snprintf(buffer, sizeof buffer, "%s", field.value.c_str());
                if (ImGui::InputText(field.name.c_str(), buffer, sizeof buffer, ImGuiInputTextFlags_EnterReturnsTrue))
                    for (const std::string& problem : fields.Set(component, field.name, buffer))
                        log.push_back("inspector: " + field.name + ": " + problem);
                if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", field.type.c_str());
            }
        }
    }
    ImGui::PopID();
}

void Inspector::DrawLog() {
    if (ImGui::SmallButton("Clear")) log.clear();
    ImGui::Separator();
    ImGui::BeginChild("lines");
    for (const std::string& line : log) ImGui::TextUnformatted(line.c_str());
    // Scrolls to the end only when new lines have arrived, so older lines can be read in between.
    // While the window is collapsed this does not run, and the request waits until it is shown.
    if (scrollLog) ImGui::SetScrollHereY(1.0f);
    scrollLog = false;
    ImGui::EndChild();
}

void Inspector::DrawWatches() {
    for (const auto& [name, value] : ReadWatches()) ImGui::Text("%s: %s", name.c_str(), value.c_str());
}

void Inspector::DrawOperations() {
    for (Operation& operation : operations)
        if (ImGui::Button(operation.name.c_str()) && operation.action) operation.action();
}

}  // namespace Engine
