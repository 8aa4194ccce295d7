/*
 * Checks loaded game content against rules that span several files and collects one line of text
 * per problem. A Rules object made for one call walks the database in a fixed order: names and
 * ids, the pool's catalogue, items, levels, seats, upgrade lines, currencies, sounds, templates
 * and at last the scene's customer managers. Each check adds its messages to one shared list and
 * lets the next one run, so a single pass reports problems from all areas. Checks about components
 * look at the authored prototypes in the templates, so no object has to be created.
 */
#include "Data/Registry/ContentRules.h"

#include <algorithm>
#include <map>
#include <set>
#include <nlohmann/json.hpp>

#include "Data/Object/OPrefabInfo.h"
#include "Data/Object/OSplineData.h"
#include "Data/Registry/AuthoredAnimator.h"
#include "Data/Registry/AuthoredAudioSource.h"
#include "Data/Registry/ContentFiles.h"
#include "Data/Registry/GameDatabase.h"
#include "Data/Registry/PlatformAssets.h"
#include "Gameplay/Customer/CustomerBehavior.h"
#include "Gameplay/Customer/CustomerIDRange.h"
#include "Gameplay/Customer/SitPoint.h"
#include "Gameplay/Dishwasher/DishwasherBehavior.h"
#include "Gameplay/Item/ItemBehavior.h"
#include "Gameplay/Item/ItemPart.h"
#include "Gameplay/Item/PlatePart.h"
#include "Gameplay/Plate/PlateBehavior.h"
#include "Gameplay/Plate/PlateTrigger.h"
#include "Gameplay/Player/PlayerController.h"
#include "Gameplay/Player/PlayerStamina.h"
#include "Managers/AudioManager.h"
#include "Managers/CustomerManager.h"
#include "Managers/DynamicText.h"
#include "Managers/LevelManager.h"
#include "Util/Constants.h"
#include "engine/content/ContentErrors.h"
#include "engine/content/RecordLoader.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Text3D.h"
#include "engine/ui/Image.h"

namespace Tovara::Registry {

namespace {

using Json = nlohmann::json;

std::string Quoted(const std::string& text) { return Engine::ContentErrors::Quote(text); }

// Objects (every node of every copy) the pool may make at start: the game's
// own catalogue makes about 1,500.
constexpr std::size_t kMaxPoolObjects = 100000;
// Look ids a customer manager's range may span: the game's own has 6.
constexpr long long kMaxLooks = 1000;

// The checks, with the database and the messages they add.
class Rules {
public:
    // Keeps references only, so the database and the platform lists must outlive this object.
    Rules(const GameDatabase& db, const PlatformAssets& platform) : db(db), platform(platform) {}

    // Runs every check once and hands the list over by moving it out, so an object of this class
    // is good for one run. The order of the calls is the order of the messages; no check reads the
    // result of an earlier one.
    std::vector<std::string> Run() {
        Names();
        Catalogue();
        Items();
        Levels();
        Seats();
        Menus();
        Lines();
        Currencies();
        NeededSounds();
        Animators();
        Pieces();
        TemplatePictures();
        Customers();
        return std::move(problems);
    }

private:
    // Turns a content path into the name shown in messages; File() is for the fixed content files,
    // while level files go through DisplayName directly.
    std::string File(const char* relative) const { return db.Files().DisplayName(relative); }
    // The pointer is the JSON path of the value inside the file, such as /3/id for the id of the
    // fourth entry. An empty pointer means the message is about the whole file, and its part of
    // the line is left out.
    void Add(const std::string& file, const std::string& pointer, const std::string& message) {
        problems.push_back(file + ": " + (pointer.empty() ? "" : pointer + ": ") + message);
    }
    // For problems inside a template: the message names the template and the file it comes from
    // instead of a JSON pointer.
    void AddIn(const Engine::Template& t, const std::string& message) {
        problems.push_back(t.File() + ": template " + Quoted(t.Name()) + ": " + message);
    }

    // --- templates ---------------------------------------------------------

    const Engine::Template* TemplateOf(int id) const {
        // The static cast is unchecked: it relies on every prefab of this catalogue being a
        // TemplatePrefab. Any other IPrefabTemplate put into the catalogue would make it undefined
        // behaviour. Null comes back both for an unknown id and for an entry without a prefab.
        const PrefabData* entry = db.Catalogue().Find(id);
        return entry && entry->prefab ? &static_cast<const TemplatePrefab*>(entry->prefab)->Source() : nullptr;
    }
    // An id that is not in the catalogue counts as 0 copies.
    int CopiesOf(int id) const {
        const PrefabData* entry = db.Catalogue().Find(id);
        return entry ? entry->size : 0;
    }
    // The authored values of every component of type T in the template, root first.
    template <class T>
    static std::vector<const T*> Prototypes(const Engine::Template& t, bool rootOnly = false) {
        // The dynamic cast also accepts classes derived from T, so a search for Collider finds
        // every kind of collider. The pointers lead into the template's own tree and must not
        // outlive it. With rootOnly the loop ends after node 0, the root.
        std::vector<const T*> found;
        for (const auto& node : t.Tree().nodes) {
            for (const auto& entry : node.components)
                if (const T* c = dynamic_cast<const T*>(entry.prototype.get())) found.push_back(c);
            if (rootOnly) break;
        }
        return found;
    }
    // True when any node of the template carries the component; checks that insist on the root
    // call Prototypes with rootOnly instead.
    template <class T>
    static bool Has(const Engine::Template& t) {
        return !Prototypes<T>(t).empty();
    }
    // Compares the name of every node, the root included, at any depth.
    static bool HasObject(const Engine::Template& t, const std::string& name) {
        for (const auto& node : t.Tree().nodes)
            if (node.name == name) return true;
        return false;
    }
    // The catalogue's template with that id; a message when there is none.
    const Engine::Template* Need(int id, const std::string& file, const std::string& pointer) {
        // Callers use the result as a condition, so the checks that need the template are skipped
        // when it is missing and one mistake gives one message.
        if (const Engine::Template* t = TemplateOf(id)) return t;
        Add(file, pointer, "no template with id " + std::to_string(id) + " in " + File(ContentFiles::Prefabs));
        return nullptr;
    }

    // --- names and ids given twice ----------------------------------------

    template <class Container, class Key>
    void Unique(const char* file, const Container& list, const char* field, Key key, const char* what) {
        // Works for files whose top level is a list, since the pointer is built as /index/field.
        // The key function gives the text to compare, which is also the text shown. Pictures and
        // sounds sit under a named field of their file, so Names repeats the same steps for them
        // with a longer pointer.
        std::map<std::string, std::size_t> seen;
        std::size_t i = 0;
        for (const auto& entry : list) {
            const std::string k = key(entry);
            // emplace leaves an existing entry alone, so the map keeps the first index. With the
            // same name at 1, 4 and 6, both 4 and 6 are reported as first given at /1.
            auto [it, fresh] = seen.emplace(k, i);
            if (!fresh)
                Add(File(file), "/" + std::to_string(i) + "/" + field,
                    std::string(what) + " " + k + " is given twice (first at /" + std::to_string(it->second) + ")");
            ++i;
        }
    }

    // Later checks and the game look things up by name or id, where a second entry with the same
    // key would be ambiguous.
    void Names() {
        Unique(ContentFiles::Materials, db.Materials(), "name", [](const Engine::Material& m) { return Quoted(m.name); }, "material");
        std::map<std::string, std::size_t> pictures;
        for (std::size_t i = 0; i < db.Pictures().size(); ++i) {
            auto [it, fresh] = pictures.emplace(db.Pictures()[i], i);
            if (!fresh)
                Add(File(ContentFiles::Pictures), "/pictures/" + std::to_string(i),
                    "picture " + Quoted(it->first) + " is given twice (first at /pictures/" + std::to_string(it->second) + ")");
            // An empty list from the platform turns this comparison off, so content can be checked
            // without knowing which pictures the platform paints.
            if (!platform.pictures.empty() &&
                std::find(platform.pictures.begin(), platform.pictures.end(), db.Pictures()[i]) == platform.pictures.end())
                Add(File(ContentFiles::Pictures), "/pictures/" + std::to_string(i),
                    "the platform paints no picture " + Quoted(db.Pictures()[i]));
        }
        Unique(ContentFiles::Items, db.Items(), "name", [](const AuthoredItem& i) { return Quoted(i.name); }, "item");
        Unique(ContentFiles::Items, db.Items(), "id", [](const AuthoredItem& i) { return std::to_string(i.id); }, "item id");
        Unique(ContentFiles::Currencies, db.Currencies(), "currencyType",
               [](const Currency* c) { return Quoted(ToString(c->currencyType)); }, "currency");
        std::map<std::string, std::size_t> sounds;
        for (std::size_t i = 0; i < db.SoundTable().size(); ++i) {
            auto [it, fresh] = sounds.emplace(db.SoundTable()[i].soundName, i);
            if (!fresh)
                Add(File(ContentFiles::Sounds), "/audios/" + std::to_string(i) + "/soundName",
                    "sound " + Quoted(it->first) + " is given twice (first at /audios/" + std::to_string(it->second) + ")");
        }

        // Level ids, and every level file listed exactly once in the order.
        std::map<int, std::string> levelIds;
        // Levels() and LevelFiles() are read side by side: index i must be the same level in both.
        for (std::size_t i = 0; i < db.Levels().size(); ++i) {
            const Level& level = *db.Levels()[i];
            auto [it, fresh] = levelIds.emplace(level.levelID, db.LevelFiles()[i]);
            // A file listed twice meets its own id again. That is left to the next loop, which
            // reports the double listing, so a shared id is reported only between two different
            // files.
            if (!fresh && it->second != db.LevelFiles()[i])
                Add(db.Files().DisplayName(db.LevelFiles()[i]), "/levelID",
                    "level id " + std::to_string(level.levelID) + " is also the id of " + db.Files().DisplayName(it->second));
        }
        std::map<std::string, std::size_t> listed;
        for (std::size_t i = 0; i < db.LevelFiles().size(); ++i) {
            auto [it, fresh] = listed.emplace(db.LevelFiles()[i], i);
            if (!fresh)
                Add(File(ContentFiles::LevelOrder), "/levels/" + std::to_string(i),
                    Quoted(it->first) + " is listed twice (first at /levels/" + std::to_string(it->second) + ")");
        }
        // Looks the other way round: a level file that exists but stands nowhere in the order is
        // reported too.
        for (const std::string& file : db.Files().List(ContentFiles::LevelFiles))
            if (!listed.count(file)) Add(db.Files().DisplayName(file), "", "this level is not listed in " + File(ContentFiles::LevelOrder));
        if (db.Levels().empty()) Add(File(ContentFiles::LevelOrder), "/levels", "no level is listed");
    }

    // --- the pool's catalogue ---------------------------------------------

    void Catalogue() {
        // Checks each entry by itself, then the total size of the pool, then the templates the
        // code asks for by fixed ids.
        const std::string file = File(ContentFiles::Prefabs);
        std::map<int, std::size_t> ids;
        const auto& list = db.Catalogue().PrefabDataList;
        std::size_t copies = 0;  // objects the pool makes at start
        for (std::size_t i = 0; i < list.size(); ++i) {
            const PrefabData& entry = list[i];
            const std::string at = "/PrefabDataList/" + std::to_string(i);
            auto [it, fresh] = ids.emplace(entry.id, i);
            if (!fresh)
                Add(file, at + "/id", "template id " + std::to_string(entry.id) + " is given twice (first at /PrefabDataList/" +
                                          std::to_string(it->second) + ")");
            const Engine::Template& t = static_cast<const TemplatePrefab*>(entry.prefab)->Source();
            // Every copy makes one object per node, so 50 copies of a template with 4 nodes add
            // 200. A negative size is raised to 0 before the cast; cast directly, it would become
            // a huge unsigned number.
            copies += static_cast<std::size_t>(std::max(entry.size, 0)) * t.Tree().nodes.size();
            // Only the root's OPrefabInfo counts, as the pool identifies a copy through it. Its
            // prefabID has to repeat the id of the catalogue entry, or the copy would claim to
            // belong to another template.
            const auto info = Prototypes<OPrefabInfo>(t, true);
            if (info.empty())
                Add(file, at + "/prefab", "template " + Quoted(t.Name()) + " (" + t.File() + ") has no OPrefabInfo on its root");
            else if (info.front()->prefabID != entry.id)
                Add(file, at + "/prefab", "template " + Quoted(t.Name()) + " (" + t.File() + ") carries prefabID " +
                                              std::to_string(info.front()->prefabID) + ", not " + std::to_string(entry.id));
        }

        if (copies > kMaxPoolObjects)
            Add(file, "/PrefabDataList", "the pool would make " + std::to_string(copies) + " objects at start, more than the limit of " +
                                             std::to_string(kMaxPoolObjects));

        // The templates the game asks the pool for by fixed ids.
        struct Fixed {
            int id;
            const char* what;
            // A plain function pointer, so the lambdas in the table below must not capture
            // anything.
            bool (*fits)(const Engine::Template&);
            const char* needs;
        };
        // The ids come from the constants of the classes that use them, so a changed constant is
        // followed here without an edit. The dirty dish accepts any template: for it, only the
        // presence of the id is checked.
        const Fixed fixed[] = {
            {PlayerController::PlatePrefabID, "the plate", [](const Engine::Template& t) { return Has<PlateBehavior>(t) && Has<PlateTrigger>(t); },
             "PlateBehavior and PlateTrigger"},
            {CustomerManager::BehaviorPrefabID, "the customer body", [](const Engine::Template& t) { return Has<CustomerBehavior>(t); },
             "CustomerBehavior"},
            {CustomerBehavior::kAngryEffectID, "the angry effect", [](const Engine::Template& t) { return Has<Engine::ParticleSystem>(t); },
             "a ParticleSystem"},
            {CustomerBehavior::kLeaveEffectID, "the leaving effect", [](const Engine::Template& t) { return Has<Engine::ParticleSystem>(t); },
             "a ParticleSystem"},
            {DishwasherBehavior::DirtyDishPrefabID, "the dirty dish", [](const Engine::Template&) { return true; }, ""},
            {DynamicText::PrefabID, "the floating text",
             [](const Engine::Template& t) { return Has<DynamicText>(t) && Has<Engine::Text3D>(t); }, "DynamicText and Text3D"},
        };
        for (const Fixed& f : fixed) {
            // A missing template and one lacking components are separate messages; fits runs only
            // on a template that was found.
            const Engine::Template* t = TemplateOf(f.id);
            if (!t) Add(file, "/PrefabDataList", "no template with id " + std::to_string(f.id) + " (" + f.what + ")");
            else if (!f.fits(*t)) AddIn(*t, std::string(f.what) + " (id " + std::to_string(f.id) + ") needs " + f.needs);
        }
        if (const Engine::Template* plate = TemplateOf(PlayerController::PlatePrefabID)) Plate(*plate);
    }

    // The plate's crash contacts come from its first child's trigger, tagged "Plate".
    void Plate(const Engine::Template& t) {
        // Node 0 is the root and parent holds a node index, so the first later node with parent 0
        // is the root's first child. Grandchildren that come earlier in the list are passed over
        // because their parent is not 0.
        const auto& nodes = t.Tree().nodes;
        int first = -1;
        for (std::size_t i = 1; i < nodes.size(); ++i)
            if (nodes[i].parent == 0) {
                first = static_cast<int>(i);
                break;
            }
        if (Prototypes<Engine::Rigidbody>(t, true).empty()) AddIn(t, "the plate needs a Rigidbody on its root");
        const Engine::Collider* collider = nullptr;
        // If the child has several colliders, the last one is the one tested below.
        if (first >= 0)
            for (const auto& entry : nodes[static_cast<std::size_t>(first)].components)
                if (auto* c = dynamic_cast<const Engine::Collider*>(entry.prototype.get())) collider = c;
        // The order of the conditions matters. Without a child, first is still -1 and collider is
        // null, so the first test ends the expression before nodes is indexed with -1.
        if (!collider || !collider->isTrigger || nodes[static_cast<std::size_t>(first)].tag != PlateTrigger::kPlateTag)
            AddIn(t, "the plate's first child needs a trigger collider tagged \"" + std::string(PlateTrigger::kPlateTag) + "\"");
    }

    // --- items and levels ------------------------------------------------

    void Items() {
        // Each item needs a price of at least 1, a template with ItemBehavior on its root, and a
        // listed icon.
        const std::string file = File(ContentFiles::Items);
        std::size_t i = 0;
        for (const AuthoredItem& item : db.Items()) {
            // The index moves on here, so every pointer for this item must be built from at and
            // not from i.
            const std::string at = "/" + std::to_string(i++);
            if (item.sellPrice < 1) Add(file, at + "/sellPrice", "an item must be worth at least 1");
            if (const Engine::Template* t = Need(item.prefabId, file, at + "/prefabId"))
                if (Prototypes<ItemBehavior>(*t, true).empty())
                    Add(file, at + "/prefabId", "template " + Quoted(t->Name()) + " has no ItemBehavior on its root");
            NeedPicture(item.icon, file, at + "/icon");
        }
    }

    // Counts, level by level, what the placed objects bring with them, and remembers for each
    // template the highest number of copies a single level uses.
    void Levels() {
        std::map<int, int> most;  // template id -> most copies one level uses
        for (std::size_t l = 0; l < db.Levels().size(); ++l) {
            const Level& level = *db.Levels()[l];
            const std::string file = db.Files().DisplayName(db.LevelFiles()[l]);
            std::map<int, int> uses;
            int players = 0, paths = 0, dishwashers = 0, seats = 0;
            for (std::size_t i = 0; i < level.levelData.size(); ++i) {
                const ObjectData& object = level.levelData[i];
                const std::string at = "/levelData/" + std::to_string(i);
                const Engine::Template* t = Need(object.prefabID, file, at + "/prefabID");
                // An object with an unknown template has been reported by Need and is left out of
                // the counts, so it can also lead to a message about a missing player or path.
                if (!t) continue;
                ++uses[object.prefabID];
                // A bool adds 0 or 1, so a template counts as one player however many such
                // components it holds. Seats are different: each SitPoint counts, and one table
                // with four of them adds 4.
                players += Has<PlayerController>(*t);
                if (Has<PlayerController>(*t) && !Has<PlayerStamina>(*t))
                    Add(file, at + "/prefabID", "the player's template " + Quoted(t->Name()) + " needs a PlayerStamina");
                dishwashers += Has<DishwasherBehavior>(*t);
                seats += static_cast<int>(Prototypes<SitPoint>(*t).size());
                // A template with OSplineData is what makes an object a serving path; the points
                // themselves come from the level's record for that object. One point or none gives
                // no stretch to move along.
                if (Has<OSplineData>(*t)) {
                    ++paths;
                    if (object.splineData.points.size() < 2)
                        Add(file, at + "/splineData/points", "the serving path needs at least 2 points");
                }
            }
            auto count = [&](int n, const char* what) {
                if (n != 1) Add(file, "/levelData", "a level needs exactly one " + std::string(what) + ", this one has " + std::to_string(n));
            };
            count(players, "player");
            count(paths, "serving path");
            count(dishwashers, "dishwasher");
            if (seats < 1) Add(file, "/levelData", "a level needs at least one seat");
            // Takes the maximum and not the sum, which sizes the pool for one level at a time. If
            // one level uses a template 4 times and another 6 times, 6 copies are enough.
            for (const auto& [id, n] : uses) most[id] = std::max(most[id], n);
        }
        // Every id in this map passed Need, so a shortage reported here is about the entry's size
        // and not about an absent entry.
        for (const auto& [id, n] : most)
            if (CopiesOf(id) < n)
                Add(File(ContentFiles::Prefabs), "/PrefabDataList",
                    "template id " + std::to_string(id) + " has " + std::to_string(CopiesOf(id)) + " copies, but a level uses " +
                        std::to_string(n));
    }

    // A customer orders at most MaxUniqueItem different items, fewer when no
    // menu has that many; every seat shows each of them in a slot of its own.
    void Seats() {
        // Finds the largest number of different items one order can hold, starting from 1 so that
        // a seat always needs a slot. Items of weight 0 are never drawn and do not count: a menu
        // of two weighted items and one at weight 0 gives 2, before the cap of MaxUniqueItem.
        std::size_t needed = 1;
        for (const ItemUpgrade* step : db.ItemUpgrades()) {
            std::set<const Item*> distinct;
            for (const Probability& p : step->probabilities)
                if (p.percentage > 0) distinct.insert(p.item);
            needed = std::max(needed, std::min<std::size_t>(distinct.size(), LevelManager::MaxUniqueItem));
        }
        // Goes through all templates, not only those placed in a level, so a seat in an unused
        // template is held to the same number.
        for (const Engine::Template* t : db.Templates().All())
            for (const SitPoint* seat : Prototypes<SitPoint>(*t))
                if (seat->orderImages.size() < needed)
                    AddIn(*t, "SitPoint has " + std::to_string(seat->orderImages.size()) + " order slot(s), but a customer may order " +
                                  std::to_string(needed) + " different items");
    }

    // --- upgrade lines ---------------------------------------------------

    void Menus() {
        // Checks the content of each menu step; the ids and prices of the steps are checked by
        // Line, together with the other upgrade lines.
        const std::string file = File(ContentFiles::ItemUpgrades);
        for (std::size_t i = 0; i < db.ItemUpgrades().size(); ++i) {
            const ItemUpgrade& step = *db.ItemUpgrades()[i];
            const std::string at = "/" + std::to_string(i);
            // An empty menu gets only this message, not a second one about its weights.
            if (step.probabilities.empty()) Add(file, at + "/probabilities", "a menu needs at least one item");
            else if (step.total != 100)
                Add(file, at + "/probabilities", "the weights add up to " + std::to_string(step.total) + ", not 100");
            // Compares item addresses, so two entries are the same when they refer to the same
            // item record, whatever their authoring labels say.
            std::set<const Item*> seen;
            for (std::size_t k = 0; k < step.probabilities.size(); ++k)
                if (!seen.insert(step.probabilities[k].item).second)
                    Add(file, at + "/probabilities/" + std::to_string(k) + "/item",
                        "item " + Quoted(db.NameOf(*step.probabilities[k].item)) + " is on this menu twice");
            // environmentId is an index into the level order and not a levelID: with 3 levels
            // listed, 3 is the first number refused.
            if (step.environmentId >= static_cast<int>(db.Levels().size()))
                Add(file, at + "/environmentId",
                    "no level " + std::to_string(step.environmentId) + " in " + File(ContentFiles::LevelOrder) + " (it lists " +
                        std::to_string(db.Levels().size()) + ")");
            if (!step.changeEnvironment.empty()) NeedPicture(step.changeEnvironment, file, at + "/changeEnvironment");
        }
    }

    template <class T>
    void Line(const char* relative, const std::vector<const T*>& line) {
        // Shared by the three upgrade lines. Ids must lie between 0 and the number of steps minus
        // one, and none may repeat; together these two rules mean that every id in the range is
        // present once. The order of the steps in the file is free.
        const std::string file = File(relative);
        if (line.empty()) Add(file, "", "an upgrade line needs at least its step 0");
        // Maps a step id to the index where it was first seen, with -1 for not yet seen.
        std::vector<int> at(line.size(), -1);
        for (std::size_t i = 0; i < line.size(); ++i) {
            const int id = line[i]->id;
            // With three steps of ids 0, 1 and 3, the 3 is reported as outside 0 to 2. The
            // continue is needed because the id is used as an index into at just below.
            if (id < 0 || id >= static_cast<int>(line.size())) {
                Add(file, "/" + std::to_string(i) + "/id",
                    "step ids run 0 to " + std::to_string(line.size() - 1) + " (one per step), got " + std::to_string(id));
                continue;
            }
            if (at[static_cast<std::size_t>(id)] >= 0)
                Add(file, "/" + std::to_string(i) + "/id",
                    "step id " + std::to_string(id) + " is given twice (first at /" + std::to_string(at[static_cast<std::size_t>(id)]) + ")");
            else at[static_cast<std::size_t>(id)] = static_cast<int>(i);
            if (id == 0 && line[i]->price != 0) Add(file, "/" + std::to_string(i) + "/price", "step 0 is where a line starts; it costs 0");
        }
    }

    void Lines() {
        Line(ContentFiles::ItemUpgrades, db.ItemUpgrades());
        Line(ContentFiles::StaminaUpgrades, db.StaminaUpgrades());
        Line(ContentFiles::DishwasherUpgrades, db.DishwasherUpgrades());
    }

    void Currencies() {
        // Both currency types must be present; a type given twice is found in Names.
        const std::string file = File(ContentFiles::Currencies);
        for (CurrencyType type : {CurrencyType::Money, CurrencyType::Diamond})
            if (std::none_of(db.Currencies().begin(), db.Currencies().end(), [type](const Currency* c) { return c->currencyType == type; }))
                Add(file, "", std::string("no currency ") + Quoted(ToString(type)));
        for (std::size_t i = 0; i < db.Currencies().size(); ++i)
            NeedPicture(db.Currencies()[i]->currencySprite, file, "/" + std::to_string(i) + "/currencySprite");
    }

    void NeededSounds() {
        const std::string file = File(ContentFiles::Sounds);
        // Every entry of the table must name a clip the platform makes, whether or not the game
        // asks for that sound by name.
        for (std::size_t i = 0; i < db.SoundTable().size(); ++i)
            Clip(db.SoundTable()[i].clip, file, "/audios/" + std::to_string(i) + "/clip");
        // The first entry with the name decides, and the return after it keeps the missing-sound
        // message for names that were not found at all.
        auto need = [&](const char* name, SoundType type) {
            for (const AuthoredAudio& audio : db.SoundTable())
                if (audio.soundName == name) {
                    if (audio.soundType != type)
                        Add(file, "/audios", Quoted(name) + " must be " + (type == SoundType::Music ? "music" : "a sound effect"));
                    return;
                }
            Add(file, "/audios", "no sound " + Quoted(name));
        };
        need(AudioManager::BackgroundMusic, SoundType::Music);
        need(AudioManager::MoneyEarnSound, SoundType::Sfx);
    }

    // Breakable pieces fly off as rigid bodies: each needs its own body and collider.
    void Pieces() {
        for (const Engine::Template* t : db.Templates().All())
            for (const auto& node : t->Tree().nodes) {
                // The flags start anew for each node, so a body or collider on a parent does not
                // count for the piece. Without its own, the piece could not move apart from the
                // rest.
                bool piece = false, body = false, collider = false;
                for (const auto& entry : node.components) {
                    const Engine::Component* c = entry.prototype.get();
                    piece |= dynamic_cast<const ItemPart*>(c) || dynamic_cast<const PlatePart*>(c);
                    body |= dynamic_cast<const Engine::Rigidbody*>(c) != nullptr;
                    collider |= dynamic_cast<const Engine::Collider*>(c) != nullptr;
                }
                if (piece && !(body && collider))
                    AddIn(*t, "the breakable piece " + Quoted(node.name) + " needs a Rigidbody and a collider on its own object");
            }
    }

    // --- animators, pictures, customers -----------------------------------

    void Animators() {
        // The animator judges its own table; here each of its lines is only given the name of the
        // template it belongs to.
        for (const Engine::Template* t : db.Templates().All())
            for (const AuthoredAnimator* animator : Prototypes<AuthoredAnimator>(*t))
                for (const std::string& problem : animator->Problems()) AddIn(*t, "Animator: " + problem);
    }

    void Clip(const std::string& name, const std::string& file, const std::string& pointer) {
        // As with pictures in Names, an empty platform list accepts every clip name.
        if (!platform.clips.empty() && std::find(platform.clips.begin(), platform.clips.end(), name) == platform.clips.end())
            Add(file, pointer, "the platform makes no sound clip " + Quoted(name));
    }

    void NeedPicture(const std::string& name, const std::string& file, const std::string& pointer) {
        // Asks the content's own picture list, not the platform; whether the platform paints the
        // listed pictures is checked once, in Names.
        if (!db.HasPicture(name)) Add(file, pointer, "unknown picture " + Quoted(name) + " (pictures are listed in " + File(ContentFiles::Pictures) + ")");
    }

    void TemplatePictures() {
        for (const Engine::Template* t : db.Templates().All())
            for (const Engine::Image* image : Prototypes<Engine::Image>(*t))
                if (!image->sprite.empty() && !db.HasPicture(image->sprite))
                    AddIn(*t, "Image shows unknown picture " + Quoted(image->sprite));
        // Leaves before the audio sources, since without the platform's clip list there is nothing
        // to compare them with. Any check added after this line is skipped in that case too.
        if (platform.clips.empty()) return;
        for (const Engine::Template* t : db.Templates().All())
            for (const AuthoredAudioSource* source : Prototypes<AuthoredAudioSource>(*t))
                if (!source->clipName.empty() &&
                    std::find(platform.clips.begin(), platform.clips.end(), source->clipName) == platform.clips.end())
                    AddIn(*t, "AudioSource plays unknown clip " + Quoted(source->clipName));
    }

    // The looks the customer manager draws from, read from the scene.
    void Customers() {
        const std::string file = db.SceneFile();
        // Parsing with exceptions turned off gives a discarded value for broken text. That is not
        // an object, so no manager is found and this check adds no message. The parsed document
        // must stay alive to the end of the method, because managers holds pointers into it.
        const Json scene = Json::parse(db.SceneText(), nullptr, false);
        std::vector<std::pair<std::string, const Json*>> managers;
        if (scene.is_object() && scene.contains("objects")) FindComponents(scene["objects"], "/objects", "CustomerManager", managers);
        const Engine::RecordLoader records(db.Registry());
        for (const auto& [pointer, entry] : managers) {
            if (!entry->contains("customerIDRange")) continue;  // a required field: reported by the scene check
            // The record loader takes text, so this part of the scene is written out again and
            // read as a CustomerIDRange. A range it cannot read is skipped here without a message.
            auto range = records.ParseRecord<CustomerIDRange>(file, (*entry)["customerIDRange"].dump());
            if (!range.Ok()) continue;
            const std::string at = pointer + "/customerIDRange";
            if (range.value.min > range.value.max) {
                Add(file, at, "min is above max");
                continue;
            }
            // Both ends count as look ids, so 0 to 999 holds exactly 1000 and passes, while 0 to
            // 1000 is refused. The subtraction is done in long long because the distance between
            // two ints may not fit in an int. Refusing wide ranges also keeps the loop below
            // short.
            if (static_cast<long long>(range.value.max) - range.value.min >= kMaxLooks) {
                Add(file, at, "the range holds more than " + std::to_string(kMaxLooks) + " look ids (the limit)");
                continue;
            }
            for (long long id = range.value.min; id <= range.value.max; ++id)  // wide enough to end after INT_MAX
                if (const Engine::Template* look = Need(static_cast<int>(id), file, at)) Look(*look);
            // The pair is copied by name because structured bindings cannot be captured by a
            // lambda before C++20. A field that is absent reads as 0, and equal limits pass.
            auto wait = [&, entry = entry, pointer = pointer](const char* low, const char* high) {
                if (entry->value(low, 0.0) > entry->value(high, 0.0)) Add(file, pointer + "/" + low, std::string(low) + " is above " + high);
            };
            wait("minWaitAfterNewGameStarted", "maxWaitAfterNewGameStarted");
            wait("minWaitBetweenSpawns", "maxWaitBetweenSpawns");
        }
    }

    // A look carries the rig, the eating hand and every state a customer plays.
    void Look(const Engine::Template& t) {
        // Called for each id in a manager's range. Without an animator there are no states to
        // test, so the method stops there and the missing objects are reported only once an
        // animator exists.
        const auto animators = Prototypes<AuthoredAnimator>(t);
        if (animators.empty()) {
            AddIn(t, "a customer look needs an Animator");
            return;
        }
        using Keys = Constants::AnimationKeys::Customer;
        for (const std::string* state : {&Keys::StandingIdle, &Keys::Waving, &Keys::Waving2, &Keys::Walking, &Keys::Eat,
                                         &Keys::Angry, &Keys::HipHopDancing}) {
            // Only the first animator found counts; states on a second one lower in the tree do
            // not help.
            const auto& states = animators.front()->states;
            if (std::none_of(states.begin(), states.end(), [&](const AuthoredAnimator::State& s) { return s.name == *state; }))
                AddIn(t, "a customer look needs the animator state " + Quoted(*state));
        }
        // The names are matched exactly, at any depth, so renaming one of these objects in a
        // look's template breaks the look.
        for (const char* bone : {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR", "EatHand"})
            if (!HasObject(t, bone)) AddIn(t, "a customer look needs an object named " + Quoted(bone));
    }

    static void FindComponents(const Json& objects, const std::string& pointer, const std::string& type,
                               std::vector<std::pair<std::string, const Json*>>& out) {
        // Walks the scene's object tree and collects each component of the given type with its
        // JSON pointer, such as /objects/2/children/0/components/1. The results point into the
        // caller's document and are valid only as long as it is. Entries of an unexpected shape
        // are passed over.
        if (!objects.is_array()) return;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const Json& object = objects[i];
            const std::string at = pointer + "/" + std::to_string(i);
            if (!object.is_object()) continue;
            // Being a named const value, this lets the choice below bind a reference without
            // copying. A temporary in its place would make components a copy, and the pointers put
            // into out would dangle after this turn of the loop.
            const Json empty = Json::array();
            const Json& components = object.contains("components") ? object["components"] : empty;
            for (std::size_t k = 0; components.is_array() && k < components.size(); ++k)
                if (components[k].is_object() && components[k].value("type", "") == type)
                    out.emplace_back(at + "/components/" + std::to_string(k), &components[k]);
            // Children are searched whether or not the object itself had a match.
            if (object.contains("children")) FindComponents(object["children"], at + "/children", type, out);
        }
    }

    const GameDatabase& db;
    const PlatformAssets& platform;
    // Filled in the order the problems are found; Run moves it out.
    std::vector<std::string> problems;
};

}  // namespace

// Builds a fresh Rules for each call, so calls share no state. An empty result means that no rule
// was broken.
std::vector<std::string> ContentRules::Check(const GameDatabase& database, const PlatformAssets& platform) {
    return Rules(database, platform).Run();
}

}  // namespace Tovara::Registry
