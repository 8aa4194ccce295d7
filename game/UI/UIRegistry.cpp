/*
 * Describes the user-interface types to a component registry: the names of enum values, the fields
 * of records and components with their limits, and the methods that can be called by name.
 * RegisterEngineUI covers the engine's widgets and Register the game's screens. Both go through
 * the same two helpers for enums and clip records, where each entry first asks the registry
 * whether the type is already there, so either may run first. The game's screens and their
 * companions form one block behind a single check on UIBase.
 */
#include "UI/UIRegistry.h"

#include "Gameplay/Tutorial/TutorialBehavior.h"
#include "UI/ClipSet.h"
#include "UI/DayEarningsText.h"
#include "UI/DayNumberText.h"
#include "UI/FadeWith.h"
#include "UI/FillReveal.h"
#include "UI/Sprites.h"
#include "UI/TextShadow.h"
#include "UI/UIs/AdWheelArrow.h"
#include "UI/UIs/EconomyUI.h"
#include "UI/UIs/FailUI.h"
#include "UI/UIs/InGameUI.h"
#include "UI/UIs/MenuUI.h"
#include "UI/UIs/SettingsUI.h"
#include "UI/UIs/TermsAndConditionsController.h"
#include "UI/UIs/TutorialUI.h"
#include "UI/UIs/UpgradeUI.h"
#include "UI/UIs/WinUI.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Tovara {

namespace {

// True while the registry has no entry for T. The registrations guarded by it can be repeated, or
// share a registry with other code that declares the same type, without a second entry being made.
template <class T>
bool Missing(const Engine::ComponentRegistry& registry) {
    return registry.FindType<T>() == nullptr;
}

// The same test for enums, which are looked up by std::type_index instead of a template argument.
template <class E>
bool MissingEnum(const Engine::ComponentRegistry& registry) {
    return registry.FindEnum(std::type_index(typeid(E))) == nullptr;
}

// Each enum has its own guard, so one that is already declared is left exactly as it is while the
// others are still added. The earlier declaration wins: its list of names is not extended from
// here. A new enumerator therefore has to be added wherever the enum is declared first.
void RegisterEngineEnums(Engine::ComponentRegistry& r) {
    using namespace Engine;
    if (MissingEnum<RenderMode>(r))
        r.Enum<RenderMode>("RenderMode", {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                          {"WorldSpace", RenderMode::WorldSpace}});
    if (MissingEnum<ScreenMatchMode>(r))
        r.Enum<ScreenMatchMode>("ScreenMatchMode", {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                                                    {"Expand", ScreenMatchMode::Expand}});
    if (MissingEnum<CanvasScaleMode>(r))
        r.Enum<CanvasScaleMode>("CanvasScaleMode", {{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
                                                    {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}});
    if (MissingEnum<ImageType>(r))
        r.Enum<ImageType>("ImageType", {{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}});
    if (MissingEnum<FillMethod>(r))
        r.Enum<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                          {"Vertical", FillMethod::Vertical},
                                          {"Radial90", FillMethod::Radial90},
                                          {"Radial180", FillMethod::Radial180},
                                          {"Radial360", FillMethod::Radial360}});
    if (MissingEnum<TextAnchor>(r))
        r.Enum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                          {"UpperCenter", TextAnchor::UpperCenter},
                                          {"UpperRight", TextAnchor::UpperRight},
                                          {"MiddleLeft", TextAnchor::MiddleLeft},
                                          {"MiddleCenter", TextAnchor::MiddleCenter},
                                          {"MiddleRight", TextAnchor::MiddleRight},
                                          {"LowerLeft", TextAnchor::LowerLeft},
                                          {"LowerCenter", TextAnchor::LowerCenter},
                                          {"LowerRight", TextAnchor::LowerRight}});
    // Only the names listed are offered to the registry. An enumerator added to the engine type
    // has no name here until it gets its own pair, and that holds for every enum in this function.
    if (MissingEnum<SelectableTransition>(r))
        r.Enum<SelectableTransition>("SelectableTransition", {{"None", SelectableTransition::None},
                                                              {"ColorTint", SelectableTransition::ColorTint}});
    if (MissingEnum<SliderDirection>(r))
        r.Enum<SliderDirection>("SliderDirection", {{"LeftToRight", SliderDirection::LeftToRight},
                                                    {"RightToLeft", SliderDirection::RightToLeft},
                                                    {"BottomToTop", SliderDirection::BottomToTop},
                                                    {"TopToBottom", SliderDirection::TopToBottom}});
    if (MissingEnum<ClipProperty>(r))
        r.Enum<ClipProperty>("ClipProperty", {{"LocalPosition", ClipProperty::LocalPosition},
                                              {"LocalScale", ClipProperty::LocalScale},
                                              {"LocalEulerAngles", ClipProperty::LocalEulerAngles},
                                              {"Alpha", ClipProperty::Alpha}});
    if (MissingEnum<ClipEase>(r)) r.Enum<ClipEase>("ClipEase", {{"Linear", ClipEase::Linear}, {"Smooth", ClipEase::Smooth}});
}

// Goes from the inside out: the key, the track with its keys, the clip with its tracks. The guards
// are separate, so a registry that knows ClipKey but not AnimationClip still gets the latter.
void RegisterClipRecords(Engine::ComponentRegistry& r) {
    using namespace Engine;
    if (Missing<ClipKey>(r)) r.Record<ClipKey>("ClipKey").Field("time", &ClipKey::time).Field("value", &ClipKey::value);
    if (Missing<ClipTrack>(r))
        r.Record<ClipTrack>("ClipTrack")
            .Field("path", &ClipTrack::path)
            .Field("property", &ClipTrack::property)
            .Field("ease", &ClipTrack::ease)
            .Field("keys", &ClipTrack::keys);
    // The name is the one field marked Required. AtLeast(0) admits a length of exactly zero and
    // rules out negative ones.
    if (Missing<AnimationClip>(r))
        r.Record<AnimationClip>("AnimationClip")
            .Field("name", &AnimationClip::name, Required())
            .Field("loop", &AnimationClip::loop)
            .Field("length", &AnimationClip::length, AtLeast(0))
            .Field("tracks", &AnimationClip::tracks);
}

}  // namespace

// Safe to call again on the same registry, because every entry, in the helpers as well as below,
// is guarded by its own check. Keep that pattern for new widgets: an unguarded entry would be
// registered anew on each call.
void UIRegistry::RegisterEngineUI(Engine::ComponentRegistry& r) {
    using namespace Engine;
    RegisterEngineEnums(r);
    RegisterClipRecords(r);
    // A record and not a component: it is a plain value with named fields, and Selectable below
    // has a colors field of its own.
    if (Missing<ColorBlock>(r))
        r.Record<ColorBlock>("ColorBlock")
            .Field("normalColor", &ColorBlock::normalColor)
            .Field("pressedColor", &ColorBlock::pressedColor)
            .Field("disabledColor", &ColorBlock::disabledColor)
            .Field("colorMultiplier", &ColorBlock::colorMultiplier, AtLeast(0));
    if (Missing<RectTransform>(r))
        r.Component<RectTransform>("RectTransform")
            .Field("anchorMin", &RectTransform::anchorMin)
            .Field("anchorMax", &RectTransform::anchorMax)
            .Field("pivot", &RectTransform::pivot)
            .Field("sizeDelta", &RectTransform::sizeDelta)
            .Field("anchoredPosition", &RectTransform::anchoredPosition);
    // matchWidthOrHeight is limited to the range from 0 to 1, both ends included by name in the
    // limit, while constantScaleFactor has a lower bound only.
    if (Missing<Canvas>(r))
        r.Component<Canvas>("Canvas")
            .Field("renderMode", &Canvas::renderMode)
            .Field("sortOrder", &Canvas::sortOrder)
            .Field("scaleMode", &Canvas::scaleMode)
            .Field("referenceResolution", &Canvas::referenceResolution)
            .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight, Between(0, 1))
            .Field("screenMatchMode", &Canvas::screenMatchMode)
            .Field("constantScaleFactor", &Canvas::constantScaleFactor, AtLeast(0));
    // Image and Text name Graphic as their base, so color and raycastTarget are described once
    // here and not repeated in either.
    if (Missing<Graphic>(r))
        r.Component<Graphic>("Graphic").Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
    // fillOrigin runs from 0 to 3 and fillAmount from 0 to 1. The limits belong to the registered
    // fields; code that assigns the members directly does not pass through them.
    if (Missing<Image>(r))
        r.Component<Image>("Image")
            .Base<Graphic>()
            .Field("sprite", &Image::sprite)
            .Field("material", &Image::material)
            .Field("imageType", &Image::type)  // "type" names the component in an entry
            .Field("fillMethod", &Image::fillMethod)
            .Field("fillOrigin", &Image::fillOrigin, Between(0, 3))
            .Field("fillClockwise", &Image::fillClockwise)
            .Field("preserveAspect", &Image::preserveAspect)
            .Field("fillAmount", &Image::fillAmount, Between(0, 1));
    // The lower bound for fontSize is 1, not 0 as for the other one-sided limits here, so a size
    // of 0 is out of range.
    if (Missing<Text>(r))
        r.Component<Text>("Text")
            .Base<Graphic>()
            .Field("text", &Text::text)
            .Field("font", &Text::font)
            .Field("fontSize", &Text::fontSize, AtLeast(1))
            .Field("bold", &Text::bold)
            .Field("alignment", &Text::alignment);
    // Common base of Button, Slider and Toggle below. A field added here belongs to all three, so
    // it should not be listed again in them.
    if (Missing<Selectable>(r))
        r.Component<Selectable>("Selectable")
            .Field("interactable", &Selectable::interactable)
            .Field("targetGraphic", &Selectable::targetGraphic)
            .Field("colors", &Selectable::colors)
            .Field("transition", &Selectable::transition);
    if (Missing<Button>(r)) r.Component<Button>("Button").Base<Selectable>().Field("onClick", &Button::onClick);
    // The bounds of value are themselves fields, minValue and maxValue, so no constant range is
    // attached to it as there is for fillAmount.
    if (Missing<Slider>(r))
        r.Component<Slider>("Slider")
            .Base<Selectable>()
            .Field("minValue", &Slider::minValue)
            .Field("maxValue", &Slider::maxValue)
            .Field("wholeNumbers", &Slider::wholeNumbers)
            .Field("value", &Slider::value)
            .Field("direction", &Slider::direction)
            .Field("fillRect", &Slider::fillRect)
            .Field("handleRect", &Slider::handleRect);
    if (Missing<Toggle>(r))
        r.Component<Toggle>("Toggle").Base<Selectable>().Field("isOn", &Toggle::isOn).Field("graphic", &Toggle::graphic);
    // Registered by name alone, with no fields: the entry only makes the type known to the
    // registry.
    if (Missing<EventTrigger>(r)) r.Component<EventTrigger>("EventTrigger");
    // ClipSet::player points at this type. Register adds ClipSet but not ClipPlayer, which comes
    // from this entry or from another registration.
    if (Missing<ClipPlayer>(r))
        r.Component<ClipPlayer>("ClipPlayer")
            .Field("defaultClip", &ClipPlayer::defaultClip)
            .Field("playAutomatically", &ClipPlayer::playAutomatically)
            .Field("useUnscaledTime", &ClipPlayer::useUnscaledTime);
}

// Works in two parts. Down to the UIBase check each type has its own guard, since others may have
// declared it; after the check nothing is guarded singly. A type that other code may also register
// belongs in the first part, with a guard of its own.
void UIRegistry::Register(Engine::ComponentRegistry& r) {
    using Engine::AtLeast;
    using Engine::Required;
    RegisterEngineEnums(r);  // the clip enums, when nobody has declared them
    RegisterClipRecords(r);  // the tutorial hints' clips
    // UIBase::state, registered below, is of this type, so these four names are the ones a
    // screen's state can be given by.
    if (MissingEnum<GameState>(r))
        r.Enum<GameState>("GameState", {{"Menu", GameState::Menu},
                                        {"InGame", GameState::InGame},
                                        {"Fail", GameState::Fail},
                                        {"Win", GameState::Win}});
    // spriteName is marked Required because Sprites::Find looks entries up by it. The picture
    // itself is not marked.
    if (Missing<Sprite>(r))
        r.Record<Sprite>("Sprite").Field("sprite", &Sprite::sprite).Field("spriteName", &Sprite::spriteName, Required());
    // The order of the list matters when a name occurs twice: Find returns the first match, so a
    // later entry with the same name is not reached.
    if (Missing<Sprites>(r)) r.Record<Sprites>("Sprites").Field("sprites", &Sprites::sprites);
    // A record, so it lives inside another object's fields and not on a game object of its own. Of
    // its parts only button is marked Required; the images, texts and colour may be left out as
    // far as the registry is concerned.
    if (Missing<UpgradeButton>(r))
        r.Record<UpgradeButton>("UpgradeButton")
            .Field("environmentChangeUpgradeBgColor", &UpgradeButton::environmentChangeUpgradeBgColor)
            .Field("upgradeName", &UpgradeButton::upgradeName)
            .Field("button", &UpgradeButton::button, Required())
            .Field("subImages", &UpgradeButton::subImages)
            .Field("upgradeImage", &UpgradeButton::upgradeImage)
            .Field("upgradeBg", &UpgradeButton::upgradeBg)
            .Field("arrowSign", &UpgradeButton::arrowSign)
            .Field("fromText", &UpgradeButton::fromText)
            .Field("toText", &UpgradeButton::toText)
            .Field("upgradeNameText", &UpgradeButton::upgradeNameText)
            .Field("priceText", &UpgradeButton::priceText);

    // UIBase stands for the whole block below. On a second call it is found and everything from
    // MenuUI to TermsAndConditionsController is skipped together. For the same reason UIBase must
    // not be registered on its own elsewhere beforehand, or none of these would be added.
    if (!Missing<UIBase>(r)) return;  // the screens were registered already
    // The screens below take state from here through Base<UIBase>. Left unset, it keeps the
    // member's default, Menu.
    r.Component<UIBase>("UIBase").Field("state", &UIBase::state);
    // PlayButton_OnClick is called without an object, so a lambda that takes and ignores the
    // MenuUI gives it the same form as the two member functions beside it.
    r.Component<MenuUI>("MenuUI")
        .Base<UIBase>()
        .Field("settingsUI", &MenuUI::settingsUI, Required())
        .Field("startButtonEventTrigger", &MenuUI::startButtonEventTrigger, Required())
        .Field("settingsButton", &MenuUI::settingsButton, Required())
        .Method("EnableSettingsPanel", &MenuUI::EnableSettingsPanel)
        .Method("DisableSettingsPanel", &MenuUI::DisableSettingsPanel)
        .Method("PlayButton_OnClick", [](MenuUI&) { MenuUI::PlayButton_OnClick(); });
    // The list of sprites, the three switch images, their buttons and bgMask are marked Required;
    // the labels, closeButtons and isEnabled are not, so code that uses those has to allow for
    // their absence.
    r.Component<SettingsUI>("SettingsUI")
        .Base<UIBase>()
        .Field("spriteList", &SettingsUI::spriteList, Required())
        .Field("vibrationToggleButtonImage", &SettingsUI::vibrationToggleButtonImage, Required())
        .Field("sfxToggleButtonImage", &SettingsUI::sfxToggleButtonImage, Required())
        .Field("musicToggleButtonImage", &SettingsUI::musicToggleButtonImage, Required())
        .Field("bgMask", &SettingsUI::bgMask, Required())
        .Field("isEnabled", &SettingsUI::isEnabled)
        .Field("vibrationButton", &SettingsUI::vibrationButton, Required())
        .Field("sfxButton", &SettingsUI::sfxButton, Required())
        .Field("musicButton", &SettingsUI::musicButton, Required())
        .Field("closeButtons", &SettingsUI::closeButtons)
        .Field("vibrationLabel", &SettingsUI::vibrationLabel)
        .Field("musicLabel", &SettingsUI::musicLabel)
        .Field("sfxLabel", &SettingsUI::sfxLabel)
        .Method("ToggleVibration", &SettingsUI::ToggleVibration)
        .Method("ToggleMusic", &SettingsUI::ToggleMusic)
        .Method("ToggleSfx", &SettingsUI::ToggleSfx);
    // topContainer is the one field here without the Required mark.
    r.Component<InGameUI>("InGameUI")
        .Base<UIBase>()
        .Field("targetDollarText", &InGameUI::targetDollarText, Required())
        .Field("remainingCustomersText", &InGameUI::remainingCustomersText, Required())
        .Field("topContainer", &InGameUI::topContainer)
        .Field("restartButton", &InGameUI::restartButton, Required())
        .Field("targetBar", &InGameUI::targetBar, Required())
        .Field("dayFadeText", &InGameUI::dayFadeText, Required())
        .Field("moneyImage", &InGameUI::moneyImage, Required())
        .Method("RestartButton_OnClick", &InGameUI::RestartButton_OnClick);
    // Not a screen: it has no UIBase base and thus no state. WinUI below has a required field for
    // it.
    r.Component<AdWheelArrow>("AdWheelArrow")
        .Field("insideImage", &AdWheelArrow::insideImage)
        .Field("x2Color", &AdWheelArrow::x2Color)
        .Field("x4Color", &AdWheelArrow::x4Color)
        .Field("x8Color", &AdWheelArrow::x8Color);
    // currencyTexts and currencyImages are parallel lists. CurrencyWidgets matches such lists by
    // position, so the third currency takes entry 2 of both, and inserting into one list alone
    // shifts the pairs after it.
    r.Component<WinUI>("WinUI")
        .Base<UIBase>()
        .Field("currencyTexts", &WinUI::currencyTexts)
        .Field("currencyImages", &WinUI::currencyImages)
        .Field("nextButton", &WinUI::nextButton, Required())
        .Field("nextText", &WinUI::nextText)
        .Field("getButton", &WinUI::getButton, Required())
        .Field("earnButton", &WinUI::earnButton, Required())
        .Field("getText", &WinUI::getText)
        .Field("earnText", &WinUI::earnText)
        .Field("adWheelArrow", &WinUI::adWheelArrow, Required())
        .Field("levelCompletedText", &WinUI::levelCompletedText, Required())
        .Method("GetButton_OnClick", &WinUI::GetButton_OnClick)
        .Method("EarnButton_OnClick", &WinUI::EarnButton_OnClick);
    r.Component<FailUI>("FailUI")
        .Base<UIBase>()
        .Field("noThanksButton", &FailUI::noThanksButton, Required())
        .Field("continueButton", &FailUI::continueButton, Required())
        .Field("retryButton", &FailUI::retryButton, Required())
        .Field("levelCompletedText", &FailUI::levelCompletedText, Required())
        .Method("NoThanksButton_OnClick", &FailUI::NoThanksButton_OnClick)
        .Method("ContinueButton_OnClick", &FailUI::ContinueButton_OnClick);
    // The field names repeat the members' spelling letter for letter, currenyImages included, and
    // authored data has to use the same.
    r.Component<EconomyUI>("EconomyUI")
        .Base<UIBase>()
        .Field("currencyTexts", &EconomyUI::currencyTexts)
        .Field("currenyImages", &EconomyUI::currenyImages)
        .Field("floatingImages", &EconomyUI::floatingImages);
    // All four fields are marked Required, so a screen that offers fewer upgrades still has to
    // name each of them.
    r.Component<UpgradeUI>("UpgradeUI")
        .Base<UIBase>()
        .Field("ItemButton", &UpgradeUI::ItemButton, Required())
        .Field("StaminaButton", &UpgradeUI::StaminaButton, Required())
        .Field("DishwasherButton", &UpgradeUI::DishwasherButton, Required())
        .Field("okButton", &UpgradeUI::okButton, Required())
        .Method("OkButton_OnClick", &UpgradeUI::OkButton_OnClick);
    r.Component<TutorialUI>("TutorialUI").Base<UIBase>().Field("tutorialBehaviors", &TutorialUI::tutorialBehaviors);
    // AtLeast(0) lets tapCount be zero. The animation fields, anim and animationName, are
    // unmarked, unlike manager and continueImage.
    r.Component<TutorialBehavior>("TutorialBehavior")
        .Field("manager", &TutorialBehavior::manager, Required())
        .Field("anim", &TutorialBehavior::anim)
        .Field("animationName", &TutorialBehavior::animationName)
        .Field("continueImage", &TutorialBehavior::continueImage, Required())
        .Field("tapCount", &TutorialBehavior::tapCount, AtLeast(0))
        .Method("Continue", &TutorialBehavior::Continue);
    // player may stay unset, since the component then turns to the player on its own object.
    r.Component<ClipSet>("ClipSet").Field("player", &ClipSet::player).Field("clips", &ClipSet::clips);
    // source is marked Required because TextShadow::Follow returns at once without it, leaving the
    // shadow with its own words and place. offset and color have usable defaults: 8 units down,
    // and black at half opacity.
    r.Component<TextShadow>("TextShadow")
        .Field("source", &TextShadow::source, Required())
        .Field("offset", &TextShadow::offset)
        .Field("color", &TextShadow::color);
    // This component and the next have no authored fields; placing them on an object is all the
    // setup the registry offers.
    r.Component<FillReveal>("FillReveal");
    r.Component<DayEarningsText>("DayEarningsText");
    r.Component<DayNumberText>("DayNumberText").Field("prefix", &DayNumberText::prefix);
    // scaleFrom is left unmarked because FadeWith::Follow falls back to the source's own transform
    // when it is null. Without source, Follow does nothing.
    r.Component<FadeWith>("FadeWith").Field("source", &FadeWith::source, Required()).Field("scaleFrom", &FadeWith::scaleFrom);
    // The three buttons are marked Required and the two address fields are not. The methods are
    // registered under names, which lets them be reached without the C++ type; renaming one here
    // also means changing whatever refers to it by that name.
    r.Component<TermsAndConditionsController>("TermsAndConditionsController")
        .Field("TermsUrl", &TermsAndConditionsController::TermsUrl)
        .Field("PrivacyUrl", &TermsAndConditionsController::PrivacyUrl)
        .Field("termsButton", &TermsAndConditionsController::termsButton, Required())
        .Field("privacyButton", &TermsAndConditionsController::privacyButton, Required())
        .Field("acceptButton", &TermsAndConditionsController::acceptButton, Required())
        .Method("Terms_OnClick", &TermsAndConditionsController::Terms_OnClick)
        .Method("Privacy_OnClick", &TermsAndConditionsController::Privacy_OnClick)
        .Method("Accept_OnClick", &TermsAndConditionsController::Accept_OnClick);
}

}  // namespace Tovara
