/*
 * Passes camera requests on to the follow camera if there is one, so callers need no check of
 * their own. The service is looked up on each call and nothing is kept here.
 */
#include "game/sea/SeaCamera.h"

#include "game/sea/CameraFollow.h"

namespace {
CameraFollow* TheCamera() {
    return CameraFollow::IsInstance() ? CameraFollow::instance() : nullptr;
}
}  // namespace

namespace SeaCamera {

void ShopView(bool enter) {
    if (CameraFollow* follow = TheCamera()) follow->ShopView(enter);
}

void CostumeView(bool enter) {
    if (CameraFollow* follow = TheCamera()) follow->CostumeView(enter);
}

void SellView(bool enter) {
    if (CameraFollow* follow = TheCamera()) follow->SellView(enter);
}

void FollowStart(engine::Transform* target, bool direct) {
    if (CameraFollow* follow = TheCamera()) follow->FollowStart(target, direct);
}

void Apply(bool direct, bool move) {
    if (CameraFollow* follow = TheCamera()) follow->Apply(direct, move);
}

void RefreshFishBackValue() {
    if (CameraFollow* follow = TheCamera()) follow->RefreshFishBackValue();
}

// Strictly nearer: with a `distance` of 0.5, a camera 0.4 away passes and one exactly 0.5 away
// does not. Answering true without a camera keeps a caller that waits for the view from waiting
// forever.
bool IsNearView(float distance) {
    CameraFollow* follow = TheCamera();
    engine::Transform* camera = follow ? follow->CameraTransform() : nullptr;
    return !camera || engine::Vec::Distance(follow->TargetPoisiton(), camera->position()) < distance;
}

}  // namespace SeaCamera
