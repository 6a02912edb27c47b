/*
 * Computes world poses from local ones along the parent chain, edits the hierarchy, and lays out
 * UI rectangles. A world read that finds its cached value stale lands in a Find function, which
 * asks the parent, combines the answer with the local value and keeps the result if caching is
 * allowed. World setters convert into parent space and go through the local setters, which mark
 * the subtree stale. Rectangles derive their local position from anchors on each read, so nothing
 * at or below one is cached.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace engine {

uint64_t Transform::parentRevision = 1;

// The formulas below are the parent-chain walk; a cacheable transform keeps each result
// until InvalidateWorld, so a read costs the walk only once per change.

Vector3 Transform::FindPosition() const {
    Vector3 world = parentTransform ? parentTransform->TransformPoint(localPosition()) : localPosition();
    if (cacheable) {
        worldPosition = world;
        stale &= static_cast<uint8_t>(~StalePosition);
    }
    return world;
}

void Transform::SetPosition(const Vector3& p) {
    // SetLocalPosition is virtual: under a rectangle parent this ends up changing
    // anchoredPosition.
    SetLocalPosition(parentTransform ? parentTransform->InverseTransformPoint(p) : p);
}

Quaternion Transform::FindRotation() const {
    Quaternion world = parentTransform ? Quat::Normalize(parentTransform->rotation() * localRot) : localRot;
    if (cacheable) {
        worldRotation = world;
        stale &= static_cast<uint8_t>(~StaleRotation);
    }
    return world;
}

void Transform::SetRotation(const Quaternion& r) {
    // Solves parent * local = r for the local rotation, the reverse of FindRotation.
    SetLocalRotation(parentTransform ? Quat::Inverse(parentTransform->rotation()) * r : r);
}

Vector3 Transform::FindScale() const {
    // Multiplied per axis, ignoring rotation: parent (2, 2, 2) and local (3, 1, 1) give (6, 2, 2).
    Vector3 world = parentTransform ? parentTransform->lossyScale() * localScl : localScl;
    if (cacheable) {
        worldScale = world;
        stale &= static_cast<uint8_t>(~StaleScale);
    }
    return world;
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& r) {
    SetRotation(r);
    SetPosition(p);
}

Matrix4 Transform::FindMatrix() const {
    // Uses localPosition() rather than localPos, so a rectangle's anchors take part.
    Matrix4 local = TRS(localPosition(), localRot, localScl);
    Matrix4 world = parentTransform ? parentTransform->localToWorldMatrix() * local : local;
    if (cacheable) {
        worldMatrix = world;
        stale &= static_cast<uint8_t>(~StaleMatrix);
    }
    return world;
}

Matrix4 Transform::FindInverse() const {
    Matrix4 inverse = glm::inverse(localToWorldMatrix());
    if (cacheable) {
        worldInverse = inverse;
        stale &= static_cast<uint8_t>(~StaleInverse);
    }
    return inverse;
}

void Transform::InvalidateWorld(uint8_t bits) {
    // Stopping needs all the bits set. Reading a descendant refreshes the ancestor values it is
    // built from, so a fresh value below implies a fresh matrix, rotation or scale here. The
    // counters also stand still on this early return, until a read clears a bit.
    if (!cacheable || (stale & bits) == bits) return;  // below here these are stale already
    stale |= bits;
    ++worldChanges;
    if (bits & StaleScale) ++scaleChanges;
    for (Transform* child : children) child->InvalidateWorld(bits);
}

void Transform::RefreshCacheableBelow() {
    // Reads the parent's flag, so the parent must be refreshed before its children; the recursion
    // keeps that order.
    cacheable = !isRect && (!parentTransform || parentTransform->cacheable);
    stale = StaleAll;
    ++worldChanges;
    ++scaleChanges;
    for (Transform* child : children) child->RefreshCacheableBelow();
}

Vector3 Transform::TransformDirection(const Vector3& d) const {
    return rotation() * d;
}
Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return Quat::Inverse(rotation()) * d;
}
Vector3 Transform::TransformVector(const Vector3& v) const {
    return Vector3(localToWorldMatrix() * Vector4(v, 0));
}

void Transform::Translate(const Vector3& t, Space relativeTo) {
    // A Self step is turned but not scaled: moving by 1 covers one world unit even when the scale
    // is 2.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(t) : t));
}

void Transform::Rotate(const Vector3& euler, Space relativeTo) {
    Quaternion delta = Quat::Euler(euler);
    // Multiplying on the right turns about the object's own axes, on the left about the world
    // axes.
    if (relativeTo == Space::Self)
        SetLocalRotation(localRot * delta);
    else
        SetRotation(delta * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion q = Quat::AngleAxis(angle, axis);
    // Swings the offset from the point: a half turn about Y around (1, 0, 0) takes (3, 0, 0) to
    // (-1, 0, 0). The rotation is then turned by the same amount.
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 direction = target - position();
    // A target closer than about 1e-6 gives no usable direction, so the rotation stays.
    if (glm::dot(direction, direction) > 1e-12f) SetRotation(Quat::LookRotation(direction, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parentTransform) return;
    if (newParent && (newParent == this || newParent->IsChildOf(this))) return;  // no cycles
    // The world pose must be read before the links change, while the old parent chain still
    // defines it.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 scaleBefore = lossyScale();
    if (parentTransform) {
        auto& siblings = parentTransform->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parentTransform = newParent;
    if (newParent) newParent->children.push_back(this);
    ++parentRevision;
    // Must precede the world setters below, which would otherwise work with flags and values from
    // the old parent.
    RefreshCacheableBelow();
    OnParentChanged();
    if (worldPositionStays) {
        SetRotation(worldRot);
        Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3(1.0f);
        // World scale 6 under a parent scale of 2 becomes local 3; a zero parent axis takes the
        // world scale unchanged.
        auto safeDivide = [](float a, float b) { return b != 0.0f ? a / b : a; };
        SetLocalScale(Vector3(safeDivide(scaleBefore.x, parentScale.x),
                              safeDivide(scaleBefore.y, parentScale.y),
                              safeDivide(scaleBefore.z, parentScale.z)));
        SetPosition(worldPos);
    }
    gameObject().RefreshHierarchyActivation();
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < childCount() ? children[static_cast<size_t>(index)] : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Transform* child : children) {
        if (child->gameObject().name() != head) continue;
        if (slash == std::string_view::npos) return child;
        // A failed descent goes on to the next sibling of the same name, so "a/b" is found even if
        // only the second "a" has a "b".
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parentTransform) t = t->parentTransform;
    return t;
}

// Counts a transform as a child of itself, which SetParent's cycle check allows for; a null
// ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parentTransform)
        if (t == ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parentTransform) return 0;
    auto& siblings = parentTransform->children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parentTransform) return;
    auto& siblings = parentTransform->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // The index counts positions after removal: in A, B, C, moving A to 1 gives B, A, C. Clamping
    // lets SetAsLastSibling pass a huge index.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// RectTransform

const RectTransform* RectTransform::ParentRect() const {
    const Transform* p = parent();
    return p && p->IsRect() ? static_cast<const RectTransform*>(p) : nullptr;
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* p = ParentRect();
    if (!p) return Vector2(0.0f);
    Rect pr = p->rect();
    Vector2 aMin = pr.min() + anchorMin * pr.size();
    Vector2 aMax = pr.min() + anchorMax * pr.size();
    // For a 200 x 100 parent with a centred pivot, anchors (0, 0) to (1, 0) span (-100, -50) to
    // (100, -50); a pivot of (0.5, 0.5) gives (0, -50).
    return aMin + (aMax - aMin) * pivot;
}

Vector3 RectTransform::localPosition() const {
    if (!ParentRect()) return localPos;
    Vector2 xy = AnchorReference() + anchoredPosition;
    return Vector3(xy.x, xy.y, localPos.z);
}

void RectTransform::SetLocalPosition(const Vector3& p) {
    // x and y are stored even under a rectangle parent, but localPosition() uses them only without
    // one.
    localPos = p;
    if (ParentRect()) anchoredPosition = Vector2(p.x, p.y) - AnchorReference();
}

Rect RectTransform::rect() const {
    Vector2 size = sizeDelta;
    // Anchors spanning a parent 200 wide with sizeDelta.x -20 give width 180, and x = -90 for a
    // centred pivot. This recurses through the rectangle parents on each call.
    if (const RectTransform* p = ParentRect()) size += (anchorMax - anchorMin) * p->rect().size();
    return Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::SetSizeWithCurrentAnchors(float width, float height) {
    Vector2 parentSize = ParentRect() ? ParentRect()->rect().size() : Vector2(0.0f);
    // Inverts rect(): width 150 with anchors spanning a parent 200 wide stores -50.
    sizeDelta = Vector2(width, height) - (anchorMax - anchorMin) * parentSize;
}

void RectTransform::SetAnchoredPosition3D(const Vector3& p) {
    anchoredPosition = Vector2(p.x, p.y);
    localPos.z = p.z;
}

// The pivot can stay as it is: position and rect() both shift with it, so the parent is covered
// either way.
void RectTransform::StretchToParent() {
    anchorMin = Vector2(0.0f);
    anchorMax = Vector2(1.0f);
    sizeDelta = Vector2(0.0f);
    anchoredPosition = Vector2(0.0f);
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    Rect r = rect();
    corners[0] = TransformPoint(Vector3(r.x, r.y, 0));
    corners[1] = TransformPoint(Vector3(r.x, r.y + r.height, 0));
    corners[2] = TransformPoint(Vector3(r.x + r.width, r.y + r.height, 0));
    corners[3] = TransformPoint(Vector3(r.x + r.width, r.y, 0));
}

}  // namespace engine
