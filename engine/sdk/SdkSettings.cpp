#include "engine/sdk/SdkSettings.h"

#include <nlohmann/json.hpp>

namespace engine::sdk {
namespace {

using Json = nlohmann::json;

// Reads one member if present; throws with the member's path when its type is wrong.
template <class T>
void Read(const Json& object, const char* key, T& out, const std::string& path) {
    auto it = object.find(key);
    if (it == object.end()) return;
    try {
        out = it->get<T>();
    } catch (const Json::exception&) {
        throw std::runtime_error("\"" + path + key + "\" has the wrong type");
    }
}

void ReadAdUnit(const Json& root, const char* key, AdUnitSettings& unit) {
    auto it = root.find(key);
    if (it == root.end()) return;
    if (!it->is_object()) throw std::runtime_error(std::string("\"") + key + "\" must be an object");
    std::string path = std::string(key) + ".";
    Read(*it, "adUnitId", unit.adUnitId, path);
    Read(*it, "loadDelay", unit.loadDelay, path);
    Read(*it, "fillRate", unit.fillRate, path);
    Read(*it, "loadErrorCode", unit.loadErrorCode, path);
    Read(*it, "displayErrorCode", unit.displayErrorCode, path);
    Read(*it, "countdownSeconds", unit.countdownSeconds, path);
    Read(*it, "rewardReportDelay", unit.rewardReportDelay, path);
    Read(*it, "retrySeconds", unit.retrySeconds, path);
    if (unit.fillRate < 0.0f || unit.fillRate > 1.0f)
        throw std::runtime_error("\"" + path + "fillRate\" must be 0..1");
}

ConsentDialogState ParseConsent(const std::string& text) {
    if (text == "Unknown") return ConsentDialogState::Unknown;
    if (text == "Applies") return ConsentDialogState::Applies;
    if (text == "DoesNotApply") return ConsentDialogState::DoesNotApply;
    throw std::runtime_error("\"consentState\" must be Unknown, Applies or DoesNotApply, not \"" + text +
                             "\"");
}

}  // namespace

bool ApplySdkSettingsJson(std::string_view jsonText, SdkSettings& settings, std::string* error) {
    Json root = Json::parse(jsonText, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        if (error) *error = "not a JSON object";
        return false;
    }
    SdkSettings next = settings;
    try {
        Read(root, "mediationShortName", next.mediationShortName, "");
        if (root.contains("consentState")) {
            std::string consent;
            Read(root, "consentState", consent, "");
            next.consentState = ParseConsent(consent);
        }
        Read(root, "mediationInitDelay", next.mediationInitDelay, "");
        Read(root, "bannerHeight", next.bannerHeight, "");
        Read(root, "publisherInitDelay", next.publisherInitDelay, "");
        Read(root, "interstitialStartDelay", next.interstitialStartDelay, "");
        Read(root, "interstitialInterval", next.interstitialInterval, "");
        Read(root, "interstitialAfterRewarded", next.interstitialAfterRewarded, "");
        ReadAdUnit(root, "rewarded", next.rewarded);
        ReadAdUnit(root, "interstitial", next.interstitial);
        ReadAdUnit(root, "banner", next.banner);
        Read(root, "autoCloseDelay", next.autoCloseDelay, "");
        Read(root, "trackingStatus", next.trackingStatus, "");
        Read(root, "attributionAppToken", next.attributionAppToken, "");
        Read(root, "attributionStartFails", next.attributionStartFails, "");
        Read(root, "seed", next.seed, "");
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
    settings = std::move(next);
    return true;
}

}  // namespace engine::sdk
