#pragma once
// A text graphic: DejaVu Sans by default (bold face for FontStyle::Bold and <b>), laid
// out in its rectangle (see TextLayout), drawn from glyph atlases at the canvas's pixel
// scale. Optional outline and drop shadow keep numbers readable over the sea.

#include <memory>
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

enum class FontStyle { Normal, Bold };

class Text : public Graphic {
public:
    std::string text;
    // Font files; a file that cannot be read logs one error and the text draws nothing.
    std::string fontPath = Font::DefaultRegularPath;
    std::string boldFontPath = Font::DefaultBoldPath;  // FontStyle::Bold and <b>
    FontStyle fontStyle = FontStyle::Normal;
    float fontSize = 28.0f;  // canvas units (the em height)
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    bool supportRichText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // Effects, drawn under the text.
    bool outline = false;
    Color outlineColor{0.0f, 0.0f, 0.0f, 0.6f};
    float outlineWidth = 2.0f;  // canvas units
    bool shadow = false;
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.45f};
    Vector2 shadowOffset{2.0f, -3.0f};  // canvas units

    // The layout at the current rectangle; pixelScale 0 takes the canvas's scale.
    TextLayoutResult Layout(float pixelScale = 0.0f);
    // Extent of the text without wrapping, and its height when wrapped at the current width.
    float preferredWidth() override;
    float preferredHeight() override;

protected:
    void Populate(const UIDrawContext& context) override;

private:
    bool ResolveFonts(Font*& regular, Font*& bold);
    TextLayoutSettings Settings(float pixelScale) const;
    float CanvasScale() const;
};

}  // namespace engine
