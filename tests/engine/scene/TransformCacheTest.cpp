// The kept world poses agree with the parent chain walked from the local poses, whatever
// happens to the hierarchy between two reads.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/runtime/Engine.h"

using namespace engine;

namespace {

// The world matrix from scratch: the local poses multiplied up the chain.
Matrix4 WalkedMatrix(const Transform& t) {
    // A parent's matrix stands on the left, so a point goes through the local pose first and the
    // root's last. A transform without a parent ends the recursion.
    Matrix4 local = TRS(t.localPosition(), t.localRotation(), t.localScale());
    return t.parent() ? WalkedMatrix(*t.parent()) * local : local;
}
// Normalized at each level so that rounding does not build up along a deep chain.
Quaternion WalkedRotation(const Transform& t) {
    return t.parent() ? Quat::Normalize(WalkedRotation(*t.parent()) * t.localRotation()) : t.localRotation();
}
// Multiplies the scales axis by axis and ignores rotation, so it is the counterpart of lossyScale
// and not something to read out of the matrix.
Vector3 WalkedScale(const Transform& t) {
    return t.parent() ? WalkedScale(*t.parent()) * t.localScale() : t.localScale();
}

// Reads every kept world value of one transform and compares it with the walked one. The reads
// also fill the caches, so calling this before a change is what gives that change something stale
// to expose.
void ExpectSame(const Transform& t) {
    const Matrix4 walked = WalkedMatrix(t);
    const Matrix4 kept = t.localToWorldMatrix();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            ASSERT_NEAR(kept[c][r], walked[c][r], 1e-4f) << t.gameObject().name() << " matrix " << c << r;
    // The kept inverse times the walked matrix must be the identity: ones where column equals row,
    // zeros elsewhere.
    const Matrix4 inverse = t.worldToLocalMatrix() * walked;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            ASSERT_NEAR(inverse[c][r], c == r ? 1.0f : 0.0f, 1e-3f) << t.gameObject().name() << " inverse";
    const Quaternion rotation = t.rotation(), walkedRotation = WalkedRotation(t);
    // A quaternion and its negative are the same rotation, so a dot product of -1 is as good as 1.
    ASSERT_NEAR(std::abs(glm::dot(rotation, walkedRotation)), 1.0f, 1e-5f) << t.gameObject().name();
    const Vector3 scale = t.lossyScale(), walkedScale = WalkedScale(t);
    for (int i = 0; i < 3; ++i) ASSERT_NEAR(scale[i], walkedScale[i], 1e-5f) << t.gameObject().name();
    // The fourth column of the matrix holds the translation.
    const Vector3 position = t.position(), walkedPosition = Vector3(walked[3]);
    for (int i = 0; i < 3; ++i) ASSERT_NEAR(position[i], walkedPosition[i], 1e-3f) << t.gameObject().name();
}

}  // namespace

TEST(TransformCache, KeptPosesMatchTheWalkedChainThroughMovesReparentsAndDestroys) {
    Engine engine;
    Scene& scene = engine.scene();
    // A fixed seed makes every run build the same hierarchy and make the same changes.
    Random::InitState(11);
    std::vector<Handle<GameObject>> objects;
    for (int i = 0; i < 24; ++i) {
        Transform* parent = nullptr;
        // The parent is drawn from the i objects made so far, so the first has none and no cycle
        // can arise here.
        if (i > 0 && Random::Value() < 0.7f)
            parent = &objects[static_cast<size_t>(Random::Range(0, i))].Get()->transform();
        GameObject* object = scene.CreateGameObject("Object" + std::to_string(i), parent);
        object->transform().SetLocalPosition(Random::InsideUnitSphere() * 5.0f);
        object->transform().SetLocalEulerAngles(Random::InsideUnitSphere() * 90.0f);
        object->transform().SetLocalScale(Vector3(Random::Range(0.5f, 2.0f)));
        objects.emplace_back(object);
    }
    // Gathers the objects neither freed nor marked for destruction. It is called again after each
    // change, because a list taken earlier may hold objects destroyed since.
    auto live = [&] {
        std::vector<GameObject*> found;
        for (const auto& handle : objects)
            if (GameObject* object = handle.Get(); object && !object->IsDestroying()) found.push_back(object);
        return found;
    };
    // Needs a list that is not empty; the size check in the change loop sees to that.
    auto pick = [&](const std::vector<GameObject*>& from) {
        return from[static_cast<size_t>(Random::Range(0, static_cast<int>(from.size())))];
    };
    for (int frame = 0; frame < 40; ++frame) {
        // Within one frame: read (filling the caches), then move, turn, scale, reparent and
        // destroy, reading after each change.
        for (GameObject* object : live()) ExpectSame(object->transform());
        for (int change = 0; change < 12; ++change) {
            std::vector<GameObject*> alive = live();
            if (alive.size() < 4) break;
            Transform& t = pick(alive)->transform();
            switch (Random::Range(0, 7)) {
                case 0:
                    t.SetPosition(Random::InsideUnitSphere() * 10.0f);
                    break;
                case 1:
                    t.SetRotation(Quat::Euler(Random::InsideUnitSphere() * 180.0f));
                    break;
                case 2:
                    // Unequal scales on x and z, unlike the uniform ones at creation, so turned
                    // children below get sheared matrices.
                    t.SetLocalScale(Vector3(Random::Range(0.5f, 2.0f), 1.0f, Random::Range(0.5f, 2.0f)));
                    break;
                case 3:
                    // The new parent may be the transform itself or one of its descendants. About
                    // half of the moves keep the world pose, the others the local one.
                    t.SetParent(&pick(alive)->transform(), Random::Value() < 0.5f);  // cycles are refused
                    break;
                case 4:
                    t.SetParent(nullptr, true);
                    break;
                case 5:
                    t.Translate(Vector3(0.5f, 0, 0), Space::Self);
                    t.Rotate(Vector3(0, 15, 0), Space::World);
                    break;
                default:
                    // Destroys only in every third frame, so that the hierarchy does not run out
                    // too early. In the other frames this draw changes nothing.
                    if (frame % 3 == 0) Destroy(&t.gameObject());
                    break;
            }
            for (GameObject* object : live()) ExpectSame(object->transform());
        }
        engine.RunFrame();  // frees the destroyed ones
    }
}

TEST(TransformCache, ARectangleAndWhatHangsBelowItFollowTheirLayoutFields) {
    Engine engine;
    GameObject* root = engine.scene().CreateUIObject("Screen");
    GameObject* panel = engine.scene().CreateUIObject("Panel", &root->transform());
    GameObject* marker = engine.scene().CreateGameObject("Marker", &panel->transform());
    marker->transform().SetLocalPosition(Vector3(1, 2, 0));
    auto& rect = static_cast<RectTransform&>(panel->transform());
    // This read lets a world pose be kept before the field changes, so a stale one would show in
    // the next read.
    Vector3 before = marker->transform().position();
    rect.anchoredPosition = Vector2(40.0f, -10.0f);  // a public field: nothing is told
    Vector3 after = marker->transform().position();
    // Neither rectangle is turned or scaled, so the shift of (40, -10) reaches the marker
    // unchanged.
    EXPECT_NEAR(after.x - before.x, 40.0f, 1e-4f);
    EXPECT_NEAR(after.y - before.y, -10.0f, 1e-4f);
    ExpectSame(marker->transform());
    GameObject* world = engine.scene().CreateGameObject("World");
    marker->transform().SetParent(&world->transform(), true);  // out from under the rectangles
    ExpectSame(marker->transform());
    // The marker must now follow its new parent, whose move has to reach the pose read just
    // before.
    world->transform().SetPosition(Vector3(3, 0, 0));
    ExpectSame(marker->transform());
}
