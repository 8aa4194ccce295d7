// Feeds arbitrary bytes to the content loaders as each kind of content file:
// a template file, the scene (against the game's own templates) and every
// record file. Each must end in a list of problems or a value, never in a
// crash, a hang, a leak or memory running out.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Data/Registry/AuthoredGamePrefabsData.h"
#include "Data/Registry/AuthoredItemUpgrade.h"
#include "Data/Registry/AuthoredSounds.h"
#include "Data/Registry/GameContent.h"
#include "Data/Registry/LevelOrder.h"
#include "Data/Registry/PictureList.h"
#include "engine/content/RecordLoader.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/render/Material.h"

namespace {

using namespace Tovara;
using namespace Tovara::Registry;

// The game's own content, loaded once: its registry, assets and templates.
const GameDatabase& RealContent() {
    static const std::unique_ptr<GameDatabase> database = [] {
        std::vector<std::string> problems;
        auto loaded = GameContent::Load(std::string(TOVARA_SOURCE_TREE) + "/content", problems);
        if (!loaded) std::abort();  // the fuzzing would measure nothing
        return loaded;
    }();
    return *database;
}

template <class T>
void AsList(const Engine::RecordLoader& records, const std::string& text) {
    (void)records.ParseRecords<T>("fuzz.json", text);
}

template <class T>
void AsRecord(const Engine::RecordLoader& records, const std::string& text) {
    (void)records.ParseRecord<T>("fuzz.json", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const GameDatabase& db = RealContent();
    const std::string text(reinterpret_cast<const char*>(data), size);

    Engine::TemplateLibrary templates(db.Registry());
    (void)templates.LoadText("fuzz.json", text);
    (void)db.Templates().CheckSceneText("fuzz.json", text);

    const Engine::RecordLoader records(db.Registry());
    AsList<Engine::Material>(records, text);
    AsRecord<PictureList>(records, text);
    AsList<NamedPalette>(records, text);
    AsList<AuthoredItem>(records, text);
    AsRecord<AuthoredGamePrefabsData>(records, text);
    AsRecord<AuthoredLevel>(records, text);
    AsRecord<LevelOrder>(records, text);
    AsList<AuthoredItemUpgrade>(records, text);
    AsList<StaminaUpgrade>(records, text);
    AsList<DishwasherUpgrade>(records, text);
    AsList<Currency>(records, text);
    AsRecord<AuthoredSounds>(records, text);
    return 0;
}
