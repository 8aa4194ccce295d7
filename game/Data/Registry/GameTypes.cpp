/*
 * Tells the content registry which game types content may write, under what names, and which
 * values their fields accept. Records are plain data, such as items and levels, while components
 * are what scene and template objects carry. Each field ties a name used in content to a C++
 * member: Required demands that it is given, and AtLeast and Between limit its value. A limit sees
 * one field at a time; relations between fields or files are left to other checks. Register runs
 * the groups in turn, and nothing is loaded here.
 */
#include "Data/Registry/GameTypes.h"

#include "Actions/DoOnToggle.h"
#include "Data/Currency.h"
#include "Data/Object/OCustomData.h"
#include "Data/Object/OPrefabInfo.h"
#include "Data/Object/OSplineData.h"
#include "Data/Object/OTransformData.h"
#include "Data/Registry/AuthoredGamePrefabsData.h"
#include "Data/Registry/AuthoredItem.h"
#include "Data/Registry/AuthoredItemUpgrade.h"
#include "Data/Registry/AuthoredLevel.h"
#include "Data/Registry/AuthoredSounds.h"
#include "Data/Registry/LevelOrder.h"
#include "Data/Registry/NamedPalette.h"
#include "Data/Registry/PictureList.h"
#include "Data/Upgrades/DishwasherUpgrade.h"
#include "Data/Upgrades/StaminaUpgrade.h"
#include "Gameplay/Conveyor/ConveyorBelt.h"
#include "Gameplay/Customer/CustomerBehavior.h"
#include "Gameplay/Customer/SitPoint.h"
#include "Gameplay/Dishwasher/DishwasherBehavior.h"
#include "Gameplay/Dishwasher/PlateDetector.h"
#include "Gameplay/Item/ItemBehavior.h"
#include "Gameplay/Item/ItemPart.h"
#include "Gameplay/Item/PlatePart.h"
#include "Gameplay/Plate/PlateBehavior.h"
#include "Gameplay/Plate/PlateTrigger.h"
#include "Gameplay/Player/PlayerController.h"
#include "Gameplay/Player/PlayerStamina.h"
#include "Managers/AudioManager.h"
#include "Managers/BillboardLookAtCamera.h"
#include "Managers/CameraManager.h"
#include "Managers/CustomerManager.h"
#include "Managers/DataManager.h"
#include "Managers/DynamicText.h"
#include "Managers/EconomyManager.h"
#include "Managers/EventManager.h"
#include "Managers/GameManager.h"
#include "Managers/InputManager.h"
#include "Managers/LevelManager.h"
#include "Managers/PlayerSettings.h"
#include "Managers/PoolManager.h"
#include "Managers/UIManager.h"
#include "Managers/UpgradeManager.h"
#include "Managers/VfxManager.h"
#include "Managers/VibrationsManager.h"
#include "Tweens/MoveOnEnable.h"
#include "Tweens/MoveTween.h"
#include "Tweens/ScaleOnEnable.h"
#include "Tweens/ScaleTween.h"
#include "Tweens/ScaleYoYoTween.h"
#include "UI/UIBase.h"
#include "UI/UIs/EconomyUI.h"
#include "UI/UIs/FailUI.h"
#include "UI/UIs/InGameUI.h"
#include "UI/UIs/MenuUI.h"
#include "UI/UIs/TutorialUI.h"
#include "UI/UIs/UpgradeUI.h"
#include "UI/UIs/WinUI.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Text3D.h"
#include "engine/spline/SplineComputer.h"
#include "engine/spline/SplineFollower.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace Tovara::Registry {

using Engine::AtLeast;
using Engine::Between;
using Engine::ComponentRegistry;
using Engine::Required;

namespace {
// The most customers of a day, copies of one template in the pool, or copies
// added when the pool runs out: the game's own content needs at most 24.
constexpr double kMaxCount = 1000;
}  // namespace

// Enums go first because records further down, such as Currency and AuthoredAudio, have fields of
// those types. A new type belongs in one of these groups, or content cannot name it.
void GameTypes::Register(ComponentRegistry& registry) {
    RegisterEnums(registry);
    RegisterAssets(registry);
    RegisterManagers(registry);
    RegisterGameplay(registry);
    RegisterTweens(registry);
}

// Content spells these values by name, so the numbers behind them can change freely, but renaming
// a string breaks the files that use it. A new enumerator needs an entry here before content can
// use it.
void GameTypes::RegisterEnums(ComponentRegistry& registry) {
    registry.Enum<GameState>("GameState", {{"Menu", GameState::Menu},
                                           {"InGame", GameState::InGame},
                                           {"Fail", GameState::Fail},
                                           {"Win", GameState::Win}});
    registry.Enum<CurrencyType>("CurrencyType", {{"Money", CurrencyType::Money}, {"Diamond", CurrencyType::Diamond}});
    registry.Enum<SoundType>("SoundType", {{"Sfx", SoundType::Sfx}, {"Music", SoundType::Music}});
}

// Registers the data that GameContent::Read loads from files into the database. Most keys match
// their member's name; where they differ, the string is the one that content depends on.
void GameTypes::RegisterAssets(ComponentRegistry& registry) {
    registry.Record<PictureList>("PictureList").Field("pictures", &PictureList::pictures, Required());

    // No colour is required, so a palette may give just some of them.
    registry.Record<ColorData>("ColorData")
        .Field("player", &ColorData::player)
        .Field("skyboxTop", &ColorData::skyboxTop)
        .Field("skyboxBottom", &ColorData::skyboxBottom)
        .Field("enemy", &ColorData::enemy);
    // The name is required because levels refer to a palette by it. Field<ColorData> spells out
    // the type since the member belongs to the base ColorPalette, and C++ does not deduce a
    // derived class's member pointer from a base one. Item, Level and ItemUpgrade below do the
    // same.
    registry.Record<NamedPalette>("ColorPalette")
        .Field("name", &NamedPalette::name, Required())
        .Field<ColorData>("ColorData", &ColorPalette::ColorData);

    // The name is what FindItem searches by, so an item without one could not be put on a menu.
    // The prefabId is a plain number at this point; whether the catalogue carries it can be told
    // just once all files are loaded. A sellPrice of 0 passes, -1 does not. The three placement
    // vectors may be left out.
    registry.Record<AuthoredItem>("Item")
        .Field("name", &AuthoredItem::name, Required())
        .Field<std::string>("icon", &Item::icon, Required())
        .Field<int>("id", &Item::id, Required())
        .Field<int>("sellPrice", &Item::sellPrice, Required().AtLeast(0))
        .Field<int>("prefabId", &Item::prefabId, Required())
        .Field<glm::vec3>("localPositionInsidePlate", &Item::localPositionInsidePlate)
        .Field<glm::vec3>("localEulerInsidePlate", &Item::localEulerInsidePlate)
        .Field<glm::vec3>("localScaleInsidePlate", &Item::localScaleInsidePlate);

    registry.Record<TransformData>("TransformData")
        .Field("position", &TransformData::position)
        .Field("rotation", &TransformData::rotation)
        .Field("scale", &TransformData::scale);
    registry.Record<SplineData>("SplineData").Field("points", &SplineData::points);
    // An object needs nothing but its prefabID; the transform and the spline are optional, as many
    // objects have no spline to give.
    registry.Record<ObjectData>("ObjectData")
        .Field("prefabID", &ObjectData::prefabID, Required())
        .Field("transformData", &ObjectData::transformData)
        .Field("splineData", &ObjectData::splineData);
    // The key "palette" fills paletteRef, not the level's palette pointer; the level step in
    // GameContent::Read copies it across. Leaving out levelData is an error, so a level cannot
    // turn out empty through a forgotten or misspelt key.
    registry.Record<AuthoredLevel>("Level")
        .Field<int>("levelID", &Level::levelID, Required())
        .Field<std::string>("environmentName", &Level::environmentName, Required())
        .Field<glm::vec4>("environmentColor", &Level::environmentColor)
        .Field<std::vector<ObjectData>>("levelData", &Level::levelData, Required())
        .Field("palette", &AuthoredLevel::paletteRef);
    // Holds file names as plain strings. They are matched against the loaded levels in
    // GameContent::Read, which reports an unknown one with its index.
    registry.Record<LevelOrder>("LevelOrder").Field("levels", &LevelOrder::levels, Required());

    using PrefabEntry = AuthoredPrefabData;
    // A size of 0 is allowed, for a template that is in the catalogue with no copies made ahead.
    // The upper limit stops a mistyped number, such as 20000 for 20, from filling the pool with
    // copies.
    registry.Record<PrefabEntry>("PrefabData")
        .Field("id", &PrefabEntry::id, Required())
        .Field("prefab", &PrefabEntry::prefab, Required())
        .Field("size", &PrefabEntry::size, Required().Between(0, kMaxCount))
        .Field("showInLevelEditor", &PrefabEntry::showInLevelEditor);
    registry.Record<AuthoredGamePrefabsData>("GamePrefabsData")
        .Field("PrefabDataList", &AuthoredGamePrefabsData::PrefabDataList, Required());

    // The shared part of the three upgrade lines, which take in id and price through
    // Base<Upgrade>() below. A limit changed here therefore changes for items, stamina and
    // dishwasher alike. A price of 0 passes, so a step can be free.
    registry.Record<Upgrade>("Upgrade").Field("id", &Upgrade::id, Required().AtLeast(0)).Field("price", &Upgrade::price, Required().AtLeast(0));
    // The range covers one entry alone: 70 and 60 both pass here, and whether a menu's weights add
    // up is for ContentRules. The item is a reference by name, which is why item upgrades load
    // after the items.
    registry.Record<AuthoredProbability>("Probability")
        .Field("name", &AuthoredProbability::name)
        .Field("item", &AuthoredProbability::item, Required())
        .Field("percentage", &AuthoredProbability::percentage, Required().Between(0, 100));
    // Two keys differ from their members: "customers" fills customerCount and "probabilities"
    // fills menu. The environmentId starts at 0 because it is an index into the level order, 0
    // being the first level listed; its upper end depends on the loaded levels, so it has no limit
    // here. At least one customer is needed for a day.
    registry.Record<AuthoredItemUpgrade>("ItemUpgrade")
        .Base<Upgrade>()
        .Field<float>("targetDollarMultiplier", &ItemUpgrade::targetDollarMultiplier, Required().AtLeast(0))
        .Field<std::string>("changeEnvironment", &ItemUpgrade::changeEnvironment)
        .Field<int>("environmentId", &ItemUpgrade::environmentId, Required().AtLeast(0))
        .Field("customers", &AuthoredItemUpgrade::customerCount, Required().Between(1, kMaxCount))
        .Field("probabilities", &AuthoredItemUpgrade::menu, Required());
    // maxStamina starts at 1, so a step cannot leave the player with no stamina at all, while a
    // regenSpeed of 0 is accepted.
    registry.Record<StaminaUpgrade>("StaminaUpgrade")
        .Base<Upgrade>()
        .Field("maxStamina", &StaminaUpgrade::maxStamina, Required().AtLeast(1))
        .Field("regenSpeed", &StaminaUpgrade::regenSpeed, Required().AtLeast(0));
    // takePlateTotal has to be at least 1, while takePlateInTime may be 0.
    registry.Record<DishwasherUpgrade>("DishwasherUpgrade")
        .Base<Upgrade>()
        .Field("takePlateInTime", &DishwasherUpgrade::takePlateInTime, Required().AtLeast(0))
        .Field("takePlateTotal", &DishwasherUpgrade::takePlateTotal, Required().AtLeast(1));
    registry.Record<Currency>("Currency")
        .Field("currencyType", &Currency::currencyType, Required())
        .Field("currencySprite", &Currency::currencySprite, Required());

    // The clip stays a name in the database. SceneSounds resolves it when a World is built, so a
    // wrong name does not show while this record is read.
    registry.Record<AuthoredAudio>("Audio")
        .Field("clip", &AuthoredAudio::clip, Required())
        .Field("soundName", &AuthoredAudio::soundName, Required())
        .Field("soundType", &AuthoredAudio::soundType, Required());
    registry.Record<AuthoredSounds>("Sounds").Field("audios", &AuthoredSounds::audios, Required());
}

// Registers the components that sit on the scene's manager objects. Those without fields, such as
// EventManager, are still listed so that the scene can carry them; they just have nothing to
// author.
void GameTypes::RegisterManagers(ComponentRegistry& registry) {
    // Both switches are optional, and BuildScene may override them after the scene has loaded, so
    // the authored values are defaults.
    registry.Component<GameManager>("GameManager")
        .Field("adsIntegrated", &GameManager::adsIntegrated)
        .Field("logStateChanges", &GameManager::logStateChanges);
    registry.Component<EventManager>("EventManager");
    // None of these references is required, so a scene without some of the screens still passes.
    // This fits GameContent, which accepts a folder with no screen files.
    registry.Component<UIManager>("UIManager")
        .Field("stateUis", &UIManager::stateUis)
        .Field("menuUI", &UIManager::menuUI)
        .Field("inGameUI", &UIManager::inGameUI)
        .Field("winUI", &UIManager::winUI)
        .Field("failUI", &UIManager::failUI)
        .Field("economyUI", &UIManager::economyUI)
        .Field("upgradeUI", &UIManager::upgradeUI)
        .Field("tutorialUI", &UIManager::tutorialUI)
        .Field("canvas", &UIManager::canvas);
    // The asset tables of the managers (levels, catalogue, upgrade lines,
    // currencies, sounds) come from their own files; GameContent hands them over.
    registry.Component<LevelManager>("LevelManager")
        .Field("levelParent", &LevelManager::levelParent, Required())
        .Field("repeatLastLevels", &LevelManager::repeatLastLevels, AtLeast(0))
        .Field("manualCreation", &LevelManager::manualCreation)
        .Field("manualLevelID", &LevelManager::manualLevelID);
    // extendSize starts at 1, unlike the catalogue's size: growing an empty pool by 0 would leave
    // it empty.
    registry.Component<PoolManager>("PoolManager")
        .Field("poolParent", &PoolManager::poolParent)
        .Field("extendSize", &PoolManager::extendSize, Required().Between(1, kMaxCount));
    registry.Component<VibrationsManager>("VibrationsManager");
    // The scene has to give both the music source and the list of effect sources. The sounds they
    // play are not authored here but come from WireManagers.
    registry.Component<AudioManager>("AudioManager")
        .Field("musicSource", &AudioManager::musicSource, Required())
        .Field("sfxSources", &AudioManager::sfxSources, Required());
    registry.Component<PlayerSettings>("PlayerSettings");
    registry.Component<EconomyManager>("EconomyManager");
    registry.Component<DataManager>("DataManager");
    registry.Component<VfxManager>("VfxManager").Field("confettiFx", &VfxManager::confettiFx);
    registry.Component<DynamicText>("DynamicText")
        .Field("prefab", &DynamicText::prefab, Required())
        .Field("textLabel", &DynamicText::textLabel, Required());
    registry.Component<BillboardLookAtCamera>("BillboardLookAtCamera");
    // AtLeast without Required limits a value that is given but lets it be left out. The offset
    // has no limit, since it may point either way along an axis.
    registry.Record<QueuedShow>("QueuedShow")
        .Field("t", &QueuedShow::t)
        .Field("offset", &QueuedShow::offset)
        .Field("duration", &QueuedShow::duration, AtLeast(0))
        .Field("smoothSpeed", &QueuedShow::smoothSpeed, AtLeast(0));
    // Both cameras must be set in the scene. The entries of queuedShows are the QueuedShow records
    // registered just above, so their limits apply to each entry.
    registry.Component<CameraManager>("CameraManager")
        .Field("gameCamera", &CameraManager::gameCamera, Required())
        .Field("uiCamera", &CameraManager::uiCamera, Required())
        .Field("smoothFactor", &CameraManager::smoothFactor, AtLeast(0))
        .Field("moveX", &CameraManager::moveX)
        .Field("queuedShows", &CameraManager::queuedShows);
    registry.Component<InputManager>("InputManager").Field("interval", &InputManager::interval, AtLeast(0));
    registry.Component<UpgradeManager>("UpgradeManager").Field("levelToUpgrade", &UpgradeManager::levelToUpgrade, AtLeast(0));
    // Both ends must be given, so a range cannot be left half open. Each field is read on its own,
    // and nothing here states how min relates to max.
    registry.Record<CustomerIDRange>("CustomerIDRange")
        .Field("min", &CustomerIDRange::min, Required())
        .Field("max", &CustomerIDRange::max, Required());
    // The four waits are required, so the pace of a day is always written out in content and never
    // left to a default. A wait of 0 is accepted.
    registry.Component<CustomerManager>("CustomerManager")
        .Field("minWaitAfterNewGameStarted", &CustomerManager::minWaitAfterNewGameStarted, Required().AtLeast(0))
        .Field("maxWaitAfterNewGameStarted", &CustomerManager::maxWaitAfterNewGameStarted, Required().AtLeast(0))
        .Field("minWaitBetweenSpawns", &CustomerManager::minWaitBetweenSpawns, Required().AtLeast(0))
        .Field("maxWaitBetweenSpawns", &CustomerManager::maxWaitBetweenSpawns, Required().AtLeast(0))
        .Field("customerIDRange", &CustomerManager::customerIDRange, Required());
}

// Registers the components carried by the things on the level: objects with a prefab id, the
// player, plates, items, the dishwasher, customers and seats. A required reference here makes a
// template that forgets it fail at load rather than in play.
void GameTypes::RegisterGameplay(ComponentRegistry& registry) {
    registry.Component<OPrefabInfo>("OPrefabInfo").Field("prefabID", &OPrefabInfo::prefabID, Required());
    registry.Component<OTransformData>("OTransformData");
    // The spline computer has to be set, but the points may be left out of the template; a level's
    // ObjectData can bring splineData of its own.
    registry.Component<OSplineData>("OSplineData")
        .Field("computer", &OSplineData::computer, Required())
        .Field("points", &OSplineData::points);
    registry.Component<OCustomData>("OCustomData").Field("runtimeFloat", &OCustomData::runtimeFloat);

    registry.Component<PlayerController>("PlayerController");
    // Both indicators are optional, so a player without them still loads. The cost of a throw may
    // be 0 but not negative, as that would give stamina back.
    registry.Component<PlayerStamina>("PlayerStamina")
        .Field("reduceStaminaOnThrow", &PlayerStamina::reduceStaminaOnThrow, AtLeast(0))
        .Field("realIndicator", &PlayerStamina::realIndicator)
        .Field("reduceIndicator", &PlayerStamina::reduceIndicator);

    // The follower and both visual references are required, while parts may be left out.
    // ItemBehavior below is stricter and demands its parts.
    registry.Component<PlateBehavior>("PlateBehavior")
        .Field("follower", &PlateBehavior::follower, Required())
        .Field("parts", &PlateBehavior::parts)
        .Field("mainVisualObject", &PlateBehavior::mainVisualObject, Required())
        .Field("moveDuration", &PlateBehavior::moveDuration, AtLeast(0))
        .Field("visual", &PlateBehavior::visual, Required());
    registry.Component<PlateTrigger>("PlateTrigger");
    registry.Component<ItemBehavior>("ItemBehavior").Field("parts", &ItemBehavior::parts, Required());
    registry.Component<ItemPart>("ItemPart");
    registry.Component<PlatePart>("PlatePart");
    registry.Component<DishwasherBehavior>("DishwasherBehavior")
        .Field("hookPart", &DishwasherBehavior::hookPart, Required())
        .Field("firstPoint", &DishwasherBehavior::firstPoint, Required());
    // The detector names its dishwasher outright, so the two may sit on different objects of a
    // template.
    registry.Component<PlateDetector>("PlateDetector").Field("dishwasherBehavior", &PlateDetector::dishwasherBehavior, Required());
    registry.Component<ConveyorBelt>("ConveyorBelt");

    // maxDuration has a floor of 0.1 rather than 0, which keeps it clear of zero: 0.1 passes, 0 is
    // refused. The agent and the collider may be left out.
    registry.Component<CustomerBehavior>("CustomerBehavior")
        .Field("agent", &CustomerBehavior::agent)
        .Field("eatCollider", &CustomerBehavior::eatCollider)
        .Field("maxDuration", &CustomerBehavior::maxDuration, Required().AtLeast(0.1));
    using Key = ColorGradient::Key;
    // The time is a position along the gradient: 0.5 passes, 1.5 is refused. GradientKey and
    // ColorGradient are registered for the sake of SitPoint's Gradient field below.
    registry.Record<Key>("GradientKey").Field("color", &Key::color).Field("time", &Key::time, Between(0, 1));
    registry.Record<ColorGradient>("ColorGradient").Field("keys", &ColorGradient::keys);
    // Required on orderImages asks that the list is given, not that it is long enough; comparing
    // its slots with what a customer may order is up to ContentRules. The Gradient is optional,
    // and maxFill cannot go below 1.
    registry.Component<SitPoint>("SitPoint")
        .Field("spawnFrom", &SitPoint::spawnFrom, Required())
        .Field("displayCanvas", &SitPoint::displayCanvas, Required())
        .Field("fillImage", &SitPoint::fillImage, Required())
        .Field("orderImages", &SitPoint::orderImages, Required())
        .Field("Gradient", &SitPoint::Gradient)
        .Field("maxFill", &SitPoint::maxFill, AtLeast(1));
}

// Registers the small animation components and the enable/disable hook. Method gives a function a
// name in content, beside the fields, so renaming such a string breaks the content that calls it.
void GameTypes::RegisterTweens(ComponentRegistry& registry) {
    using Tweens::MoveOnEnable;
    registry.Component<MoveOnEnable>("MoveOnEnable")
        .Field("duration", &MoveOnEnable::duration, AtLeast(0))
        .Field("ease", &MoveOnEnable::ease)
        .Field("from", &MoveOnEnable::from)
        .Field("OnComplete", &MoveOnEnable::OnComplete)
        .Method("DoMove", &MoveOnEnable::DoMove);
    using Tweens::MoveTween;
    // DoMove is wrapped in a lambda that calls it with no arguments. A plain member pointer would
    // not do this for a function with default parameters, because defaults are not part of its
    // type.
    registry.Component<MoveTween>("MoveTween")
        .Field("duration", &MoveTween::duration, AtLeast(0))
        .Field("delay", &MoveTween::delay, AtLeast(0))
        .Field("ease", &MoveTween::ease)
        .Field("loop", &MoveTween::loop)
        .Field("from", &MoveTween::from)
        .Field("OnComplete", &MoveTween::OnComplete)
        .Method("DoMove", [](MoveTween& tween) { tween.DoMove(); });
    using Tweens::ScaleOnEnable;
    // Has both ends of the scaling, from and to, where MoveOnEnable has just a start. Duration and
    // delay may be 0 but not negative.
    registry.Component<ScaleOnEnable>("ScaleOnEnable")
        .Field("duration", &ScaleOnEnable::duration, AtLeast(0))
        .Field("delay", &ScaleOnEnable::delay, AtLeast(0))
        .Field("ease", &ScaleOnEnable::ease)
        .Field("from", &ScaleOnEnable::from)
        .Field("to", &ScaleOnEnable::to)
        .Field("OnComplete", &ScaleOnEnable::OnComplete)
        .Method("DoScale", &ScaleOnEnable::DoScale);
    using Tweens::ScaleTween;
    // vibrato cannot be negative and elasticity stays within 0 to 1, so 0.5 passes and 2 is
    // refused. These limits hold whether or not punch is set, since a limit looks at its own field
    // alone. DoScale is wrapped for the same reason as DoMove above.
    registry.Component<ScaleTween>("ScaleTween")
        .Field("duration", &ScaleTween::duration, AtLeast(0))
        .Field("delay", &ScaleTween::delay, AtLeast(0))
        .Field("punch", &ScaleTween::punch)
        .Field("loop", &ScaleTween::loop)
        .Field("ease", &ScaleTween::ease)
        .Field("from", &ScaleTween::from)
        .Field("to", &ScaleTween::to)
        .Field("vibrato", &ScaleTween::vibrato, AtLeast(0))
        .Field("elasticity", &ScaleTween::elasticity, Between(0, 1))
        .Field("OnComplete", &ScaleTween::OnComplete)
        .Method("DoScale", [](ScaleTween& tween) { tween.DoScale(); });
    using Tweens::ScaleYoYoTween;
    // The ease is the one value open to content here; anything else about this tween has to be
    // changed in code.
    registry.Component<ScaleYoYoTween>("ScaleYoYoTween").Field("ease", &ScaleYoYoTween::ease).Method("StartTween", &ScaleYoYoTween::StartTween);
    using Actions::DoOnToggle;
    // Neither field is required, so an object can react to being enabled, to being disabled, or to
    // both.
    registry.Component<DoOnToggle>("DoOnToggle").Field("DoOnEnable", &DoOnToggle::DoOnEnable).Field("DoOnDisable", &DoOnToggle::DoOnDisable);
}

}  // namespace Tovara::Registry
