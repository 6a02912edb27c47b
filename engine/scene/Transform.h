#pragma once
// Position, rotation and scale of a scene object, and the parent/child hierarchy.
// Conventions: left-handed, Y up, +Z forward, +X right; right() of an unrotated object is +X.
//
// World poses are cached: the world matrix, its inverse, the world position, rotation and
// scale are computed on first read and kept until this transform or an ancestor changes
// its local pose or its parent, which marks the whole subtree stale. The cached values are
// the same numbers the parent chain gives when walked. Rectangles (and everything below
// one) are not cached: their local position follows public layout fields.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
public:
    Transform() = default;

    // Local pose (relative to the parent).
    virtual Vector3 localPosition() const { return localPos; }
    virtual void SetLocalPosition(const Vector3& position) {
        localPos = position;
        InvalidateWorld(StalePose);
    }
    Quaternion localRotation() const { return localRot; }
    void SetLocalRotation(const Quaternion& rotation) {
        localRot = Quat::Normalize(rotation);
        InvalidateWorld(StalePose | StaleRotation);
    }
    Vector3 localScale() const { return localScl; }
    void SetLocalScale(const Vector3& scale) {
        localScl = scale;
        InvalidateWorld(StalePose | StaleScale);
    }
    Vector3 localEulerAngles() const { return Quat::EulerAngles(localRot); }
    void SetLocalEulerAngles(const Vector3& euler) { SetLocalRotation(Quat::Euler(euler)); }

    // World pose. The kept answers are read inline; a stale one is found again out of line.
    Vector3 position() const {
        return cacheable && !(stale & StalePosition) ? worldPosition : FindPosition();
    }
    void SetPosition(const Vector3& position);
    Quaternion rotation() const {
        return cacheable && !(stale & StaleRotation) ? worldRotation : FindRotation();
    }
    void SetRotation(const Quaternion& rotation);
    Vector3 eulerAngles() const { return Quat::EulerAngles(rotation()); }
    void SetEulerAngles(const Vector3& euler) { SetRotation(Quat::Euler(euler)); }
    Vector3 lossyScale() const { return cacheable && !(stale & StaleScale) ? worldScale : FindScale(); }
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 forward() const { return rotation() * Vec::Forward; }
    Vector3 right() const { return rotation() * Vec::Right; }
    Vector3 up() const { return rotation() * Vec::Up; }
    void SetForward(const Vector3& forward) { SetRotation(Quat::LookRotation(forward)); }

    Matrix4 localToWorldMatrix() const {
        return cacheable && !(stale & StaleMatrix) ? worldMatrix : FindMatrix();
    }
    Matrix4 worldToLocalMatrix() const {
        return cacheable && !(stale & StaleInverse) ? worldInverse : FindInverse();
    }
    Vector3 TransformPoint(const Vector3& point) const {
        return Vector3(localToWorldMatrix() * Vector4(point, 1));
    }
    Vector3 InverseTransformPoint(const Vector3& point) const {
        return Vector3(worldToLocalMatrix() * Vector4(point, 1));
    }
    Vector3 TransformDirection(const Vector3& direction) const;  // rotation only
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    Vector3 TransformVector(const Vector3& vector) const;  // rotation and scale

    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerAngles, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vec::Up);

    // Hierarchy.
    Transform* parent() const { return parentTransform; }
    // Keeps the world pose when `worldPositionStays`, else keeps the local pose.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children; }
    // Child by name; "a/b" walks down. Null when there is none.
    Transform* Find(std::string_view path) const;
    Transform* root();
    bool IsChildOf(const Transform* ancestor) const;
    bool IsRect() const { return isRect; }
    // Moves on with every parent change anywhere, so answers found by walking up the
    // hierarchy can be kept until it moves.
    static uint64_t ParentRevision() { return parentRevision; }
    // Moves on whenever the world pose or scale this transform reports may have changed,
    // as long as the transform caches (IsCacheable) and its position is read after each
    // look: a reader that keeps results (the physics world) compares it with what it saw,
    // and reads anew only when it moved. Without caching it does not move; read every time.
    uint32_t WorldChangeCount() const { return worldChanges; }
    // The same for the world scale alone (moves on with the count above).
    uint32_t ScaleChangeCount() const { return scaleChanges; }
    bool IsCacheable() const { return cacheable; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

protected:
    friend class Scene;
    friend class GameObject;
    explicit Transform(bool rect) : isRect(rect), cacheable(!rect) {}
    virtual void OnParentChanged() {}
    // Which cached values are stale. A bit set here is set on every descendant as well, so
    // invalidation stops where it finds its bits set already; the inverse and the position
    // are always marked together with the matrix.
    enum StaleBits : uint8_t {
        StaleMatrix = 1,
        StaleInverse = 2,
        StaleRotation = 4,
        StaleScale = 8,
        StalePosition = 16,
        StaleAll = 31,
    };
    static constexpr uint8_t StalePose = StaleMatrix | StaleInverse | StalePosition;
    // Marks these cached values of this transform and of everything below it stale (the
    // matrix and its inverse always, with the rotation or the scale when those changed).
    void InvalidateWorld(uint8_t bits);
    Vector3 localPos{0.0f};
    Quaternion localRot = Quat::Identity;
    Vector3 localScl{1.0f};

private:
    // The walk up the parent chain, kept when this transform may cache.
    Vector3 FindPosition() const;
    Quaternion FindRotation() const;
    Vector3 FindScale() const;
    Matrix4 FindMatrix() const;
    Matrix4 FindInverse() const;
    void RefreshCacheableBelow();  // after a parent change: which transforms may cache, all stale
    static uint64_t parentRevision;

    // Structural links, kept consistent by SetParent and by the scene when objects are freed.
    Transform* parentTransform = nullptr;
    std::vector<Transform*> children;
    const bool isRect = false;
    bool cacheable = true;  // no rectangle on the way to the root (written by SetParent)
    mutable uint8_t stale = StaleAll;
    uint32_t worldChanges = 0;  // written where stale bits are set (InvalidateWorld, RefreshCacheableBelow)
    uint32_t scaleChanges = 0;  // written where the scale bit is set, the same way
    // The kept answers most read first, beside the flags that say whether they hold (one
    // cache line for a reader that asks for the position), the matrices after them.
    mutable Quaternion worldRotation = Quat::Identity;
    mutable Vector3 worldPosition{0.0f};
    mutable Vector3 worldScale{1.0f};
    mutable Matrix4 worldMatrix{1.0f};
    mutable Matrix4 worldInverse{1.0f};
};

// A rectangle of the UI: anchors and pivot in the parent rectangle, position and size.
// The local x, y follow from the anchors and anchoredPosition whenever the parent is a
// RectTransform too; a root rectangle keeps its local position as set.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y is the bottom-left corner
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 size() const { return {width, height}; }
    bool Contains(const Vector2& p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
};

class RectTransform : public Transform {
public:
    RectTransform() : Transform(true) {}
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};

    Vector3 localPosition() const override;
    void SetLocalPosition(const Vector3& position) override;

    // The rectangle in this transform's local space (pivot at the origin).
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    void SetSizeWithCurrentAnchors(float width, float height);
    Vector3 anchoredPosition3D() const { return {anchoredPosition.x, anchoredPosition.y, localPos.z}; }
    void SetAnchoredPosition3D(const Vector3& p);
    // Stretch over the whole parent rectangle.
    void StretchToParent();
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;

private:
    const RectTransform* ParentRect() const;
    Vector2 AnchorReference() const;  // pivot position implied by the anchors, in parent space
};

}  // namespace engine
