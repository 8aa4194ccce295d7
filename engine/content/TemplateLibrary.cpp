/*
 * Turns template and scene JSON into object trees, keeps the compiled templates, and builds copies
 * of them in a World. File calls read text through the asset database and join the text calls,
 * where template documents are parsed, their entries collected, and the whole batch compiled
 * before Add takes it. Templates of a batch may nest one another in any order, because a lookup
 * compiles the one it needs first. Scenes see only templates already added, so those must be
 * loaded earlier. Problems come back as strings, and an empty list means success.
 */
#include "engine/content/TemplateLibrary.h"

#include <optional>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentLimits.h"
#include "engine/content/TreeCompiler.h"
#include "engine/core/World.h"

namespace Engine {

namespace {

// One template entry of a batch being loaded.
struct Pending {
    // Waiting entries have not been asked for yet. Compiling means the entry is on the call stack
    // now, which is how a cycle shows up; Done and Failed are final, so no entry compiles twice.
    enum class State { Waiting, Compiling, Done, Failed };
    const Json* entry = nullptr;
    std::string file;
    std::string pointer;
    std::string name;
    std::optional<int> id;
    State state = State::Waiting;
    ObjectTree tree;
};

// The templates of one document, checked for the document's own shape.
void CollectEntries(const Json& document, const std::string& file, ContentErrors& errors, std::vector<Pending>& out) {
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
        errors.Add("", "expected {\"objects\": [template root entries]}");
        return;
    }
    JsonPath path;
    for (const auto& [key, value] : document.items())
        if (key != "objects") errors.Add(path.Child(key), "unknown key of a template file (expected objects)");
    const Json& objects = document["objects"];
    auto scope = path.Push("objects");
    for (std::size_t i = 0; i < objects.size(); ++i) {
        auto item = path.Push(i);
        const Json& entry = objects[i];
        Pending p;
        p.entry = &entry;
        p.file = file;
        p.pointer = path.String();
        if (!entry.is_object()) {
            errors.Add(path.String(), "expected a template root entry, got " + ValueCodec::Show(entry));
            continue;
        }
        if (!entry.contains("name") || !entry["name"].is_string() || entry["name"].get_ref<const std::string&>().empty()) {
            errors.Add(entry.contains("name") ? path.Child("name") : path.String(), "a template needs a \"name\" (a non-empty string)");
            continue;
        }
        p.name = entry["name"].get<std::string>();
        if (entry.contains("id")) {
            const Json& id = entry["id"];
            // Reading 64 bits first lets a value such as 3000000000 be rejected instead of being
            // cut down to an int.
            if (id.is_number_integer() && id.get<std::int64_t>() >= INT32_MIN && id.get<std::int64_t>() <= INT32_MAX) p.id = id.get<int>();
            else errors.Add(path.Child("id"), "expected an integer, got " + ValueCodec::Show(id));
        }
        out.push_back(std::move(p));
    }
}

}  // namespace

// Both arguments are kept by address and must outlive the library. Without an asset database the
// text calls still work, while the file calls return an error.
TemplateLibrary::TemplateLibrary(const ComponentRegistry& r, const AssetDatabase* a) : registry(r), assets(a) {}

TemplateLibrary::~TemplateLibrary() = default;

std::vector<std::string> TemplateLibrary::CompileFiles(const std::vector<std::string>& relativePaths, Batch& out) const {
    std::vector<std::string> errors;
    if (!assets) return {"templates: no asset database to read files from"};
    std::vector<Source> sources;
    for (const std::string& relative : relativePaths) {
        Source s{assets->DisplayName(relative), {}};
        if (assets->ReadText(relative, s.text, errors)) sources.push_back(std::move(s));
    }
    // A file that cannot be read fails the load, but the others are still checked.
    Batch compiled;
    std::vector<std::string> more = CompileTexts(sources, compiled);
    // Read errors come first. A template that nests one from an unreadable file is then reported
    // too, as unknown, unless that name is already loaded.
    errors.insert(errors.end(), more.begin(), more.end());
    if (errors.empty()) out = std::move(compiled);
    return errors;
}

// Expects names and ids that CompileTexts found free, since emplace would leave an existing index
// entry in place. The indexes hold plain pointers to the heap objects, which stay put when
// `templates` grows.
void TemplateLibrary::Add(Batch batch) {
    for (auto& t : batch) {
        byName.emplace(t->Name(), t.get());
        if (t->Id()) byId.emplace(*t->Id(), t.get());
        // Moved last, because t is null afterwards and the index entries above need it.
        templates.push_back(std::move(t));
    }
}

std::vector<std::string> TemplateLibrary::LoadFiles(const std::vector<std::string>& relativePaths) {
    Batch batch;
    std::vector<std::string> errors = CompileFiles(relativePaths, batch);
    // After any problem the batch is still empty, so this adds nothing.
    Add(std::move(batch));
    return errors;
}

// Names and ids already in the library count as taken, so checking a file that is already loaded
// reports its templates as duplicates.
std::vector<std::string> TemplateLibrary::CheckFiles(const std::vector<std::string>& relativePaths) const {
    Batch unused;
    return CompileFiles(relativePaths, unused);
}

std::vector<std::string> TemplateLibrary::LoadFile(std::string_view relative) { return LoadFiles({std::string(relative)}); }

std::vector<std::string> TemplateLibrary::LoadPattern(std::string_view pattern) {
    if (!assets) return {"templates: no asset database to read files from"};
    return LoadFiles(assets->List(pattern));
}

std::vector<std::string> TemplateLibrary::LoadText(std::string name, std::string_view text) {
    return LoadTexts({Source{std::move(name), std::string(text)}});
}

std::vector<std::string> TemplateLibrary::LoadTexts(const std::vector<Source>& sources) {
    Batch batch;
    std::vector<std::string> errors = CompileTexts(sources, batch);
    Add(std::move(batch));
    return errors;
}

// Works in three passes: parse and collect every source, claim names and ids, then compile. Each
// pass goes on after errors, so the caller gets the problems of the whole batch at once.
std::vector<std::string> TemplateLibrary::CompileTexts(const std::vector<Source>& sources, Batch& out) const {
    ContentErrors errors;
    std::vector<Json> documents;
    // At most one document is added per source, so the vector never reallocates while Pending
    // entries point into it.
    documents.reserve(sources.size());
    std::vector<Pending> batch;
    for (const Source& source : sources) {
        errors.SetFile(source.name);
        if (auto document = ValueCodec::Parse(source.text, errors)) documents.push_back(std::move(*document));
        else continue;
        CollectEntries(documents.back(), source.name, errors, batch);
    }

    // Both maps point into `batch`, which must not grow from here on.
    std::map<std::string, Pending*, std::less<>> batchByName;
    std::unordered_map<int, const Pending*> batchById;
    for (Pending& p : batch) {
        errors.SetFile(p.file);
        // The first entry keeps a contested name. A later one is still compiled for its own
        // errors, but lookups by that name never reach it.
        if (byName.count(p.name) || !batchByName.emplace(p.name, &p).second)
            errors.Add(p.pointer + "/name", "a template named " + ContentErrors::Quote(p.name) + " is already loaded");
        if (p.id && (byId.count(*p.id) || !batchById.emplace(*p.id, &p).second))
            errors.Add(p.pointer + "/id", "a template with id " + std::to_string(*p.id) + " is already loaded");
    }

    // Templates compile on demand, so that one nested in another is ready first.
    Function<bool(Pending&)> compile;
    std::size_t nesting = 0;  // templates being compiled, one inside another
    // Searches the batch first and the library second. It calls `compile`, which is assigned below
    // but before the first lookup runs.
    auto lookup = [&](const std::string& name, std::string& problem) -> const ObjectTree* {
        if (auto it = batchByName.find(name); it != batchByName.end()) {
            Pending& p = *it->second;
            if (p.state == Pending::State::Compiling) {
                problem = "templates nest each other in a cycle through " + ContentErrors::Quote(name);
                return nullptr;
            }
            // Each level of nesting is a level of C++ recursion, so this bounds the stack.
            // Finished entries skip the test, as they need no further recursion.
            if (p.state == Pending::State::Waiting && nesting >= ContentLimits::kMaxTemplateNesting) {
                problem = "templates nest each other more than " + std::to_string(ContentLimits::kMaxTemplateNesting) +
                          " deep (the limit) at " + ContentErrors::Quote(name);
                return nullptr;
            }
            if (!compile(p)) {
                problem = "template " + ContentErrors::Quote(name) + " has errors";
                return nullptr;
            }
            return &p.tree;
        }
        if (const Template* t = Find(name)) return &t->Tree();
        problem = "unknown template " + ContentErrors::Quote(name);
        return nullptr;
    };
    compile = [&](Pending& p) -> bool {
        if (p.state == Pending::State::Done) return true;
        if (p.state != Pending::State::Waiting) return false;
        p.state = Pending::State::Compiling;
        // A nested compile reports under its own file, so the outer name is restored afterwards
        // for the rest of the outer template.
        const std::string outerFile = errors.File();
        errors.SetFile(p.file);
        ObjectTree tree;
        TreeCompiler compiler(registry, layers, errors, lookup);  // one per template: nesting compiles re-enter
        ++nesting;
        const bool ok = compiler.CompileTemplate(*p.entry, p.pointer, tree);
        --nesting;
        errors.SetFile(outerFile);
        if (ok) p.tree = std::move(tree);
        p.state = ok ? Pending::State::Done : Pending::State::Failed;
        return ok;
    };
    for (Pending& p : batch) compile(p);

    if (!errors.Empty()) return errors.Take();
    // Trees are moved out only now, since until the loop above ends a lookup may still return a
    // pointer to p.tree.
    for (Pending& p : batch) out.push_back(std::make_unique<Template>(p.name, p.id, p.file, std::move(p.tree)));
    return {};
}

const Template* TemplateLibrary::Find(std::string_view name) const {
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

const Template* TemplateLibrary::FindById(int id) const {
    auto it = byId.find(id);
    return it == byId.end() ? nullptr : it->second;
}

// Lists templates in the order they were added; the library keeps ownership.
std::vector<const Template*> TemplateLibrary::All() const {
    std::vector<const Template*> all;
    all.reserve(templates.size());
    for (const auto& t : templates) all.push_back(t.get());
    return all;
}

GameObject* TemplateLibrary::Instantiate(std::string_view name, World& world, Transform* parent) const {
    const Template* t = Find(name);
    return t ? &t->Instantiate(world, parent) : nullptr;
}

GameObject* TemplateLibrary::Instantiate(int id, World& world, Transform* parent) const {
    const Template* t = FindById(id);
    return t ? &t->Instantiate(world, parent) : nullptr;
}

// Shared by loading and checking: a null world compiles and reports but builds nothing.
LoadResult<std::vector<GameObject*>> TemplateLibrary::Scene(const std::string& name, std::string_view text, World* world) const {
    LoadResult<std::vector<GameObject*>> result;
    ContentErrors errors(name);
    std::optional<Json> document = ValueCodec::Parse(text, errors);
    ObjectTree tree;
    if (document) {
        TreeCompiler compiler(registry, layers, errors, [this](const std::string& nestedName, std::string& problem) -> const ObjectTree* {
            if (const Template* t = Find(nestedName)) return &t->Tree();
            problem = "unknown template " + ContentErrors::Quote(nestedName);
            return nullptr;
        });
        compiler.CompileScene(*document, tree);
    }
    if (!errors.Empty()) {
        result.errors = errors.Take();
        return result;
    }
    // Runs only after the whole scene has compiled, so a bad entry near the end leaves no objects
    // from the start.
    if (world) tree.Build(*world, nullptr, result.value);
    return result;
}

LoadResult<std::vector<GameObject*>> TemplateLibrary::LoadSceneText(const std::string& name, std::string_view text, World& world) const {
    return Scene(name, text, &world);
}

LoadResult<std::vector<GameObject*>> TemplateLibrary::LoadScene(std::string_view relative, World& world) const {
    LoadResult<std::vector<GameObject*>> result;
    std::string text;
    if (!assets) result.errors.push_back(std::string(relative) + ": no asset database to read files from");
    else if (assets->ReadText(relative, text, result.errors)) return Scene(assets->DisplayName(relative), text, &world);
    return result;
}

std::vector<std::string> TemplateLibrary::CheckSceneText(const std::string& name, std::string_view text) const {
    return Scene(name, text, nullptr).errors;
}

std::vector<std::string> TemplateLibrary::CheckScene(std::string_view relative) const {
    std::vector<std::string> errors;
    std::string text;
    if (!assets) errors.push_back(std::string(relative) + ": no asset database to read files from");
    else if (assets->ReadText(relative, text, errors)) return CheckSceneText(assets->DisplayName(relative), text);
    return errors;
}

}  // namespace Engine
