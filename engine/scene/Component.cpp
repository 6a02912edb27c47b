/*
 * Moves a component through its lifecycle by comparing the state it should be in with `live` and
 * calling the hook that closes the gap. SetEnabled and the GameObject's activation walk both lead
 * to RefreshActivation. Start waits for EnsureStarted, and routines are kept by the scene under
 * this component.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

Component::~Component() {
    // Freed while still live (only when a scene is torn down out of order): no phase may
    // keep pointing at it.
    if (phaseMembership) owner->scene().LeavePhases(this);
}

const std::string& Component::name() const {
    return owner->name();
}

void Component::SetEnabled(bool enabled) {
    if (enabledSelf == enabled) return;
    enabledSelf = enabled;
    RefreshActivation();
}

void Component::RefreshActivation() {
    bool active = owner->activeInHierarchy() && !destroying;
    if (active && !awoken) {
        // Set before the call, so a refresh triggered from inside Awake does not run it twice.
        awoken = true;
        Awake();
        active = owner->activeInHierarchy() && !destroying;  // Awake may deactivate its object
    }
    bool shouldBeLive = active && enabledSelf;
    if (shouldBeLive == live) return;
    // Set before the hooks, so a nested SetEnabled in OnEnable compares against the new state.
    live = shouldBeLive;
    owner->scene().OnLiveChanged(this);
    if (live)
        OnEnable();
    else
        OnDisable();
}

void Component::EnsureStarted() {
    if (started || !live) return;
    started = true;
    Start();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!owner->activeInHierarchy()) {
        Log::Warning("routine not started: object '" + owner->name() + "' is inactive");
        return {};
    }
    return owner->scene().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    owner->scene().Routines().Stop(handle);
}
void Component::StopAllRoutines() {
    owner->scene().Routines().StopAll(this);
}

}  // namespace engine
