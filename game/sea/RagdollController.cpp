/*
 * Switches a group of rigid bodies together between scripted and simulated motion. SetRigidbodies
 * fills the shared list, and the setters walk it, so they do nothing while it is empty. A handle
 * that no longer yields a body is skipped.
 */
#include "game/sea/RagdollController.h"

void RagdollController::SetRigidbodies() {
    rigidbodies.clear();
    for (engine::Rigidbody* body : gameObject().GetComponentsInChildren<engine::Rigidbody>(true))
        rigidbodies.emplace_back(body);
}

void RagdollController::SetKinematic(bool enable) {
    for (auto& handle : rigidbodies)
        if (engine::Rigidbody* body = handle.Get()) body->isKinematic = enable;
}

void RagdollController::SetTrigger(bool enable) {
    for (auto& handle : rigidbodies)
        if (engine::Rigidbody* body = handle.Get())
            for (engine::Collider* collider : body->gameObject().GetComponents<engine::Collider>())
                collider->isTrigger = enable;
}

void RagdollController::SetLayer(const std::string& layerName) {
    int layer = engine::LayerMask::NameToLayer(layerName);
    // With a negative index the bodies keep the layers they have.
    if (layer < 0) return;
    for (auto& handle : rigidbodies)
        if (engine::Rigidbody* body = handle.Get()) body->gameObject().layer = layer;
}

void RagdollController::SetVelocity(const engine::Vector3& velocity) {
    for (auto& handle : rigidbodies)
        if (engine::Rigidbody* body = handle.Get()) body->SetVelocity(velocity);
}

// Runs on the current list, so the bodies must be collected or set beforehand.
void RagdollController::Initialize() {
    SetKinematic(true);
    SetTrigger(true);
}
