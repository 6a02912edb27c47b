/*
 * Maps load and display error codes to fixed names through a single switch.
 */
#include "engine/sdk/SdkTypes.h"

namespace engine::sdk {

std::string ErrorCodeName(int code) {
    switch (code) {
        case 204:
            return "NoFill";
        case -1:
            return "Unspecified";
        case -23:
            return "FullscreenAdAlreadyShowing";
        case -24:
            return "FullscreenAdNotReady";
        case -1001:
            return "Timeout";
        case -1009:
            return "NoNetwork";
        case -5001:
            return "AdLoadFailed";
        default:
            // An unlisted code keeps its number in the text: 500 gives "Error500" and -7 gives
            // "Error-7".
            return "Error" + std::to_string(code);
    }
}

}  // namespace engine::sdk
