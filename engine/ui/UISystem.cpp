// Sections: layers (collecting what each canvas draws), drawing, raycasts, touch routing.
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/DrawList2D.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"

namespace engine {
namespace {

// Layers

struct WalkState {
    Matrix4 visual{1.0f};  // press scales of the ancestors, in screen space
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool raycastable = false;  // the nearest canvas has a GraphicRaycaster
    bool clipped = false;
    // In screen space, and meaningful only while clipped is true.
    Rect clip;
};

// One graphic with the state in force at its object. Entries hold plain pointers and are collected
// afresh for each draw or raycast, so they must not be stored.
struct LayerEntry {
    Graphic* graphic;
    Matrix4 toScreen;
    WalkState state;
};

struct Layer {
    Canvas* canvas;
    int order;
    int depth;  // canvases between this one and its root
    std::vector<LayerEntry> entries;
};

// Rectangles that do not overlap give a size of zero, never a negative one: spans 0 to 10 and 20
// to 30 give x 20 and width 0.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool SameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

template <class T>
T* EnabledComponent(const GameObject& object) {
    // Looks at the component's own flag only; Walk has already turned away inactive objects.
    for (T* c : object.GetComponents<T>())
        if (c->enabled()) return c;
    return nullptr;
}

// The point itself stays where it is: about x 100 at scale 0.9, x 110 lands on 109.
Matrix4 ScaleAbout(const Vector3& point, float scale) {
    Matrix4 m = glm::translate(Matrix4(1.0f), point);
    m = glm::scale(m, Vector3(scale, scale, 1.0f));
    return glm::translate(m, -point);
}

// Press feedback of the object's widgets, applied on top of `visual`.
Matrix4 WithVisualScale(const Matrix4& visual, const GameObject& object) {
    Matrix4 result = visual;
    for (UIBehaviour* b : object.GetComponents<UIBehaviour>()) {
        if (!b->isActiveAndEnabled()) continue;
        float s = b->VisualScale();
        if (s == 1.0f) continue;
        // The pivot is taken through the scales gathered so far, because that is where it appears
        // on screen. The new scale then goes on the left, to act after them.
        Vector4 pivot = result * Vector4(object.transform().position(), 1.0f);
        result = ScaleAbout(Vector3(pivot), s) * result;
    }
    return result;
}

// Adds an object's graphics before visiting its children, which gives back-to-front order. The
// state is passed by value, so what one branch changes does not reach its siblings. layerRoot is
// true for the layer's own canvas, which would otherwise be skipped by the overrideSorting test.
void Walk(Transform& t, WalkState state, Layer& layer, bool layerRoot) {
    GameObject& object = t.gameObject();
    if (!object.activeSelf() || object.IsDestroying()) return;
    Canvas* canvas = EnabledComponent<Canvas>(object);
    if (!layerRoot && canvas && canvas->overrideSorting) return;  // drawn as its own layer
    // Alpha multiplies down the tree, so 0.5 inside 0.5 draws at 0.25, while one group that does
    // not block raycasts is enough to let touches through. ignoreParentGroups discards what came
    // from above before the group's own values apply.
    for (CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (!group->enabled()) continue;
        if (group->ignoreParentGroups) state.alpha = 1.0f, state.blocksRaycasts = true;
        state.alpha *= group->alpha;
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    }
    // Replaces the inherited value: a nested canvas without its own raycaster takes no touches,
    // even inside one that does.
    if (canvas) state.raycastable = EnabledComponent<GraphicRaycaster>(object) != nullptr;
    state.visual = WithVisualScale(state.visual, object);
    Matrix4 toScreen = state.visual * t.localToWorldMatrix();
    if (t.IsRect())
        for (Graphic* graphic : object.GetComponents<Graphic>())
            if (graphic->enabled()) layer.entries.push_back(LayerEntry{graphic, toScreen, state});
    // Comes after the object's own graphics were added, so a mask clips its descendants but not
    // its own object.
    if (t.IsRect() && EnabledComponent<RectMask2D>(object)) {
        Rect r = static_cast<RectTransform&>(t).rect();
        Vector2 corners[4] = {r.min(), Vector2(r.x, r.y + r.height), r.max(), Vector2(r.x + r.width, r.y)};
        // The clip is the upright box around the four transformed corners, so a rotated mask clips
        // to its bounds, not to its exact shape.
        Vector2 lo(1e30f), hi(-1e30f);
        for (const Vector2& c : corners) {
            Vector4 p = toScreen * Vector4(c, 0.0f, 1.0f);
            lo = glm::min(lo, Vector2(p)), hi = glm::max(hi, Vector2(p));
        }
        Rect screenRect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        state.clip = state.clipped ? Intersect(state.clip, screenRect) : screenRect;
        state.clipped = true;
    }
    std::vector<Transform*> children = t.Children();
    for (Transform* child : children) Walk(*child, state, layer, false);
}

// What reaches a lifted canvas from above it: group alpha and blocking, press scales.
WalkState InheritedState(const Canvas& canvas) {
    WalkState state;
    Transform* parent = canvas.transform().parent();
    if (!parent) return state;
    // Starts at the parent, because Walk applies the canvas's own groups and scales; starting at
    // the canvas would count them twice. Clipping is not carried over, so masks above a lifted
    // canvas do not cut it.
    CanvasGroup::State groups = CanvasGroup::Combined(parent->gameObject());
    state.alpha = groups.alpha;
    state.blocksRaycasts = groups.blocksRaycasts;
    std::vector<Transform*> chain;
    for (Transform* t = parent; t; t = t->parent()) chain.push_back(t);
    // Goes from the root down, since each pivot depends on the scales outside it.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        state.visual = WithVisualScale(state.visual, (*it)->gameObject());
    return state;
}

std::vector<Layer> CollectLayers() {
    std::vector<Layer> layers;
    for (Canvas* canvas : Canvas::ActiveCanvases()) {
        if (!canvas->enabled() || canvas->IsDestroying()) continue;
        bool root = canvas->isRootCanvas();
        // A nested canvas without overrideSorting is drawn by the Walk of the layer around it.
        if (!root && !canvas->overrideSorting) continue;
        int depth = 0;
        // Counts the steps up to the root canvas. Each search begins at the parent so that it
        // moves past the current canvas.
        for (Canvas* c = canvas; !c->isRootCanvas();) {
            c = c->transform().parent()->gameObject().GetComponentInParent<Canvas>();
            ++depth;
        }
        Layer layer{canvas, canvas->sortingOrder, depth, {}};
        Walk(canvas->transform(), root ? WalkState{} : InheritedState(*canvas), layer, true);
        layers.push_back(std::move(layer));
    }
    // Stability matters: layers equal in order and depth keep the sequence of ActiveCanvases.
    std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) {
        return a.order != b.order ? a.order < b.order : a.depth < b.depth;
    });
    return layers;
}

// Touch routing

struct PointerState {
    // Handlers are held through handles and looked up again before use, because a callback may
    // destroy them in the middle of a gesture.
    bool active = false;
    int fingerId = 0;
    bool eligibleForClick = false;
    PointerEventData data;
    Handle<UIBehaviour> press;
    Handle<UIBehaviour> drag;
    std::vector<Handle<UIBehaviour>> entered;
    // A setting rather than gesture state, so Begin and Reset carry it over when they clear the
    // rest.
    float dragThreshold = 10.0f;
};

PointerState& Pointer() {
    static PointerState state;  // the one pointer of the process: the first finger
    return state;
}

// Returns the nearest active handler for the event, searching from the object up to the root; a
// null object gives null.
UIBehaviour* FindHandler(GameObject* object, uint32_t event) {
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        for (UIBehaviour* b : t->gameObject().GetComponents<UIBehaviour>())
            if (b->isActiveAndEnabled() && (b->PointerEventsHandled() & event)) return b;
    return nullptr;
}

GameObject* TopmostObject(Scene& scene, const Vector2& point) {
    std::vector<UISystem::RaycastHit> hits = UISystem::RaycastAll(scene, point);
    return hits.empty() ? nullptr : &hits.front().graphic->gameObject();
}

void UpdateEntered(PointerState& s, GameObject* hovered) {
    std::vector<Handle<UIBehaviour>> now;
    for (Transform* t = hovered ? &hovered->transform() : nullptr; t; t = t->parent())
        for (UIBehaviour* b : t->gameObject().GetComponents<UIBehaviour>())
            if (b->isActiveAndEnabled() && (b->PointerEventsHandled() & (PointerEnter | PointerExit)))
                now.push_back(Handle<UIBehaviour>(b));
    // The new list is stored before any callback runs, and exits go out before enters. Moving from
    // child A to its sibling B under a parent P sends an exit to A and an enter to B; P is in both
    // lists and hears nothing.
    std::vector<Handle<UIBehaviour>> before = s.entered;
    s.entered = now;
    for (const auto& h : before)
        if (std::find(now.begin(), now.end(), h) == now.end())
            if (UIBehaviour* b = h.Get()) b->OnPointerExit(s.data);
    for (const auto& h : now)
        if (std::find(before.begin(), before.end(), h) == before.end())
            if (UIBehaviour* b = h.Get()) b->OnPointerEnter(s.data);
}

void Begin(Scene& scene, PointerState& s, const TouchPoint& touch) {
    s = PointerState{false, touch.fingerId, true, {}, {}, {}, {}, s.dragThreshold};
    s.active = true;
    s.data.fingerId = touch.fingerId;
    s.data.position = s.data.pressPosition = touch.position;
    GameObject* hit = TopmostObject(scene, touch.position);
    s.data.hoveredObject = Handle<GameObject>(hit);
    UpdateEntered(s, hit);
    // The press is recorded before the callback, so PressedObject already answers inside
    // OnPointerDown. A handler that wants clicks but not Down is recorded as well, without a Down
    // call, so that End can match it.
    if (UIBehaviour* down = FindHandler(hit, PointerDown)) {
        s.press = Handle<UIBehaviour>(down);
        s.data.pressedObject = Handle<GameObject>(&down->gameObject());
        down->OnPointerDown(s.data);
    } else if (UIBehaviour* click = FindHandler(hit, PointerClick)) {
        s.press = Handle<UIBehaviour>(click);
        s.data.pressedObject = Handle<GameObject>(&click->gameObject());
    }
    if (UIBehaviour* drag = FindHandler(hit, Drag)) {
        s.drag = Handle<UIBehaviour>(drag);
        // Set before the callback, which may clear it to make the drag begin without the distance
        // test.
        s.data.useDragThreshold = true;
        if (drag->PointerEventsHandled() & InitializePotentialDrag) drag->OnInitializePotentialDrag(s.data);
    }
}

void Move(Scene& scene, PointerState& s, const TouchPoint& touch) {
    s.data.delta = touch.position - s.data.position;
    s.data.position = touch.position;
    GameObject* hit = TopmostObject(scene, touch.position);
    s.data.hoveredObject = Handle<GameObject>(hit);
    UpdateEntered(s, hit);
    UIBehaviour* drag = s.drag.Get();
    if (!drag) return;
    if (!s.data.dragging) {
        // Measured from where the finger went down, not from the last frame. With a threshold of
        // 10, a move of (6, 8) has length 10 and starts the drag.
        bool far = glm::length(s.data.position - s.data.pressPosition) >= s.dragThreshold;
        if (!far && s.data.useDragThreshold) return;
        s.data.dragging = true;
        if (drag->PointerEventsHandled() & BeginDrag) drag->OnBeginDrag(s.data);
        // The drag takes the finger: whatever took the Down is released without a click.
        if (UIBehaviour* press = s.press.Get(); press && press != s.drag.Get()) {
            press->OnPointerUp(s.data);
            s.eligibleForClick = false;
            s.press.Reset();
            s.data.pressedObject.Reset();
        }
    }
    // Looked up again because the callbacks above may have destroyed the handler. The frame that
    // begins a drag also sends its first OnDrag, while a finger that rests sends none.
    if (UIBehaviour* dragNow = s.drag.Get(); dragNow && s.data.delta != Vector2(0.0f))
        dragNow->OnDrag(s.data);
}

void End(Scene& scene, PointerState& s, const TouchPoint& touch) {
    s.data.delta = touch.position - s.data.position;
    s.data.position = touch.position;
    GameObject* hit = TopmostObject(scene, touch.position);
    s.data.hoveredObject = Handle<GameObject>(hit);
    // Found before OnPointerUp runs, so the click is judged by what was under the finger at
    // release.
    UIBehaviour* clickHandler = FindHandler(hit, PointerClick);
    Handle<UIBehaviour> clickTarget(clickHandler);
    if (UIBehaviour* press = s.press.Get()) {
        press->OnPointerUp(s.data);
        // Needs the nearest click handler under the finger to be the very component that was
        // pressed; releasing over another object gives no click. The handle is read again in case
        // OnPointerUp destroyed or disabled it.
        if (s.eligibleForClick && s.press == clickTarget)
            if (UIBehaviour* still = s.press.Get(); still && still->isActiveAndEnabled())
                still->OnPointerClick(s.data);
    }
    if (UIBehaviour* drag = s.drag.Get(); drag && s.data.dragging && (drag->PointerEventsHandled() & EndDrag))
        drag->OnEndDrag(s.data);
    s.data.dragging = false;
    // Passing no object sends an exit to everything still entered. The gesture stays active until
    // this is done.
    UpdateEntered(s, nullptr);
    s.active = false;
    s.press.Reset();
    s.drag.Reset();
}

}  // namespace

void UISystem::LayoutCanvases(Scene& /*scene*/, int screenWidth, int screenHeight) {
    for (Canvas* canvas : Canvas::ActiveCanvases())
        if (canvas->isRootCanvas()) canvas->FitToScreen(screenWidth, screenHeight);
}

// Drawing

void UISystem::BuildDrawList(Scene& scene, DrawList2D& drawList, int screenWidth, int screenHeight) {
    LayoutCanvases(scene, screenWidth, screenHeight);
    // At most one clip is open at a time, because nested masks were already intersected in Walk.
    // Neighbouring entries with the same clip share a single push.
    bool clipOpen = false;
    Rect openClip;
    for (Layer& layer : CollectLayers()) {
        float canvasScale = layer.canvas->scaleFactor();
        for (LayerEntry& entry : layer.entries) {
            // Fully transparent graphics are not drawn, yet RaycastAll does not test alpha, so
            // they can still take touches.
            if (entry.state.alpha <= 0.0f) continue;
            if (clipOpen && (!entry.state.clipped || !SameRect(openClip, entry.state.clip))) {
                drawList.PopClip();
                clipOpen = false;
            }
            if (entry.state.clipped && !clipOpen) {
                drawList.PushClip(entry.state.clip);
                openClip = entry.state.clip;
                clipOpen = true;
            }
            UIDrawContext context{&drawList, entry.toScreen, entry.state.alpha, canvasScale};
            entry.graphic->Draw(context);
        }
    }
    // Closes the last clip so that it does not affect whatever is added to the list afterwards.
    if (clipOpen) drawList.PopClip();
}

// Raycasts

std::vector<UISystem::RaycastHit> UISystem::RaycastAll(Scene& /*scene*/, const Vector2& point) {
    std::vector<RaycastHit> hits;
    std::vector<Layer> layers = CollectLayers();
    // Walks layers and entries in reverse drawing order, which puts the topmost hit first.
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer)
        for (auto entry = layer->entries.rbegin(); entry != layer->entries.rend(); ++entry) {
            const WalkState& s = entry->state;
            if (!entry->graphic->raycastTarget || !s.raycastable || !s.blocksRaycasts) continue;
            if (s.clipped && !s.clip.Contains(point)) continue;
            if (!entry->graphic->Raycast(point)) continue;
            hits.push_back(RaycastHit{entry->graphic, layer->canvas, layer->order});
        }
    return hits;
}

bool UISystem::IsPointerOverUI(const Vector2& screenPoint) {
    Scene* scene = Scene::Current();
    return scene && !RaycastAll(*scene, screenPoint).empty();
}

// Touch routing

void UISystem::ProcessInput(Scene& scene, int screenWidth, int screenHeight) {
    // Layout comes first so that hits are tested against rectangles fitted to the current screen
    // size.
    LayoutCanvases(scene, screenWidth, screenHeight);
    PointerState& s = Pointer();
    if (Input::touchCount() == 0) return;
    TouchPoint touch = Input::GetTouch(0);
    bool ending = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    if (touch.phase == TouchPhase::Began) {
        // A new touch while a gesture is still open ends the old one at its last known position,
        // so its handlers get their Up, EndDrag and Exit before the new Down.
        if (s.active)
            End(scene, s, TouchPoint{s.fingerId, s.data.position, Vector2(0.0f), TouchPhase::Canceled});
        Begin(scene, s, touch);
        return;
    }
    // Other fingers are ignored until the tracked one ends or a new touch begins.
    if (!s.active || touch.fingerId != s.fingerId) return;
    if (ending)
        End(scene, s, touch);
    else
        Move(scene, s, touch);
}

GameObject* UISystem::PressedObject() {
    PointerState& s = Pointer();
    return s.active ? s.data.pressedObject.Get() : nullptr;
}

void UISystem::SetDragThreshold(float pixels) {
    // A negative distance becomes 0, which lets a drag begin on the first Move even if the finger
    // has not shifted.
    Pointer().dragThreshold = std::max(0.0f, pixels);
}

void UISystem::Reset() {
    // Handlers get no Up or Exit here; the gesture is simply dropped.
    float threshold = Pointer().dragThreshold;
    Pointer() = PointerState{};
    Pointer().dragThreshold = threshold;
}

}  // namespace engine
