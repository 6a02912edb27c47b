#pragma once
// Text standing in the world (the stage's name over the dock, the dock signs, the
// next-stage gate): the text is painted once into a texture with a dark rim, so it reads
// over water and planks, and drawn on an upright quad facing the camera's side (-z of
// its object). Lines are separated by '\n'; the quad keeps the text's proportions at
// `lineHeight` world units a line.

#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Scene.h"

class WorldLabel : public engine::Component {
public:
    float lineHeight = 1.2f;  // world units of one line
    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color rimColor{0.02f, 0.10f, 0.26f, 1.0f};

    void SetText(const std::string& text);
    const std::string& Text() const { return text; }
    // The painted text (null before the first SetText); its alpha marks the letters.
    const engine::Texture* Painted() const { return texture.get(); }
    // World width of the quad (0 before the first SetText).
    float Width() const { return width; }
    // World height of the quad (0 before the first SetText).
    float Height() const { return height; }
    // The quad as the main camera shows it on the UI canvas, in canvas units (the frame
    // UIFollow places its followers in); false before the first SetText or without camera.
    bool CanvasRect(engine::Rect& out) const;

private:
    void Paint();

    std::string text;
    float width = 0.0f;
    float height = 0.0f;
    std::shared_ptr<engine::Texture> texture;
    std::shared_ptr<engine::Mesh> quad;
    std::shared_ptr<engine::Material> material;
};
