#pragma once
// Collider components: the shapes the physics world collides, triggers and ray casts.
//
// A collider joins the current physics world when it becomes enabled and active
// (OnEnable) and leaves it on OnDisable / OnDestroy. Without a Rigidbody on its object or
// a parent it is static, but follows its transform when code moves it (the world reads
// the pose every step). With one it becomes part of that body. The world scale of the
// transform scales the shape. Changes to the fields take effect at the next physics step
// or query.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace engine {

class Rigidbody;

// The shape of a collider in world units, as the physics world builds it.
struct ColliderShape {
    enum class Kind { Sphere, Box, Capsule };
    Kind kind = Kind::Sphere;
    Vector3 size{0.0f};  // sphere: x = radius; box: full size; capsule: x = radius, y = full height
    int direction = 1;   // capsule axis: 0 = X, 1 = Y, 2 = Z
    bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
public:
    bool isTrigger = false;  // reports enter and leave instead of blocking
    Vector3 center{0.0f};    // offset of the shape in the object's local space

    // The nearest enabled Rigidbody on this object or a parent; null for a static collider.
    // Kept until a body starts or stops taking part or any parent changes.
    Rigidbody* attachedRigidbody() const;
    // The same answer found by walking the hierarchy now (what the kept answer must equal).
    Rigidbody* FindAttachedRigidbody() const;
    // World pose of the shape's centre (scale is in WorldShape()).
    Vector3 WorldCenter() const;
    Quaternion WorldRotation() const;
    // The shape from the fields alone, before the world scale (no transform is read).
    virtual ColliderShape LocalShape() const = 0;
    // The shape scaled by the world scale of the transform.
    ColliderShape WorldShape() const { return Scaled(LocalShape(), transform().lossyScale()); }
    static ColliderShape Scaled(const ColliderShape& local, const Vector3& worldScale);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    mutable Handle<Rigidbody> foundBody;  // written by attachedRigidbody
    mutable bool foundNoBody = false;
    mutable uint64_t foundBodyRevision = 0;  // the revisions it was found at, summed; 0 = never
};

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;  // scaled by the largest axis of the world scale
    ColliderShape LocalShape() const override;
};

class BoxCollider final : public Collider {
public:
    Vector3 size{1.0f};  // full edge lengths, scaled per axis
    ColliderShape LocalShape() const override;
};

class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;  // scaled by the larger of the two cross axes
    float height = 2.0f;  // end to end, caps included; shorter than 2 * radius reads as a sphere
    int direction = 1;    // 0 = X, 1 = Y, 2 = Z
    ColliderShape LocalShape() const override;
};

}  // namespace engine
