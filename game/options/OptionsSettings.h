#pragma once
// Settings of the options and review popups: the game's store page, and the access
// settings of the developer mode's hidden gesture (the two consecutive tap counts the
// second step accepts, and the real seconds the whole gesture may take).

#include <string>
#include <string_view>

struct OptionsSettings {
    static constexpr std::string_view AssetPath = "Settings/options.json";

    std::string storePageUrl = "https://play.google.com/store/apps/details?id=com.reelharbor.game";
    int developerTapCount = 7;  // the second step accepts this many first-step taps, or one more
    float developerTimeLimit = 10.0f;

    bool IsAcceptedTapCount(int taps) const {
        return taps == developerTapCount || taps == developerTapCount + 1;
    }

    // The values of the assets folder's file; a missing file keeps the defaults above, and a
    // value that cannot be used keeps its default and says why in `error`.
    static OptionsSettings Load(std::string* error = nullptr);
    static OptionsSettings FromJsonText(std::string_view json, std::string* error = nullptr);
};
