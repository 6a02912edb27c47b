// Sections: parsing - building a stage - loading the list.

#include "game/sea/StageTemplates.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/scene/Prefabs.h"
#include "game/sea/BuoyLineBuilder.h"
#include "game/sea/FishZone.h"
#include "game/sea/Stage.h"

namespace StageTemplates {
namespace {

using json = nlohmann::json;
using engine::Color;
using engine::Vector3;

// Turns the JSON text of stage templates into prefabs that build complete stages. Parse checks the
// text and fills a StageTemplateData, Register hands a copy of it to the prefab registry, and
// Build later makes the objects from that copy each time the prefab is instantiated. LoadAll
// drives this for the stage list. Parts registered by other features take part twice: their parser
// runs during Parse and the builder it returns runs during Build, so they must be registered
// before the templates are loaded. Errors travel as a false return plus a text that gains the file
// path on the way up.
struct ZoneSpec {
    FishType fishType = FishType::Fish_01;
    int count = 0;
    float x = 0, z = 0, range = 5;
};
// The checked content of one template. The initial values stand for members the template may leave
// out; the rewards and the zones have to be given.
struct StageTemplateData {
    std::string name;
    bool golden = false;
    Color top{0.0f, 0.3098f, 1.0f, 1.0f};
    Color bot{0.0117f, 0.5921f, 1.0f, 1.0f};
    StageReward two, three;
    float instanceRVRatio = 1.0f;
    bool freeItem = false;
    int goldFishPrice = 100;
    float fishingTime = 1.0f;
    // A place on the water: x is the world's x and y holds its z.
    engine::Vector2 dock{0.0f, -24.0f};
    std::vector<ZoneSpec> zones;
    std::vector<BuoyLineBuilder::ChainData> bouyLines;
    // Builders in the order they were parsed, each with its slot so that BuildParts can pick out
    // those of one slot.
    std::vector<std::pair<PartSlot, PartBuilder>> parts;  // what the registered parts read
};

struct RegisteredPart {
    PartSlot slot;
    std::string member;
    PartParser parse;
};
// The parts of the game scene, in the order they were registered.
std::vector<RegisteredPart>& Parts() {
    // Created at the first call, so a part can be registered at any point of start-up without
    // depending on the order in which files set up their globals.
    static std::vector<RegisteredPart> parts;
    return parts;
}

// Every number of a template has a range, so that no template can ask for more objects,
// memory or distance than a stage can hold. Places are world units from the stage's centre.
template <class T>
struct Range {
    // Both ends belong to the range.
    T min;
    T max;
};
constexpr Range<double> Places{-500.0, 500.0};
constexpr Range<double> ZoneRanges{0.1, 100.0};
// Together with MaxZones this limits a stage to 64 * 500 = 32000 fish.
constexpr Range<int> FishPerZone{0, 500};
constexpr size_t MaxZones = 64;
constexpr Range<int> Amounts{0, 1000000000};  // rewards and prices
constexpr Range<double> Ratios{0.0, 100.0};
constexpr Range<double> FishingTimes{0.01, 100.0};

// Reading helpers: each names the member it failed on, and checks its range.
struct Reader {
    std::string where;
    // Refers to the caller's string, so nested readers with a longer `where` write to the same
    // place.
    std::string& error;
    // Always returns false, so a check can report and leave in one return statement.
    bool Fail(const std::string& what) {
        error = where + ": " + what;
        return false;
    }
    template <class T>
    bool OutOfRange(const char* key, const json& value, Range<T> range) {
        return Fail(std::string("\"") + key + "\" " + value.dump() + " is outside its range " +
                    BuoyLineBuilder::NumberText(range.min) + " to " + BuoyLineBuilder::NumberText(range.max));
    }
    bool Number(const json& j, const char* key, float& out, Range<double> range, bool required = true) {
        // A missing optional member leaves `out` untouched, which is how the defaults of
        // StageTemplateData survive.
        if (!j.contains(key)) return required ? Fail(std::string("missing \"") + key + "\"") : true;
        if (!j[key].is_number()) return Fail(std::string("\"") + key + "\" is not a number");
        const double value = j[key].get<double>();
        // Written as a negated "inside" test so that a NaN, for which every comparison is false,
        // is refused as well.
        if (!(value >= range.min && value <= range.max)) return OutOfRange(key, j[key], range);
        out = static_cast<float>(value);
        return true;
    }
    bool Int(const json& j, const char* key, int& out, Range<int> range, bool required = true) {
        if (!j.contains(key)) return required ? Fail(std::string("missing \"") + key + "\"") : true;
        if (!j[key].is_number_integer()) return Fail(std::string("\"") + key + "\" is not a whole number");
        // Compared before the cast: 4294967297 must not pass as 1.
        const json& value = j[key];
        // The library keeps non-negative whole numbers as unsigned and negative ones as signed, so
        // each is compared in its own type. For a count of 0 to 500, 600 fails the first test and
        // -1 the signed branch. The upper limit is tested first, which makes the cast to int64_t
        // in the second test lossless; max(..., 0) keeps a negative limit from turning into a huge
        // unsigned one.
        const bool inRange = value.is_number_unsigned()
                                 ? value.get<uint64_t>() <= static_cast<uint64_t>(std::max(range.max, 0)) &&
                                       static_cast<int64_t>(value.get<uint64_t>()) >= range.min
                                 : value.get<int64_t>() >= range.min && value.get<int64_t>() <= range.max;
        if (!inRange) return OutOfRange(key, value, range);
        out = static_cast<int>(j[key].get<int64_t>());
        return true;
    }
    bool ColorOf(const json& j, const char* key, Color& out) {
        // Colours are optional: without the member the default stays.
        if (!j.contains(key)) return true;
        if (!j[key].is_string() || !Color::TryParseHex(j[key].get<std::string>(), out))
            return Fail(std::string("\"") + key + "\" is not a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return true;
    }
    bool Reward(const json& j, const char* key, StageReward& out) {
        if (!j.contains(key)) return Fail(std::string("missing \"") + key + "\"");
        const json& r = j[key];
        if (!r.is_object() || !r.contains("type") || !r["type"].is_string())
            return Fail(std::string("\"") + key + "\" needs a \"type\"");
        auto type = TryParseEnum<PriceType>(r["type"].get<std::string>());
        if (!type) return Fail(std::string("\"") + key + "\" has an unknown price type");
        out.PriceType = *type;
        // A second reader extends the place in the message, for example "Stages/A rewardTwoStar:
        // missing "amount"".
        Reader amount{where + " " + key, error};
        return amount.Int(r, "amount", out.Amount, Amounts);
    }
};

bool ParseParts(PartSlot slot, const std::string& path, const json& j, StageTemplateData& stageData,
                std::string& error) {
    for (const RegisteredPart& part : Parts()) {
        if (part.slot != slot) continue;
        PartBuilder build;
        // The parser is called even when the template lacks its member. It gets null then and can
        // still supply a default builder or refuse the template.
        const json* member = j.contains(part.member) ? &j[part.member] : nullptr;
        if (!part.parse(member, build, error)) {
            error = path + ": " + error;
            return false;
        }
        // A parser that leaves `build` empty adds nothing to the stage; calling an empty
        // std::function in Build would throw.
        if (build) stageData.parts.emplace_back(slot, std::move(build));
    }
    return true;
}

bool Parse(const std::string& path, const std::string& text, StageTemplateData& stageData,
           std::string& error) {
    Reader read{path, error};
    // With exceptions switched off, malformed text comes back as a discarded value, which the next
    // line turns into an ordinary error.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return read.Fail("not a JSON object");
    stageData.name = path;
    if (j.contains("kind")) {
        if (!j["kind"].is_string()) return read.Fail("\"kind\" is not text");
        std::string kind = j["kind"].get<std::string>();
        if (kind != "Normal" && kind != "GoldenFish")
            return read.Fail("\"kind\" must be \"Normal\" or \"GoldenFish\"");
        // A template without "kind" stays a normal stage.
        stageData.golden = kind == "GoldenFish";
    }
    if (!read.ColorOf(j, "gradientTop", stageData.top) || !read.ColorOf(j, "gradientBot", stageData.bot))
        return false;
    if (!read.Reward(j, "rewardTwoStar", stageData.two) ||
        !read.Reward(j, "rewardThreeStar", stageData.three))
        return false;
    if (!read.Number(j, "instanceRVRatio", stageData.instanceRVRatio, Ratios, false)) return false;
    if (j.contains("freeItem")) {
        if (!j["freeItem"].is_boolean()) return read.Fail("\"freeItem\" is not true or false");
        stageData.freeItem = j["freeItem"].get<bool>();
    }
    // Checked for normal stages too, although Build uses these two values for golden stages alone.
    if (!read.Int(j, "goldFishPrice", stageData.goldFishPrice, Amounts, false) ||
        !read.Number(j, "fishingTime", stageData.fishingTime, FishingTimes, false))
        return false;
    // The dock as a whole may be left out, but once given it needs both coordinates. Its z goes
    // into the y of the Vector2.
    if (j.contains("dock")) {
        Reader dock{path + " dock", error};
        if (!j["dock"].is_object()) return dock.Fail("not an object with \"x\" and \"z\"");
        if (!dock.Number(j["dock"], "x", stageData.dock.x, Places) ||
            !dock.Number(j["dock"], "z", stageData.dock.y, Places))
            return false;
    }
    if (!ParseParts(PartSlot::Dock, path, j, stageData, error)) return false;
    if (!j.contains("zones")) return read.Fail("missing \"zones\" (the list of the stage's fish zones)");
    if (!j["zones"].is_array()) return read.Fail("\"zones\" is not a list of fish zones");
    if (j["zones"].empty()) return read.Fail("\"zones\" must list at least one fish zone");
    if (j["zones"].size() > MaxZones)
        return read.Fail("\"zones\" lists " + std::to_string(j["zones"].size()) + " zones, more than " +
                         std::to_string(MaxZones));
    for (size_t i = 0; i < j["zones"].size(); ++i) {
        const json& z = j["zones"][i];
        // Zones are named by their index from 0, the same number Build gives the FishZone object,
        // so a message leads straight to the entry.
        Reader zone{path + " zone " + std::to_string(i), error};
        ZoneSpec s;
        if (!z.is_object() || !z.contains("fishType") || !z["fishType"].is_string())
            return zone.Fail("needs a \"fishType\"");
        auto type = TryParseEnum<FishType>(z["fishType"].get<std::string>());
        if (!type) return zone.Fail("unknown fish type \"" + z["fishType"].get<std::string>() + "\"");
        s.fishType = *type;
        // All four numbers are required, so the initial values of ZoneSpec never stand in for a
        // missing one.
        if (!zone.Int(z, "count", s.count, FishPerZone) || !zone.Number(z, "x", s.x, Places) ||
            !zone.Number(z, "z", s.z, Places) || !zone.Number(z, "range", s.range, ZoneRanges))
            return false;
        stageData.zones.push_back(s);
    }
    if (j.contains("bouyLines") && !BuoyLineBuilder::Parse(j["bouyLines"], stageData.bouyLines, &error)) {
        error = path + ": " + error;
        return false;
    }
    // Sea item parts are read last, matching their place in Build, and their result decides the
    // whole parse.
    return ParseParts(PartSlot::SeaItems, path, j, stageData, error);
}

// Building

engine::GameObject* Child(const std::string& name, engine::Transform& parent, const Vector3& at) {
    // Created under the parent first and then placed locally, so `at` is measured from the parent
    // and the object moves with the stage.
    engine::GameObject* object = engine::Scene::Current()->CreateGameObject(name, &parent);
    object->transform().SetLocalPosition(at);
    return object;
}

void BuildParts(const StageTemplateData& stageData, PartSlot slot, PartTarget& target) {
    // Within a slot the builders run in the order in which their parts were registered when the
    // template was parsed.
    for (const auto& [partSlot, build] : stageData.parts)
        if (partSlot == slot) build(target);
}

engine::GameObject* Build(const StageTemplateData& stageData, engine::Transform* parent) {
    engine::GameObject* root = engine::Scene::Current()->CreateGameObject(stageData.name, parent);
    Stage* stage = stageData.golden ? root->AddComponent<Stage_GoldenFish>() : root->AddComponent<Stage>();
    // Null for a normal stage, which has no gold-fish values to receive.
    if (auto* golden = dynamic_cast<Stage_GoldenFish*>(stage)) {
        golden->goldFishPrice = stageData.goldFishPrice;
        golden->fishingTime = stageData.fishingTime;
    }
    stage->gradientTopColor = stageData.top;
    stage->gradientBotColor = stageData.bot;
    stage->stageRewardTwoStar = stageData.two;
    stage->stageRewardThreeStar = stageData.three;
    stage->instanceRVRatio = stageData.instanceRVRatio;
    stage->freeItem = stageData.freeItem;
    for (size_t i = 0; i < stageData.zones.size(); ++i) {
        const ZoneSpec& z = stageData.zones[i];
        // Zones are created and appended in template order, so name, list index and zone number
        // agree. Saved stage data relies on that order.
        engine::GameObject* zoneObject =
            Child("FishZone" + std::to_string(i), root->transform(), Vector3(z.x, -0.05f, z.z));
        // The golden component needs both a golden stage and the gold fish type; other fish in a
        // golden stage, or gold fish in a normal one, get a plain FishZone.
        FishZone* zone = stageData.golden && z.fishType == FishType::GoldFish
                             ? zoneObject->AddComponent<FishZone_GoldenFish>()
                             : zoneObject->AddComponent<FishZone>();
        zone->fishType = z.fishType;
        zone->generateCount = z.count;
        zone->range = z.range;
        stage->fishZones.emplace_back(zone);
    }
    // The dock area, where the dock's part builds the pier and its zones.
    engine::GameObject* area =
        Child("ShopArea", root->transform(), Vector3(stageData.dock.x, 0.0f, stageData.dock.y));
    // Lives just for this call, so a builder may keep pointers to the objects behind it but not to
    // the target itself.
    PartTarget target{*stage, root->transform(), *area};
    // This function does not set the stage's shopArea. A dock part can do it through SetDock;
    // while it is empty, the stage skips its label, its zones and its tutorial steps.
    BuildParts(stageData, PartSlot::Dock, target);
    // The stage keeps the lines so that Stage::Next can switch them off.
    for (const auto& line : BuoyLineBuilder::Build(&root->transform(), stageData.bouyLines))
        stage->bouyLineManagers.push_back(line);
    BuildParts(stageData, PartSlot::SeaItems, target);
    return root;
}

}  // namespace

bool Register(const std::string& path, const std::string& text, std::string& error) {
    StageTemplateData stageData;
    // Nothing is registered unless the whole template parsed, so a failure leaves no partial
    // prefab behind.
    if (!Parse(path, text, stageData, error)) return false;
    // The data is captured by value because the local ends with this call while the prefab lives
    // on. The same builders run for every stage made from it, so they must bear being called
    // repeatedly.
    engine::Prefabs::Register(path,
                              [stageData](engine::Transform* parent) { return Build(stageData, parent); });
    return true;
}

void RegisterPart(PartSlot slot, const std::string& member, PartParser parse) {
    std::vector<RegisteredPart>& parts = Parts();
    // Matched by member name alone, not by slot. The entry is replaced in place, so it keeps its
    // position in the build order even if its slot changes.
    for (RegisteredPart& part : parts)
        if (part.member == member) {
            part = {slot, member, std::move(parse)};
            return;
        }
    parts.push_back({slot, member, std::move(parse)});
}

bool LoadAll(StageList& list, std::string& error) {
    const std::string listPath = "Stages/StageList.json";
    std::optional<std::string> text = engine::Assets::ReadBytes(listPath, &error);
    if (!text) {
        // ReadBytes has put its reason into `error`; the path is added in front of it.
        error = listPath + ": " + error;
        return false;
    }
    json j = json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("stages") || !j["stages"].is_array() ||
        j["stages"].empty()) {
        error = listPath + ": needs a non-empty \"stages\" list";
        return false;
    }
    // Each stage is read and registered at start: a list far past any content is refused
    // before it is read.
    constexpr size_t mostStages = 1000;
    // Counts 0 when "golden" is missing or is not a list; the second case gets its own message
    // further down.
    const size_t goldenCount = j.contains("golden") && j["golden"].is_array() ? j["golden"].size() : 0;
    if (j["stages"].size() > mostStages || goldenCount > mostStages) {
        error = listPath + ": " +
                (goldenCount > mostStages ? "\"golden\" lists " + std::to_string(goldenCount)
                                          : "\"stages\" lists " + std::to_string(j["stages"].size())) +
                " stages, more than " + std::to_string(mostStages);
        return false;
    }
    if (j.contains("golden") && !j["golden"].is_array()) {
        error = listPath + ": \"golden\" is not a list";
        return false;
    }
    auto load = [&](const json& name, std::string& path) {
        // For the name "A" the file read is "Stages/A.json" and the prefab path is "Stages/A",
        // without the extension.
        if (!name.is_string() || name.get<std::string>().find('/') != std::string::npos) {
            error = listPath + ": a stage name must be a plain file name";
            return false;
        }
        path = "Stages/" + name.get<std::string>();
        std::optional<std::string> stageText = engine::Assets::ReadBytes(path + ".json", &error);
        if (!stageText) {
            error = path + ".json: " + error;
            return false;
        }
        return Register(path, *stageText, error);
    };
    // Emptied after the checks of the list as a whole. A failure in a later entry leaves the list
    // partly filled and the earlier templates registered, so callers may use it only after a true
    // return.
    list = {};
    for (const json& name : j["stages"]) {
        std::string path;
        if (!load(name, path)) return false;
        list.stages.push_back(path);
    }
    if (j.contains("golden")) {
        for (const json& g : j["golden"]) {
            if (!g.is_object() || !g.contains("afterStageNo") || !g["afterStageNo"].is_number_integer() ||
                !g.contains("stage")) {
                error = listPath + ": a golden entry needs \"afterStageNo\" and \"stage\"";
                return false;
            }
            GoldenStageTemplate entry;
            // Compared with the stage number within the list (StageNo modulo its length).
            const json& after = g["afterStageNo"];
            // The normal stages must be loaded before this point, since their number sets the
            // limit. It is at least 0 because an empty list was refused. With 5 stages `last` is
            // 4, so 0 to 4 pass while 5 and -1 are refused.
            const int64_t last = static_cast<int64_t>(list.stages.size()) - 1;
            // Split by sign for the same reason as in Reader::Int: a huge unsigned number read as
            // signed could come out negative or small.
            if ((after.is_number_unsigned() && after.get<uint64_t>() > static_cast<uint64_t>(last)) ||
                (!after.is_number_unsigned() && (after.get<int64_t>() < 0 || after.get<int64_t>() > last))) {
                error = listPath + ": golden entry " + std::to_string(list.golden.size()) +
                        ": \"afterStageNo\" " + after.dump() + " is not a stage of the list (0 to " +
                        std::to_string(last) + ")";
                return false;
            }
            // Fits an int, as the check above has limited it to an index of the stage list.
            entry.AfterStageNo = after.get<int>();
            if (!load(g["stage"], entry.Stage)) return false;
            list.golden.push_back(entry);
        }
    }
    return true;
}

}  // namespace StageTemplates
