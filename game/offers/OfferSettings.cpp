/*
 * Reads the offer settings from a JSON asset and checks each value against its limits. Load
 * fetches the bytes and FromJsonText parses them, and both return false on the first problem, with
 * the reason going to error. The settings are built in a local object and moved to out at the very
 * end, so a failed load leaves out as it was.
 */
#include "game/offers/OfferSettings.h"

#include "engine/assets/Assets.h"
#include "engine/assets/SettingsJson.h"

bool OfferSettings::FromJsonText(const std::string& text, OfferSettings& out, std::string& error) {
    const std::string file(AssetPath);
    engine::SettingsJson read(file, error);
    nlohmann::json j;
    if (!engine::SettingsJson::Parse(text, j, read)) return false;
    OfferSettings settings;
    // An attempt at least every second: a zero interval would schedule without end in one frame.
    if (!read.Int(j, "instanceRVMinimumStageNo", settings.instanceRVMinimumStageNo, 0, 1000000) ||
        !read.Range(j, "instanceRVInterval", settings.instanceRVInterval, 1.0, 86400.0))
        return false;
    // The list must be present, but it may be empty.
    if (!j.contains("instanceRVDatas") || !j["instanceRVDatas"].is_array())
        return read.Fail("\"instanceRVDatas\" is not a list of records");
    for (size_t i = 0; i < j["instanceRVDatas"].size(); ++i) {
        const nlohmann::json& r = j["instanceRVDatas"][i];
        // Each record gets its own reader, so a message names the entry at fault, such as
        // instanceRVDatas[2], counted from 0.
        engine::SettingsJson record(file + " instanceRVDatas[" + std::to_string(i) + "]", error);
        if (!r.is_object()) return record.Fail("not a record");
        if (!r.contains("InstanceRvType")) return record.Fail("missing \"InstanceRvType\"");
        InstanceRVData data;
        // The chain stops at the first field that fails, and one bad record rejects the whole
        // file.
        if (!record.Int(r, "Probability", data.Probability, 0, 1000000) ||
            !record.Enum(r, "InstanceRvType", data.InstanceRvType) ||
            !record.Range(r, "RewardAmount", data.RewardAmount, 0.0, 1000000000.0) ||
            !record.Number(r, "RewardTime", data.RewardTime, 0.1, 600.0))
            return false;
        settings.instanceRVDatas.push_back(data);
    }
    out = std::move(settings);
    return true;
}

bool OfferSettings::Load(OfferSettings& out, std::string& error) {
    std::optional<std::string> bytes = engine::Assets::ReadBytes(std::string(AssetPath), &error);
    if (!bytes) return false;
    return FromJsonText(*bytes, out, error);
}
