#pragma once
// Reading the members of a settings file (assets/Settings/*.json): each read checks the
// member's kind and range and, when it fails, says which file and member and why. A member
// that is absent or fails keeps the value it had. A reader that stops at the first failure
// returns it; one that goes on past a bad member (keeping the defaults of the bad ones) gets
// every failure, joined by "; ".

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/EnumTable.h"
#include "engine/core/Math.h"

namespace engine {

class SettingsJson {
public:
    // `where` opens every failure (the file, a record of it; empty: nothing); `keyPrefix` goes
    // before each member's name, for the members of a nested object ("rewarded.").
    SettingsJson(std::string where, std::string& error, std::string keyPrefix = "")
        : where(std::move(where)), keyPrefix(std::move(keyPrefix)), error(error) {}

    bool Fail(const std::string& what) {
        if (!error.empty()) error += "; ";
        error += where.empty() ? what : where + ": " + what;
        return false;
    }
    bool Number(const nlohmann::json& j, const char* key, float& out, double min, double max) {
        if (!j.contains(key)) return true;
        const nlohmann::json& v = j[key];
        if (!v.is_number() || !(v.get<double>() >= min && v.get<double>() <= max))
            return Fail(Quoted(key) + " is not a number from " + Decimal(min) + " to " + Decimal(max));
        out = v.get<float>();
        return true;
    }
    // Any number.
    bool Number(const nlohmann::json& j, const char* key, float& out) {
        if (!j.contains(key)) return true;
        if (!j[key].is_number()) return Fail(Quoted(key) + " is not a number");
        out = j[key].get<float>();
        return true;
    }
    // A point or direction [x, y, z].
    bool Vector(const nlohmann::json& j, const char* key, engine::Vector3& out) {
        if (!j.contains(key)) return true;
        const nlohmann::json& v = j[key];
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
            return Fail(Quoted(key) + " is not [x, y, z]");
        out = engine::Vector3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
        return true;
    }
    bool Int(const nlohmann::json& j, const char* key, int32_t& out, int64_t min, int64_t max) {
        if (!j.contains(key)) return true;
        const nlohmann::json& v = j[key];
        // Compared as 64 bits before the cast, so a huge number cannot wrap into the range.
        const bool inRange = v.is_number_integer() &&
                             (v.is_number_unsigned() ? v.get<uint64_t>() <= static_cast<uint64_t>(max) &&
                                                           static_cast<int64_t>(v.get<uint64_t>()) >= min
                                                     : v.get<int64_t>() >= min && v.get<int64_t>() <= max);
        if (!inRange)
            return Fail(Quoted(key) + " is not a whole number from " + std::to_string(min) + " to " +
                        std::to_string(max));
        out = static_cast<int32_t>(v.get<int64_t>());
        return true;
    }
    // A pair [minimum, maximum] with minimum <= maximum.
    bool Range(const nlohmann::json& j, const char* key, engine::Vector2& out, double min, double max) {
        if (!j.contains(key)) return true;
        const nlohmann::json& v = j[key];
        const auto inBounds = [&](const nlohmann::json& n) {
            return n.is_number() && n.get<double>() >= min && n.get<double>() <= max;
        };
        if (!v.is_array() || v.size() != 2 || !inBounds(v[0]) || !inBounds(v[1]) ||
            v[0].get<double>() > v[1].get<double>())
            return Fail(Quoted(key) + " is not [minimum, maximum] within " + Decimal(min) + " to " +
                        Decimal(max));
        out = engine::Vector2(v[0].get<float>(), v[1].get<float>());
        return true;
    }
    bool Bool(const nlohmann::json& j, const char* key, bool& out) {
        if (!j.contains(key)) return true;
        if (!j[key].is_boolean()) return Fail(Quoted(key) + " is not true or false");
        out = j[key].get<bool>();
        return true;
    }
    // A whole number of 0 or more.
    bool Unsigned(const nlohmann::json& j, const char* key, uint64_t& out) {
        if (!j.contains(key)) return true;
        const nlohmann::json& v = j[key];
        if (!v.is_number_unsigned() && !(v.is_number_integer() && v.get<int64_t>() >= 0))
            return Fail(Quoted(key) + " is not a whole number of 0 or more");
        out = v.get<uint64_t>();
        return true;
    }
    // Any text.
    bool Text(const nlohmann::json& j, const char* key, std::string& out) {
        return Text(
            j, key, out, [](const std::string&) { return true; }, "text");
    }
    // Text that `usable` accepts; the failure says `what` it must be and never repeats the
    // value, which may be a secret.
    template <class Usable>
    bool Text(const nlohmann::json& j, const char* key, std::string& out, Usable usable, const char* what) {
        if (!j.contains(key)) return true;
        const nlohmann::json& v = j[key];
        if (!v.is_string() || !usable(v.get<std::string>())) return Fail(Quoted(key) + " is not " + what);
        out = v.get<std::string>();
        return true;
    }
    // An enumeration value by its exact name.
    template <class E>
    bool Enum(const nlohmann::json& j, const char* key, E& out) {
        if (!j.contains(key)) return true;
        const nlohmann::json& v = j[key];
        auto parsed = v.is_string() ? TryParseEnum<E>(v.get<std::string>()) : std::nullopt;
        if (!parsed) return Fail(Quoted(key) + " " + v.dump() + " is not a known name");
        out = *parsed;
        return true;
    }

    // The file's text parsed as one object, or null after failing.
    static bool Parse(std::string_view text, nlohmann::json& out, SettingsJson& read) {
        out = nlohmann::json::parse(text, nullptr, false);
        if (out.is_discarded() || !out.is_object()) return read.Fail("not a JSON object");
        return true;
    }

private:
    std::string Quoted(const char* key) const { return "\"" + keyPrefix + key + "\""; }
    static std::string Decimal(double value) {
        std::string s = std::to_string(value);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }

    std::string where;
    std::string keyPrefix;
    std::string& error;
};

}  // namespace engine
