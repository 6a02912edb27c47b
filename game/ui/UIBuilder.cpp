// Sections: joystick, currency bar (counters, notices, alerts), popups, overlays,
// particles, the whole framework.
#include "game/ui/UIBuilder.h"

#include <cmath>

#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/Text.h"
#include "game/ui/EffectManager.h"
#include "game/ui/SpriteManager.h"
#include "game/ui/UIAlret.h"
#include "game/ui/UIDebug.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIGlobal.h"
#include "game/ui/UIJoystick.h"
#include "game/ui/UIManager.h"
#include "game/ui/UINotice.h"
#include "game/ui/UIPopup_AquariumClaim.h"
#include "game/ui/UIPopup_Automatic.h"
#include "game/ui/UIPopup_CapacityUpgrade.h"
#include "game/ui/UIPopup_FishList.h"
#include "game/ui/UIPopup_GoldenStage.h"
#include "game/ui/UIPopup_HelpCharacter.h"
#include "game/ui/UIPopup_InstanceRv.h"
#include "game/ui/UIPopup_Mission.h"
#include "game/ui/UIPopup_Option.h"
#include "game/ui/UIPopup_Review.h"
#include "game/ui/UIPopup_Search.h"
#include "game/ui/UIScaleLimit.h"
#include "game/ui/UITransition.h"

using namespace UIFactory;
using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace UIBuilder {
namespace {

// Where the two anchors differ on an axis, the size is added to the span between them: 0 fills the
// span exactly and a negative value shortens it. Where they are equal, it is the plain size.
Placement Anchored(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position, Vector2 size) {
    Placement p;
    p.anchorMin = anchorMin;
    p.anchorMax = anchorMax;
    p.pivot = pivot;
    p.position = position;
    p.size = size;
    return p;
}

// Joystick.

UIJoystick* BuildJoystick(engine::Transform* canvas) {
    // The lower part of the screen, above the banner strip.
    engine::GameObject* area = Create(
        "Joystick", canvas, Anchored({0.0f, 0.0f}, {1.0f, 0.55f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}));
    AddImage(*area, nullptr, Color(1, 1, 1, 0));  // invisible, but it takes the finger
    // Being first among the canvas's children keeps this wide touch area behind the rest of the
    // interface.
    area->transform().SetAsFirstSibling();

    engine::GameObject* back =
        Create("JoystickBackground", &area->transform(), Placement::Centered(0, 0, 250, 250));
    // None of the stick's pictures take touches, so the finger always lands on the area that
    // carries the UIJoystick component.
    AddImage(*back, UIFactory::Shared::Circle(250), Color(0.02f, 0.12f, 0.3f, 0.28f))->raycastTarget = false;
    engine::GameObject* ring = Create("Ring", &back->transform(), Placement::Stretch());
    AddImage(*ring, UIFactory::Shared::Ring(250, 10), Color(0.93f, 0.98f, 1.0f, 0.75f))->raycastTarget =
        false;
    for (int i = 0; i < 4; ++i) {
        // Small direction marks around the rim.
        engine::GameObject* mark = Create("Mark", &back->transform(), Placement::Centered(0, 0, 34, 34));
        // The angle both places and turns a mark: i = 1 gives 90 degrees, so it sits at (0, 96).
        // With half its size, 17, it reaches 113 from the centre, short of the background's edge
        // at 125.
        float angle = 90.0f * static_cast<float>(i);
        Vector2 at(std::cos(glm::radians(angle)) * 96.0f, std::sin(glm::radians(angle)) * 96.0f);
        Rect(*mark).anchoredPosition = at;
        mark->transform().SetLocalEulerAngles(Vector3(0, 0, angle));
        AddImage(*mark, UIFactory::Shared::Arrow(34), Color(0.93f, 0.98f, 1.0f, 0.6f))->raycastTarget = false;
    }
    engine::GameObject* knob =
        Create("JoystickHandle", &back->transform(), Placement::Centered(0, 0, 116, 116));
    AddImage(*knob, UIFactory::Shared::Circle(116), Palette::Lagoon)->raycastTarget = false;
    engine::GameObject* knobRim = Create("Rim", &knob->transform(), Placement::Stretch());
    AddImage(*knobRim, UIFactory::Shared::Ring(116, 8), Palette::Foam)->raycastTarget = false;
    engine::GameObject* knobShine = Create("Shine", &knob->transform(), Placement::Centered(-14, 18, 44, 30));
    AddImage(*knobShine, UIFactory::Shared::Circle(44), Color(1, 1, 1, 0.45f))->raycastTarget = false;

    // A faint resting stick with a word of help, so a new player sees where to steer.
    engine::GameObject* hint =
        Create("JoystickHint", &area->transform(), Placement::Centered(0, -40, 220, 260));
    // The hint's ring spans y -80 to 120 and its text -132 to -88, so the words stay clear below
    // the ring. The text box is wider than the hint itself, which does not matter for a centred
    // line.
    engine::GameObject* hintRing = Create("Ring", &hint->transform(), Placement::Centered(0, 20, 200, 200));
    AddImage(*hintRing, UIFactory::Shared::Ring(200, 8), Color(0.93f, 0.98f, 1.0f, 0.35f))->raycastTarget =
        false;
    engine::GameObject* hintKnob = Create("Knob", &hint->transform(), Placement::Centered(0, 20, 86, 86));
    AddImage(*hintKnob, UIFactory::Shared::Circle(86), Color(0.93f, 0.98f, 1.0f, 0.3f))->raycastTarget =
        false;
    engine::GameObject* hintText = Create("Text", &hint->transform(), Placement::Centered(0, -110, 420, 44));
    engine::Text* hintLabel = AddText(*hintText, "Drag to steer", 30, Color(0.93f, 0.98f, 1.0f, 0.85f));
    hintLabel->shadow = true;

    // The component goes on the area rather than the stick, because the stick starts hidden and
    // the area is what receives the finger. At first only the resting hint shows.
    auto* joystick = area->AddComponent<UIJoystick>();
    joystick->idleHint = hint;
    joystick->background = &Rect(*back);
    joystick->handle = &Rect(*knob);
    back->SetActive(false);
    return joystick;
}

// Currency bar.

struct Counter {
    // The two parts of a counter that UIGlobal needs later: the icon as a target and the text for
    // the amount. Both belong to the scene objects; this struct only points at them.
    engine::Transform* icon;
    engine::Text* text;
};

// The anchor is one of the bar's upper corners and x the distance from it to the pill's centre.
// Children are made in drawing order: shadow, body, icon, number.
Counter BuildCounter(const std::string& name, engine::Transform* bar, float x, Vector2 anchor,
                     std::shared_ptr<engine::Sprite> iconSprite, const Color& rim) {
    engine::GameObject* pill =
        Create(name, bar, Anchored(anchor, anchor, {0.5f, 1.0f}, {x, 0.0f}, {270, 76}));
    // The negative inset makes the shadow reach 10 units past the pill on every side, and the next
    // line drops it by 5.
    engine::GameObject* shade = Create(name + "Shadow", &pill->transform(), Placement::Stretch(-10.0f));
    Rect(*shade).anchoredPosition = Vector2(0.0f, -5.0f);
    AddImage(*shade, Shared::SoftShadow(38.0f, 8.0f, 0.35f), Color(1, 1, 1, 1), engine::ImageType::Sliced)
        ->raycastTarget = false;
    engine::GameObject* body = Create(name + "Body", &pill->transform(), Placement::Stretch());
    // The radius is half the pill's height of 76, which makes the ends full half circles. Change
    // the two together.
    AddBorderedPanel(*body, Palette::Pill, rim, 38.0f, 4.0f)->raycastTarget = false;
    // The icon is centred 14 units inside the left edge and is 92 wide, so it sticks out 32 units
    // beyond the pill.
    engine::GameObject* icon = Create(name + "Icon", &pill->transform(),
                                      Anchored({0.0f, 0.5f}, {0.0f, 0.5f}, {0.5f, 0.5f}, {14, 2}, {92, 92}));
    engine::Image* iconImage = AddImage(*icon, std::move(iconSprite), Color(1, 1, 1, 1));
    iconImage->preserveAspect = true;
    iconImage->raycastTarget = false;
    // The number's box is 270 - 70 = 200 wide and moved 26 to the right, so it runs from 61 to 261
    // across the pill and just clears the icon, which ends at 60.
    engine::GameObject* label = Create(name + "Text", &pill->transform(),
                                       Anchored({0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {26, 2}, {-70, 0}));
    engine::Text* text = AddNumberText(*label, "0", 42);
    return Counter{&icon->transform(), text};
}

UINotice* BuildNotice(const std::string& name, engine::Transform* parent, const std::string& message,
                      std::shared_ptr<engine::Sprite> iconSprite) {
    // Both notices made here share this spot; the name, message and icon are what differ.
    engine::GameObject* notice = Create(name, parent, Placement::Centered(0, 180, 520, 96));
    AddBorderedPanel(*notice, Palette::Coral, Color(0.75f, 0.2f, 0.18f, 1.0f), 48.0f, 5.0f)->raycastTarget =
        false;
    engine::GameObject* icon = Create("Icon", &notice->transform(),
                                      Anchored({0.0f, 0.5f}, {0.0f, 0.5f}, {0.5f, 0.5f}, {52, 0}, {70, 70}));
    AddImage(*icon, std::move(iconSprite), Color(1, 1, 1, 1))->raycastTarget = false;
    // The text runs from 95 to 505 across the 520 wide panel, clear of the icon, which ends at 87.
    engine::GameObject* label = Create(
        "Text", &notice->transform(), Anchored({0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {40, 0}, {-110, 0}));
    AddNumberText(*label, message, 36);

    auto* pop = notice->AddComponent<TweenScale>();
    // Neither tween runs by itself; both are handed to the UINotice below. They write different
    // properties, scale and position, so they can play at the same time.
    pop->playAwake = false;
    pop->playTime = 0.18f;
    pop->startScale = Vector3(0.6f);
    pop->endScale = Vector3(1.0f);
    // Keys are time, value and the slopes in and out. The peak of 1.1 at 0.7 overshoots: the scale
    // reaches 0.6 + 0.4 * 1.1 = 1.04 after about 0.13 seconds and then settles at 1.
    pop->animationCurve = engine::AnimationCurve({{0, 0, 0, 2.2f}, {0.7f, 1.1f, 0, 0}, {1, 1, 0, 0}});
    auto* rise = notice->AddComponent<TweenPosition>();
    rise->playAwake = false;
    // Makes the end position an offset, so the notice rises 50 units from wherever it was placed.
    // The tween converts it only once, so replays start from the same spot.
    rise->local = true;
    rise->playTime = 1.6f;
    rise->endPosition = Vector3(0, 50, 0);
    rise->animationCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    auto* component = notice->AddComponent<UINotice>();
    component->tweens = {pop, rise};
    // Hidden last, once its parts and tweens are in place.
    notice->SetActive(false);
    return component;
}

// Built like a notice but without an icon, and with its height on the screen given by the caller.
UIAlret* BuildAlret(const std::string& name, engine::Transform* parent, const std::string& message, float y) {
    engine::GameObject* object = Create(name, parent, Placement::Centered(0, y, 480, 88));
    AddBorderedPanel(*object, Color(0.95f, 0.25f, 0.3f, 0.95f), Palette::Foam, 44.0f, 5.0f)->raycastTarget =
        false;
    engine::GameObject* label = Create("Text", &object->transform(), Placement::Stretch(6.0f));
    AddNumberText(*label, message, 38);
    auto* pop = object->AddComponent<TweenScale>();
    pop->playAwake = false;
    pop->playTime = 0.22f;
    pop->startScale = Vector3(0.5f);
    pop->endScale = Vector3(1.0f);
    // Peaks at 0.5 + 0.5 * 1.12 = 1.06 of full size after about 0.14 seconds, then settles at 1.
    pop->animationCurve = engine::AnimationCurve({{0, 0, 0, 2.4f}, {0.65f, 1.12f, 0, 0}, {1, 1, 0, 0}});
    // Returned as a plain UIAlret; StartAlret is virtual, so raising it through the base pointer
    // still replays the tween.
    auto* alret = object->AddComponent<UIAlret_Tween>();
    // Must stay well above the 0.22 seconds of the pop, or the alert would hide before it had been
    // seen at full size.
    alret->time = 1.6f;
    alret->tweens = {pop};
    object->SetActive(false);
    return alret;
}

// Sprites is read without a check, so the SpriteManager has to exist before the bar is built.
UIGlobal* BuildCurrencyBar(engine::Transform* canvas, SpriteManager* sprites) {
    // Full screen and touch-transparent, so flying icons can use its space as canvas space.
    engine::GameObject* object = Create("UIGlobal", canvas, Placement::Stretch());
    auto* global = object->AddComponent<UIGlobal>();

    engine::GameObject* bar = Create("CurrencyBar", &object->transform(), Placement::Top(22, 680, 96));
    // The same figure as the bar's width in the line above; keep the two equal.
    bar->AddComponent<UIScaleLimit>()->width = 680.0f;
    // The money pill covers 15 to 285 of the bar's 680 units and the gem pill, mirrored from the
    // right corner, 395 to 665, which leaves 110 free between them.
    Counter money =
        BuildCounter("Money", &bar->transform(), 150, {0.0f, 1.0f}, sprites->MoneySprite, Palette::Sun);
    Counter gem =
        BuildCounter("Gem", &bar->transform(), -150, {1.0f, 1.0f}, sprites->GemSprite, Palette::GemPink);
    // The targets are the icons rather than the pills, so anything sent to a target ends on the
    // picture.
    global->moneyTarget = money.icon;
    global->gemTarget = gem.icon;
    global->moneyText = money.text;
    global->gemText = gem.text;

    // Notices and alerts hang on the full-screen object, not on the bar, so their heights count
    // from the middle of the screen.
    global->notification_noMoney =
        BuildNotice("Notification_NoMoney", &object->transform(), "Not enough money!", sprites->MoneySprite);
    global->notification_noGem =
        BuildNotice("Notification_NoGem", &object->transform(), "Not enough gems!", sprites->GemSprite);
    // Below the stage banners ("GREAT!", "PERFECT!") and above the boat's load gauge.
    global->uiAlrets[ToInt(AlretType::NoSpace)] =
        BuildAlret("Alret_NoSpace", &object->transform(), "Boat is full!", 226);
    global->uiAlrets[ToInt(AlretType::NoSpace_Aquarium)] =
        BuildAlret("Alret_NoSpace_Aquarium", &object->transform(), "Aquarium is full!", 300);
    // Shown by UIGlobal::Initialize once the saved counts are there: the loading and error
    // screens never show a 0 / 0 bar.
    object->SetActive(false);
    return global;
}

// Popups.

template <class T>
T* AddPopup(UIManager& ui, engine::Transform* parent, PopupType type, const std::string& objectName) {
    // Creates the popup and files it under its type's number, but leaves its contents to the loop
    // in BuildPopups. The typed pointer it returns lets the caller set fields before Build runs.
    engine::GameObject* object = Create(objectName, parent, Placement::Stretch());
    T* popup = object->AddComponent<T>();
    ui.popups[static_cast<size_t>(ToInt(type))] = popup;
    return popup;
}

void BuildPopups(UIManager& ui, engine::Transform* canvas) {
    // One shared parent keeps the popups together in the canvas's drawing order.
    engine::GameObject* holder = Create("Popups", canvas, Placement::Stretch());
    engine::Transform* p = &holder->transform();
    AddPopup<UIPopup_Option>(ui, p, PopupType::Option, "UIPopup_Option");
    AddPopup<UIPopup_InstanceRv>(ui, p, PopupType::InstanceRv, "UIPopup_InstanceRv");
    AddPopup<UIPopup_AquariumClaim>(ui, p, PopupType::AquariumClaim, "UIPopup_AquariumClaim");
    AddPopup<UIPopup_FishList>(ui, p, PopupType::AquariumFishList, "UIPopup_FishList");
    AddPopup<UIPopup_HelpCharacter>(ui, p, PopupType::HelpCharacter, "UIPopup_HelpCharacter");
    AddPopup<UIPopup_Mission>(ui, p, PopupType::Mission, "UIPopup_Mission");
    // One class serves two types, told apart by the title. It is set here, before Build is called
    // below, so that Build can already use it.
    AddPopup<UIPopup_Search>(ui, p, PopupType::Shark, "UIPopup_Search_Shark")->title = "Shark!";
    AddPopup<UIPopup_Search>(ui, p, PopupType::Wreckedship, "UIPopup_Search_Wreckedship")->title =
        "Shipwreck";
    AddPopup<UIPopup_GoldenStage>(ui, p, PopupType::GoldenStage, "UIPopup_GoldenStage");
    AddPopup<UIPopup_Automatic>(ui, p, PopupType::AquariumAutomatic, "UIPopup_Automatic");
    AddPopup<UIPopup_CapacityUpgrade>(ui, p, PopupType::AquariumCapacityUpgrade, "UIPopup_CapacityUpgrade");
    AddPopup<UIPopup_Review>(ui, p, PopupType::Review, "UIPopup_Review");
    // Runs after every popup is registered. Types that got no popup above have an empty handle and
    // are skipped. Each popup is built first and then closed, so the game starts with none open.
    for (const auto& handle : ui.popups)
        if (UIPopup* popup = handle.Get()) {
            popup->Build();
            popup->Active(false);
        }
}

// Overlays.

UITransition* BuildTransition(engine::Transform* canvas) {
    engine::GameObject* holder = Create("UITransition", canvas, Placement::Stretch());
    // The component sits on the holder, which stays active, so hiding the overlay does not switch
    // off the transition itself.
    auto* transition = holder->AddComponent<UITransition>();
    engine::GameObject* overlay = Create("TransitionOverlay", &holder->transform(), Placement::Stretch());
    // The picture's tint starts with alpha 0, so the gradient is invisible until the fade raises
    // it.
    AddImage(*overlay, UIFactory::Shared::Gradient(Palette::Navy, Palette::DeepSea), Color(1, 1, 1, 0));
    auto* fade = overlay->AddComponent<TweenColor>();
    fade->playAwake = false;
    // Copied once, here: a later change of transitionTime does not reach the fade.
    fade->playTime = transition->transitionTime;
    // Only the alpha differs between the two colours. The curve below goes up and comes back
    // within one pass, so a single forward Play both covers and uncovers the screen.
    fade->startColor = Color(1, 1, 1, 0);
    fade->endColor = Color(1, 1, 1, 1);
    // Up to fully covered at the middle, where the switch happens, then back down.
    fade->animationCurve =
        engine::AnimationCurve({{0, 0, 0, 0}, {0.35f, 1, 0, 0}, {0.65f, 1, 0, 0}, {1, 0, 0, 0}});
    transition->transitionObject = overlay;
    transition->fadeInOut = fade;
    overlay->SetActive(false);
    return transition;
}

engine::GameObject* BuildFocusBackground(engine::Transform* canvas) {
    engine::GameObject* focus = Create("FocusBackground", canvas, Placement::Stretch());
    // A plain dark tint with no sprite. Unlike the decorative images it keeps taking touches, so
    // while shown it holds them back from what lies behind it.
    AddImage(*focus, nullptr, Color(0.0f, 0.03f, 0.1f, 0.7f));
    focus->SetActive(false);
    return focus;
}

UIDebug* BuildDebugPanel(engine::Transform* canvas) {
    // Starts 140 units from the top, below the currency bar, which ends at 22 + 96 = 118.
    engine::GameObject* panel = Create("UIDebug", canvas, Placement::Top(140, 660, 90));
    AddPanel(*panel, Color(0.0f, 0.0f, 0.0f, 0.55f), 20.0f);
    engine::GameObject* label = Create("Label", &panel->transform(), Placement::Stretch(10.0f));
    AddText(*label, "Developer mode", 30, Palette::Sun);
    auto* debug = panel->AddComponent<UIDebug>();
    panel->SetActive(false);  // only developer mode shows it
    return debug;
}

// Particles.

engine::ParticleSystem* BuildAquariumParticle(engine::Transform* aquariumRoot) {
    // Created through the scene instead of the UI factory's Create, because the bubbles belong to
    // the aquarium's world and not to the canvas.
    engine::GameObject* object = engine::Scene::Current()->CreateGameObject("AquariumParticle", aquariumRoot);
    object->transform().SetLocalPosition(Vector3(0.0f, -2.0f, 4.0f));
    auto* bubbles = object->AddComponent<engine::ParticleSystem>();
    bubbles->shape = engine::ParticleShape::Circle;
    bubbles->radius = 6.0f;
    // Six bubbles a second living 4 seconds keep about 24 alive at once, before the random part of
    // the lifetime.
    bubbles->rateOverTime = 6.0f;
    bubbles->startLifetime = 4.0f;
    bubbles->startLifetimeRandom = 2.0f;
    bubbles->startSpeed = 0.4f;
    bubbles->startSize = 0.12f;
    bubbles->startSizeRandom = 0.1f;
    // Negative gravity makes the bubbles drift upwards.
    bubbles->gravityModifier = -0.05f;
    bubbles->startColor = Color(0.85f, 0.95f, 1.0f, 0.6f);
    return bubbles;
}

}  // namespace

// Later children of the canvas draw over earlier ones, so the order of calls is the stacking
// order. The dimming background comes after the joystick but before the currency bar and the
// popups, which stay bright above it; the transition covers all of these, and the debug panel is
// built after it to remain on top.
void BuildFramework(UIManager& uiManager, engine::Transform* canvas, engine::Transform* aquariumRoot) {
    SpriteManager* sprites = SpriteManager::instance();
    // The effect manager is optional here, unlike the sprite manager, which the currency bar
    // needs.
    if (EffectManager* effects = EffectManager::instance()) effects->UseDefaultTemplates();

    uiManager.joystick = BuildJoystick(canvas);
    uiManager.focusBackground = BuildFocusBackground(canvas);
    uiManager.uiGlobal = BuildCurrencyBar(canvas, sprites);
    BuildPopups(uiManager, canvas);

    // The stores and the power-up item line up on this anchor; GetBannerTopPosition lifts
    // it above the banner strip along the bottom edge.
    engine::GameObject* bannerTop =
        Create("BannerTop", canvas, Anchored({0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 0}));
    // Stretched along the bottom edge with no height and no picture: it serves only as a position
    // for others to read.
    uiManager.bannerTop = &Rect(*bannerTop);

    uiManager.uiTransition = BuildTransition(canvas);
    uiManager.uiDebug = BuildDebugPanel(canvas);
    // The one part that goes under the aquarium's root; the rest are children of the canvas.
    uiManager.aquariumParticle = BuildAquariumParticle(aquariumRoot);
}

}  // namespace UIBuilder
