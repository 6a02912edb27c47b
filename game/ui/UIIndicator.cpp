// Sections: finding and setting up the layer; the default markers; the pools.
#include "game/ui/UIIndicator.h"

#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "game/ui/Tween.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIFollow.h"
#include "game/ui/UIInGame.h"
#include "game/ui/UIIndicatorCircle.h"
#include "game/ui/UIItem_Indicator.h"
#include "game/ui/UIManager.h"

using UIFactory::Placement;

// Finding and setting up the layer

UIIndicator* UIIndicator::Get() {
    // Looks the layer up on every call and keeps no pointer, so a new in-game screen gets a layer
    // of its own. A missing manager, screen or panel gives null, so callers must check the result.
    if (!UIManager::IsInstance()) return nullptr;
    UIInGame* hud = UIManager::instance()->GetUI<UIInGame>();
    engine::GameObject* panel = hud ? hud->UIIndicator.Get() : nullptr;
    if (!panel) return nullptr;
    if (auto* layer = panel->GetComponent<UIIndicator>()) return layer;
    return Install(*panel);
}

namespace {

engine::Image* Picture(engine::GameObject& object, std::shared_ptr<engine::Sprite> sprite,
                       const engine::Color& color) {
    engine::Image* image = UIFactory::AddImage(object, std::move(sprite), color);
    image->raycastTarget = false;  // markers never take a touch meant for the joystick
    return image;
}

// The ring: a faint circle around the boat and a marker whose arrow points at the zone.
UIFollow* BuildRing(engine::Transform* parent) {
    // The root is the point that follows the boat. The ring and the marker are its children, so
    // one move of the root carries both, and the marker's own position is its offset from the
    // boat.
    engine::GameObject* root =
        UIFactory::Create("UIIndicatorCircle", parent, Placement::Centered(0, 0, 10, 10));
    auto* circle = root->AddComponent<UIIndicatorCircle>();

    // The 200 by 200 size is only a start: in the far state LateUpdate resizes the ring to twice
    // the marker's radius.
    engine::GameObject* ring =
        UIFactory::Create("Ring", &root->transform(), Placement::Centered(0, 0, 200, 200));
    Picture(*ring, engine::ProceduralSprites::Ring(256.0f, 6.0f), engine::Color(1.0f, 1.0f, 1.0f, 0.28f));
    circle->ring = &UIFactory::Rect(*ring);

    engine::GameObject* marker =
        UIFactory::Create("Direction", &root->transform(), Placement::Centered(0, 0, 84, 84));
    circle->direction = &UIFactory::Rect(*marker);
    // The arrow is a child of the marker so that LateUpdate can place the marker while the tween
    // moves the arrow within it; on a single object the two would overwrite each other's position.
    engine::GameObject* arrow =
        UIFactory::Create("Arrow", &marker->transform(), Placement::Centered(0, 0, 84, 84));
    circle->arrow = &UIFactory::Rect(*arrow);
    // The arrow art points right; turned over so that at rest the arrow points left.
    engine::GameObject* shadow =
        UIFactory::Create("Shadow", &arrow->transform(), Placement::Centered(0, -4, 76, 76));
    shadow->transform().SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, 180.0f));
    Picture(*shadow, engine::ProceduralSprites::Arrow(76.0f), UIFactory::Palette::Ink);
    // Made after the shadow so that it draws over it. Both hang under the arrow and turn with it.
    engine::GameObject* art =
        UIFactory::Create("Art", &arrow->transform(), Placement::Centered(0, 0, 70, 70));
    art->transform().SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, 180.0f));
    Picture(*art, engine::ProceduralSprites::Arrow(70.0f), UIFactory::Palette::Sun);

    auto* bob = marker->AddComponent<TweenPosition>();
    bob->target = &arrow->transform();
    // The bobbing belongs to the near state alone, so EnterNear starts it.
    bob->playAwake = false;
    bob->tweenPlayType = TweenPlayType::PingPong;
    bob->playTime = 0.45f;
    // Near the zone the marker sits on the zone's canvas point, so the arrow hovers 70 to 100
    // units above it. ResetTween puts the arrow back to zero for the far state.
    bob->startPosition = engine::Vector3(0.0f, 70.0f, 0.0f);
    bob->endPosition = engine::Vector3(0.0f, 100.0f, 0.0f);
    bob->animationCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    circle->directionTween = bob;
    return circle;
}

// An edge marker: a round badge with an icon and a pointer under it.
UIFollow* BuildEdgeMarker(engine::Transform* parent, const char* name, std::shared_ptr<engine::Sprite> icon,
                          const engine::Color& badge) {
    engine::GameObject* root = UIFactory::Create(name, parent, Placement::Centered(0, 0, 96, 96));
    auto* marker = root->AddComponent<UIItem_Indicator>();
    // Keeps the marker visible over a target that is on screen; with false, LateUpdate hides it
    // there and shows it at the edge only.
    marker->inner = true;
    // The pictures hang under a child of their own because the follower hides that child and not
    // the root, whose LateUpdate must go on running to show them again.
    engine::GameObject* image = UIFactory::Create("Image", &root->transform(), Placement::Stretch());
    marker->imageObject = image;
    // Only the pointer sits under this turning node, so the badge and its icon stay upright
    // whatever the direction.
    engine::GameObject* turn = UIFactory::Create("Rotate", &image->transform(), Placement::Stretch());
    marker->rotateObject = &UIFactory::Rect(*turn);
    // At rest the pointer lies straight below the centre, the direction from which LateUpdate
    // measures its angle. It spans -28 to -72 and the badge ends at -44, so the badge, made later,
    // covers the inner 16 units.
    engine::GameObject* pointer =
        UIFactory::Create("Pointer", &turn->transform(), Placement::Centered(0, -50, 44, 44));
    pointer->transform().SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, -90.0f));  // the art points right
    Picture(*pointer, engine::ProceduralSprites::Arrow(44.0f), badge);
    engine::GameObject* disc =
        UIFactory::Create("Badge", &image->transform(), Placement::Centered(0, 0, 88, 88));
    Picture(*disc, engine::ProceduralSprites::Circle(88.0f), badge);
    engine::GameObject* glyph =
        UIFactory::Create("Icon", &disc->transform(), Placement::Centered(0, 0, 56, 56));
    Picture(*glyph, std::move(icon), UIFactory::Palette::Foam);
    // Hidden until LateUpdate has worked out a place; otherwise a new marker could show for a
    // frame in the middle of the screen.
    image->SetActive(false);
    return marker;
}

UIFollow* BuildFinger(engine::Transform* parent) {
    engine::GameObject* root =
        UIFactory::Create("UIItem_TutorialFinger", parent, Placement::Centered(0, 0, 80, 80));
    auto* finger = root->AddComponent<UIItem_TutorialFinger>();
    finger->position = engine::Vector2(0.0f, 60.0f);
    engine::GameObject* art =
        UIFactory::Create("Finger", &root->transform(), Placement::Centered(0, 0, 64, 64));
    art->transform().SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, -90.0f));
    Picture(*art, engine::ProceduralSprites::Arrow(64.0f), UIFactory::Palette::Foam);
    // The tween moves the art and not the root, so the bobbing adds to the root's position and
    // does not replace it.
    auto* press = root->AddComponent<TweenPosition>();
    press->target = &art->transform();
    press->tweenPlayType = TweenPlayType::PingPong;
    press->playTime = 0.5f;
    press->startPosition = engine::Vector3(0.0f, 0.0f, 0.0f);
    press->endPosition = engine::Vector3(0.0f, 22.0f, 0.0f);
    return finger;
}

}  // namespace

UIIndicator* UIIndicator::Install(engine::GameObject& panel) {
    // Adds a layer without looking for one already there, so call it once per panel; Get() makes
    // that check first.
    auto* layer = panel.AddComponent<UIIndicator>();
    panel.SetActive(true);  // the screen builds its panels hidden until their feature fills them
    // Rings and fingers under the tappable markers, so a marker is never hidden behind a ring.
    engine::GameObject* nonButtons = UIFactory::Create("NonButton", &panel.transform(), Placement::Stretch());
    engine::GameObject* buttons = UIFactory::Create("Button", &panel.transform(), Placement::Stretch());
    layer->nonButtonTransform = &nonButtons->transform();
    layer->buttonTransform = &buttons->transform();
    // The templates only record how to build a marker. Nothing is built until Generate finds the
    // pool of that kind empty.
    layer->indicator = BuildRing;
    layer->helpIndicator = [](engine::Transform* parent) {
        return BuildEdgeMarker(parent, "UIItem_HelpIndicator", engine::ProceduralSprites::Star(56.0f),
                               UIFactory::Palette::Coral);
    };
    layer->sharkIndicator = [](engine::Transform* parent) {
        return BuildEdgeMarker(parent, "UIItem_SharkIndicator",
                               engine::ProceduralSprites::FishSilhouette(56.0f),
                               engine::Color(0.35f, 0.42f, 0.55f, 1.0f));
    };
    layer->wreckedShipIndicator = [](engine::Transform* parent) {
        return BuildEdgeMarker(parent, "UIItem_WreckedShipIndicator", engine::ProceduralSprites::Coin(56.0f),
                               UIFactory::Palette::Gold);
    };
    layer->tutorialFingerIndicator = BuildFinger;
    return layer;
}

// The pools

const UIIndicator::Template& UIIndicator::TemplateOf(IndicatorKind kind) const {
    // There is no default label, so a compiler that checks enum switches can point out a kind
    // added later. The finger leaves through the last return, which also gives every path a valid
    // reference.
    switch (kind) {
        case IndicatorKind::Ring:
            return indicator;
        case IndicatorKind::Help:
            return helpIndicator;
        case IndicatorKind::Shark:
            return sharkIndicator;
        case IndicatorKind::WreckedShip:
            return wreckedShipIndicator;
        case IndicatorKind::TutorialFinger:
            break;
    }
    return tutorialFingerIndicator;
}

engine::Transform* UIIndicator::ParentOf(IndicatorKind kind) const {
    bool tappable =
        kind == IndicatorKind::Help || kind == IndicatorKind::Shark || kind == IndicatorKind::WreckedShip;
    engine::Transform* parent = tappable ? buttonTransform.Get() : nonButtonTransform.Get();
    // Without its group a marker goes straight under the layer, so building one still works.
    return parent ? parent : &transform();
}

size_t UIIndicator::Idle(IndicatorKind kind) const {
    // The kind is the index into both arrays, so the enum values must run from 0 without gaps and
    // stay in step with IndicatorKindCount.
    return pools[static_cast<int>(kind)].Count();
}

// Takes an idle marker if there is one and builds one otherwise. A target that already has a live
// marker of this kind is left alone, so repeated calls do not add a second.
void UIIndicator::Generate(IndicatorKind kind, engine::Transform* target) {
    if (!target) return;
    int k = static_cast<int>(kind);
    // The key is the target's slot and generation together, so an entry matches only when both are
    // equal; the same slot with another generation is a different target.
    TargetKey key = KeyOf(target);
    // An entry whose marker no longer exists does not count: the code goes on, and the assignment
    // below replaces the dead handle.
    if (auto it = inUse[k].find(key); it != inUse[k].end() && it->second.Get()) return;
    UIFollow* marker = pools[k].Take();
    if (!marker) {
        const Template& make = TemplateOf(kind);
        marker = make ? make(ParentOf(kind)) : nullptr;
        // With no template, or one that returns null, nothing is recorded, so a later call tries
        // again.
        if (!marker) return;
    }
    marker->gameObject().SetActive(true);
    marker->Initialize(target);
    // The finger moves under its target after Initialize, keeping its world placement; Return has
    // to undo this.
    if (kind == IndicatorKind::TutorialFinger) marker->transform().SetParent(target, true);
    inUse[k][key] = marker;
    if (kind == IndicatorKind::Ring) marker->LateUpdate();  // placed at once, not a frame late
}

// A target without an entry is ignored, so a second call for the same target cannot put one marker
// into the pool twice.
void UIIndicator::Return(IndicatorKind kind, engine::Transform* target) {
    if (!target) return;
    int k = static_cast<int>(kind);
    auto it = inUse[k].find(KeyOf(target));
    if (it == inUse[k].end()) return;
    if (UIFollow* marker = it->second.Get()) {
        marker->gameObject().SetActive(false);
        // Back under the layer before pooling, so that an idle finger does not stay in the
        // hierarchy of a target it no longer serves.
        if (kind == IndicatorKind::TutorialFinger) marker->transform().SetParent(ParentOf(kind), true);
        pools[k].Return(marker);
    }
    // The entry goes even when its marker has died; in that case nothing is pooled.
    inUse[k].erase(it);
}

void UIIndicator::RefreshFishingRange(float range) {
    // Idle rings need no update, as Initialize reads the range again when they are reused. SetDist
    // only stores the value, and the ring shows it at its next LateUpdate.
    for (auto& [key, marker] : inUse[static_cast<int>(IndicatorKind::Ring)])
        if (auto* ring = dynamic_cast<UIIndicatorCircle*>(marker.Get())) ring->SetDist(range);
}

void UIIndicator::ActiveIndicator(bool active) {
    if (engine::Transform* parent = nonButtonTransform.Get()) parent->gameObject().SetActive(active);
}

// Null means either no entry or an entry whose marker is gone; InUse still counts the second case.
UIFollow* UIIndicator::Marker(IndicatorKind kind, engine::Transform* target) const {
    if (!target) return nullptr;
    const auto& map = inUse[static_cast<int>(kind)];
    auto it = map.find(KeyOf(target));
    return it == map.end() ? nullptr : it->second.Get();
}
