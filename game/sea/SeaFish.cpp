/*
 * Wraps a fish handle so other features can use a fish without knowing its class. Since the fish
 * can vanish while the wrapper is held, test it as a bool first; the other calls go straight to
 * the fish. Calls on the figure matter only for unique fish.
 */
#include "game/sea/SeaFish.h"

#include "game/sea/Fish.h"
#include "game/sea/Fish_Unique.h"
#include "game/sea/RagdollController.h"

namespace {
// An ordinary fish fails the cast and gives null, which turns the figure calls below into no-ops
// for it.
RagdollController* HeldFigure(Fish& fish) {
    auto* unique = dynamic_cast<Fish_Unique*>(&fish);
    return unique ? unique->ragdollController() : nullptr;
}
}  // namespace

SeaFish::SeaFish(Fish* fish) : handle(fish) {}

SeaFish::SeaFish(const engine::Handle<Fish>& fish) : handle(fish) {}

SeaFish SeaFish::On(const engine::GameObject& object) {
    return SeaFish(object.GetComponent<Fish>());
}

// Climbs the parents, so a hit on a part of the fish finds it; On looks at the given object alone.
SeaFish SeaFish::Of(const engine::GameObject& object) {
    return SeaFish(object.GetComponentInParent<Fish>());
}

SeaFish::operator bool() const {
    return handle.Get() != nullptr;
}

// The handle must still hold a fish, as it is dereferenced without a test.
Fish& SeaFish::fish() const {
    return *handle.Get();
}

engine::GameObject& SeaFish::gameObject() const {
    return fish().gameObject();
}

engine::Transform& SeaFish::transform() const {
    return fish().transform();
}

::FishType SeaFish::FishType() const {
    return fish().FishType();
}

int SeaFish::Price() const {
    return fish().Price();
}

engine::Transform* SeaFish::FlyTarget() const {
    return fish().FlyTarget();
}

void SeaFish::SetFishState(FishState state) const {
    fish().SetFishState(state);
}

bool SeaFish::IsUnique() const {
    return dynamic_cast<Fish_Unique*>(&fish()) != nullptr;
}

void SeaFish::SetFigureTrigger(bool trigger) const {
    if (RagdollController* figure = HeldFigure(fish())) figure->SetTrigger(trigger);
}

void SeaFish::SetFigureVelocity(const engine::Vector3& velocity) const {
    if (RagdollController* figure = HeldFigure(fish())) figure->SetVelocity(velocity);
}

void SeaFish::HoldFigureStill() const {
    // A fish put on show was never started, so the figure is looked up, not the fish's own.
    if (auto* figure = gameObject().GetComponentInChildren<RagdollController>(true)) {
        // The bodies are collected first, so that the list is filled when they are made kinematic.
        figure->SetRigidbodies();
        figure->SetKinematic(true);
    }
}

// Destroys the Fish component and not its object, so the model stays in the scene. Do not use this
// wrapper for the fish afterwards.
void SeaFish::RemoveBehaviour() const {
    gameObject().scene().Destroy(&fish());
}
