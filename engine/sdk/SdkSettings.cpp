/*
 * Reads the SDK settings out of a JSON text by overlaying the members it finds on the values the
 * caller passes in. ApplySdkSettingsJson parses the text, then reads member after member into a
 * working copy, handing the three ad blocks to ReadAdUnit and the consent name to ParseConsent.
 * The readers share one error string, and the first failure ends the chain. The caller's settings
 * are replaced only when the whole text was accepted.
 */
#include "engine/sdk/SdkSettings.h"

#include "engine/assets/SettingsJson.h"

namespace engine::sdk {
namespace {

// An absent block counts as success and leaves the unit as it was, so a file may tune just one
// kind of ad.
bool ReadAdUnit(const nlohmann::json& root, const char* key, AdUnitSettings& unit, std::string& error) {
    if (!root.contains(key)) return true;
    // Indexing a const json object requires the key to exist, which the check above ensures.
    const nlohmann::json& j = root[key];
    SettingsJson read("", error, std::string(key) + ".");
    if (!j.is_object()) return SettingsJson("", error).Fail(std::string("\"") + key + "\" must be an object");
    return read.Text(j, "adUnitId", unit.adUnitId) && read.Number(j, "loadDelay", unit.loadDelay) &&
           read.Number(j, "fillRate", unit.fillRate, 0.0, 1.0) &&
           read.Int(j, "loadErrorCode", unit.loadErrorCode, INT32_MIN, INT32_MAX) &&
           read.Int(j, "displayErrorCode", unit.displayErrorCode, INT32_MIN, INT32_MAX) &&
           read.Number(j, "countdownSeconds", unit.countdownSeconds) &&
           read.Number(j, "rewardReportDelay", unit.rewardReportDelay) &&
           read.Number(j, "retrySeconds", unit.retrySeconds);
}

// The match is exact and case-sensitive: "Applies" is accepted, "applies" gives nullopt.
std::optional<ConsentDialogState> ParseConsent(const std::string& text) {
    if (text == "Unknown") return ConsentDialogState::Unknown;
    if (text == "Applies") return ConsentDialogState::Applies;
    if (text == "DoesNotApply") return ConsentDialogState::DoesNotApply;
    return std::nullopt;
}

}  // namespace

bool ApplySdkSettingsJson(std::string_view jsonText, SdkSettings& settings, std::string* error) {
    std::string problem;
    SettingsJson read("", problem);
    nlohmann::json root;
    // Everything is read into a copy, so a bad file leaves the settings as they were.
    SdkSettings next = settings;
    std::string consent;
    // Order matters: Parse fills root before anything reads it, and && stops at the first failure,
    // so problem describes that one.
    const bool good =
        SettingsJson::Parse(jsonText, root, read) &&
        read.Text(root, "mediationShortName", next.mediationShortName) &&
        read.Text(
            root, "consentState", consent, [](const std::string& t) { return ParseConsent(t).has_value(); },
            "Unknown, Applies or DoesNotApply") &&
        read.Number(root, "mediationInitDelay", next.mediationInitDelay) &&
        read.Number(root, "bannerHeight", next.bannerHeight) &&
        read.Number(root, "publisherInitDelay", next.publisherInitDelay) &&
        read.Number(root, "interstitialStartDelay", next.interstitialStartDelay) &&
        read.Number(root, "interstitialInterval", next.interstitialInterval) &&
        read.Number(root, "interstitialAfterRewarded", next.interstitialAfterRewarded) &&
        ReadAdUnit(root, "rewarded", next.rewarded, problem) &&
        ReadAdUnit(root, "interstitial", next.interstitial, problem) &&
        ReadAdUnit(root, "banner", next.banner, problem) &&
        read.Number(root, "autoCloseDelay", next.autoCloseDelay) &&
        read.Text(root, "trackingStatus", next.trackingStatus) &&
        read.Text(root, "attributionAppToken", next.attributionAppToken) &&
        read.Bool(root, "attributionStartFails", next.attributionStartFails) &&
        read.Unsigned(root, "seed", next.seed);
    if (!good) {
        if (error) *error = problem;
        return false;
    }
    // An empty consent means the member was absent, since the check above rejects an empty text;
    // it also guarantees that this dereference has a value.
    if (!consent.empty()) next.consentState = *ParseConsent(consent);
    settings = std::move(next);
    return true;
}

}  // namespace engine::sdk
