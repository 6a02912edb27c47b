/*
 * Appends a camera pass, not quads, to the UI draw list.
 */
#include "engine/ui/UICameraLayer.h"

#include "engine/render/DrawList2D.h"

namespace engine {

void UICameraLayer::Populate(const UIDrawContext& context) {
    Camera* drawn = camera.Get();
    // The null test comes first because the next two dereference the camera.
    if (!drawn || !drawn->drawnInUI || !drawn->isActiveAndEnabled() || !context.drawList) return;
    context.drawList->AddCameraPass(*drawn);
}

}  // namespace engine
