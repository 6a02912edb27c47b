/*
 * Shows the banner and lets a delay on Session hide it after popupTime; a new call of Active first
 * cancels the delay still pending.
 */
#include "game/ui/UICongrats.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ProceduralSprites.h"
#include "game/core/Feature.h"
#include "game/core/Function.h"
#include "game/play/Session.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsCatalog.h"
#include "game/ui/SpriteManager.h"
#include "game/ui/UIDebug.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIManager.h"

void UICongrats::Active(bool active) {
    Session* game = Session::IsInstance() ? Session::instance() : nullptr;
    // A hide left over from an earlier showing would cut the new one short.
    if (game && hideRoutine) game->StopDelay(hideRoutine);
    hideRoutine = {};
    gameObject().SetActive(active);
    // Without a Session the banner shows with no timer to hide it.
    if (!active || !game) return;
    engine::Handle<engine::GameObject> self(&gameObject());
    // The game manager runs the delay: a routine of the banner would stop with it.
    hideRoutine = game->Delay(popupTime, [self] {
        if (engine::GameObject* banner = self.Get()) banner->SetActive(false);
    });
}
