/*
 * Reads the box settings from JSON and checks them before the game uses them. Load fetches the
 * asset's bytes and hands them to FromJsonText, which checks the range and then each record in
 * turn. The first problem stops the reading with an error, and the caller's settings are replaced
 * only when everything has passed.
 */
#include "game/items/ItemSettings.h"

#include "engine/assets/Assets.h"
#include "engine/assets/SettingsJson.h"

bool ItemSettings::FromJsonText(const std::string& text, ItemSettings& out, std::string& error) {
    const std::string file(AssetPath);
    engine::SettingsJson read(file, error);
    nlohmann::json j;
    if (!engine::SettingsJson::Parse(text, j, read)) return false;
    // Filled locally, so a failure halfway through the list leaves out as it was.
    ItemSettings settings;
    if (!read.Number(j, "boxRange", settings.boxRange, 0.0, 100.0)) return false;
    if (!j.contains("itemRvDatas") || !j["itemRvDatas"].is_array())
        return read.Fail("\"itemRvDatas\" is not a list of records");
    for (size_t i = 0; i < j["itemRvDatas"].size(); ++i) {
        const nlohmann::json& r = j["itemRvDatas"][i];
        // Puts the position into the error text: the third record is reported as
        // "Settings/items.json itemRvDatas[2]".
        engine::SettingsJson record(file + " itemRvDatas[" + std::to_string(i) + "]", error);
        if (!r.is_object()) return record.Fail("not a record");
        if (!r.contains("ItemType")) return record.Fail("missing \"ItemType\"");
        ItemRvData data;
        // The checks stop at the first member that fails. Time starts at 1 because a countdown of
        // 0 would end the ability at once.
        if (!record.Enum(r, "ItemType", data.ItemType) || !record.Int(r, "Time", data.Time, 1, 3600) ||
            !record.Int(r, "MinimumStageNo", data.MinimumStageNo, 0, 1000000) ||
            !record.Enum(r, "PriceType", data.PriceType) ||
            !record.Int(r, "Price", data.Price, 0, 1000000000) ||
            !record.Number(r, "EnableStageProgressRatio", data.EnableStageProgressRatio, 0.0, 100.0))
            return false;
        // Only the four timed abilities run as abilities; a box is paid in gems or money.
        if (ToInt(data.ItemType) >= 100) return record.Fail("\"ItemType\" is not a timed ability");
        if (data.PriceType != PriceType::Gem && data.PriceType != PriceType::Money)
            return record.Fail("\"PriceType\" must be \"Gem\" or \"Money\"");
        settings.itemRvDatas.push_back(data);
    }
    out = std::move(settings);
    return true;
}

bool ItemSettings::Load(ItemSettings& out, std::string& error) {
    std::optional<std::string> bytes = engine::Assets::ReadBytes(std::string(AssetPath), &error);
    if (!bytes) return false;
    return FromJsonText(*bytes, out, error);
}
