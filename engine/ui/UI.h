#pragma once
// The UI toolkit in one include: canvases and layers, graphics (images, text), widgets
// (buttons, scroll views), touch routing and the screen/rectangle conversions.

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UICameraLayer.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UISystem.h"
