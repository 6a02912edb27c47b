#pragma once
// A place in the UI's drawing order where a camera's scene is drawn: over the graphics
// drawn before this one, under those after it. The camera must be `drawnInUI`, so that it
// is not drawn with the scene cameras as well. A dimmed screen can show the few objects it
// points at bright through it this way.

#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"

namespace engine {

class UICameraLayer : public Graphic {
public:
    Handle<Camera> camera;  // set by whoever builds the screen; nothing is drawn while empty

    UICameraLayer() { raycastTarget = false; }

protected:
    void Populate(const UIDrawContext& context) override;
};

}  // namespace engine
