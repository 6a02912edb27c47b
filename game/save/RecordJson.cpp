// Sections: field lists (the one place that says which members a record has, in which
// order) - writing - reading - the entry points.

#include "game/save/RecordJson.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

namespace {

// ---- Field lists. `visit(name, field)` is called once per member, in written order.

template <class Visitor, class R>
void Fields(Visitor& v, R& r) requires std::is_same_v<std::remove_const_t<R>, UserData> {
    // The quoted names are the keys in the stored text, and the same list drives both Writer and
    // Reader. If a key changes, a record stored under the old one reads as if the member were
    // missing, and the field keeps its default.
    v("ABTest", r.ABTest);
    v("Review", r.Review);
    v("StageNo", r.StageNo);
    v("Attempt", r.Attempt);
    v("CharacterSelectNo", r.CharacterSelectNo);
    v("CharacterRescueNo", r.CharacterRescueNo);
    v("EnableRescue", r.EnableRescue);
    v("NotiNewFish", r.NotiNewFish);
    v("StageRewardTwoStar", r.StageRewardTwoStar);
    v("StageRewardThreeStar", r.StageRewardThreeStar);
    v("Money", r.Money);
    v("Gem", r.Gem);
    v("AquariumStackMoney", r.AquariumStackMoney);
    v("BoatNo", r.BoatNo);
    v("RodNo", r.RodNo);
    v("Haptic", r.Haptic);
    v("Tutorial", r.Tutorial);
    v("TutorialAquarium", r.TutorialAquarium);
    v("GoldenStageNo", r.GoldenStageNo);
    v("Day", r.Day);
    v("GetRewardDays", r.GetRewardDays);
    v("LastPlayYear", r.LastPlayYear);
    v("LastPlayMonth", r.LastPlayMonth);
    v("LastPlayDay", r.LastPlayDay);
    v("AutoCollectYear", r.AutoCollectYear);
    v("AutoCollectMonth", r.AutoCollectMonth);
    v("AutoCollectDay", r.AutoCollectDay);
    v("AutoCollectHour", r.AutoCollectHour);
    v("AutoCollectMin", r.AutoCollectMin);
    v("AutoCollectSec", r.AutoCollectSec);
}

// The constraint picks the list by record type. `R` is deduced as const when Writer passes its
// `const Record&` and as non-const when Reader fills a record, so the const is stripped before
// comparing.
template <class Visitor, class R>
void Fields(Visitor& v, R& r) requires std::is_same_v<std::remove_const_t<R>, ItemUserData> {
    v("boatList", r.boatList);
    v("rodList", r.rodList);
    v("characterList", r.characterList);
    v("unlockChacterList", r.unlockChacterList);
}

template <class Visitor, class R>
void Fields(Visitor& v, R& r) requires std::is_same_v<std::remove_const_t<R>, UpgradeUserData> {
    v("rodCountLv", r.rodCountLv);
    v("rodPowerLv", r.rodPowerLv);
    v("rodRangeLv", r.rodRangeLv);
    v("boatSpeedLv", r.boatSpeedLv);
    v("boatCapacityLv", r.boatCapacityLv);
    v("aquariumCapacityLv", r.aquariumCapacityLv);
    v("aquariumAutoMaticLv", r.aquariumAutoMaticLv);
}

template <class Visitor, class R>
void Fields(Visitor& v, R& r) requires std::is_same_v<std::remove_const_t<R>, AquariumFishData> {
    v("fishNo", r.fishNo);
    v("fishLv", r.fishLv);
    v("year", r.year);
    v("month", r.month);
    v("day", r.day);
    v("hour", r.hour);
    v("min", r.min);
    v("sec", r.sec);
}

template <class Visitor, class R>
void Fields(Visitor& v, R& r) requires std::is_same_v<std::remove_const_t<R>, AquariumUserData> {
    v("aquariumFishDatas", r.aquariumFishDatas);
    v("aquariumCoinDatas", r.aquariumCoinDatas);
}

template <class Visitor, class R>
void Fields(Visitor& v, R& r) requires std::is_same_v<std::remove_const_t<R>, DailyMissionSaveData> {
    v("DailyMission", r.DailyMission);
    v("DailyMissionReward", r.DailyMissionReward);
}

template <class Visitor, class R>
void Fields(Visitor& v, R& r) requires std::is_same_v<std::remove_const_t<R>, PlayerSaveData> {
    v("playerPosition", r.playerPosition);
    v("playerRotation", r.playerRotation);
}

template <class Visitor, class R>
void Fields(Visitor& v, R& r) requires std::is_same_v<std::remove_const_t<R>, StageSaveData> {
    v("stageNo", r.stageNo);
    v("fishZoneData", r.fishZoneData);
    v("loadFishData", r.loadFishData);
}

// ---- Writing.

class Writer {
public:
    // Holds a reference to the object being filled, so that object must outlive the Writer.
    explicit Writer(Json& out) : out(out) {}

    // Overload resolution on the field's type picks the writer for it. `out` is an ordered object,
    // so a new name is appended at the end and the text follows the order of the field list.
    void operator()(const char* name, int value) { out[name] = value; }
    void operator()(const char* name, bool value) { out[name] = value; }
    // Assigning the float directly would widen it to a double and print its full tail: 0.1f would
    // become 0.10000000149011612 instead of 0.1.
    void operator()(const char* name, float value) { out[name] = FloatToJsonNumber(value); }
    // This non-template overload wins over the `std::vector<Nested>` one below, which would look
    // for a field list for int.
    void operator()(const char* name, const std::vector<int>& list) {
        out[name] = Json::array_t(list.begin(), list.end());
    }
    template <class T, size_t N>
    void operator()(const char* name, const std::array<T, N>& list) {
        out[name] = Json::array_t(list.begin(), list.end());
    }
    void operator()(const char* name, const engine::Vector3& v) {
        Json object = Json::object();
        Writer w(object);
        w("x", v.x);
        w("y", v.y);
        w("z", v.z);
        out[name] = std::move(object);
    }
    void operator()(const char* name, const engine::Quaternion& q) {
        Json object = Json::object();
        Writer w(object);
        w("x", q.x);
        w("y", q.y);
        w("z", q.z);
        w("w", q.w);
        out[name] = std::move(object);
    }
    template <class Nested>
    void operator()(const char* name, const std::vector<Nested>& list) {
        // Starting from an explicit array makes an empty list print as []. A default Json would
        // stay null, which Reader takes for a missing member, so the emptiness would be lost.
        Json array = Json::array();
        for (const Nested& item : list) array.push_back(ToObject(item));
        out[name] = std::move(array);
    }

    // Also called for the entries of a nested list, so a record inside a record is written by its
    // own field list.
    template <class Record>
    static Json ToObject(const Record& record) {
        Json object = Json::object();
        Writer w(object);
        Fields(w, record);
        return object;
    }

private:
    Json& out;
};

// ---- Reading.

// Strict, a member of the wrong kind fails the whole object; repairing (with `repairs`
// given), it keeps that field's default, notes why, and reads on.
class Reader {
public:
    // `in` is kept by reference and must outlive the Reader. The `repairs` pointer selects the
    // mode: null is strict, anything else collects notes.
    explicit Reader(const Json& in, std::string path = {}, std::vector<std::string>* repairs = nullptr)
        : in(in), path(std::move(path)), repairs(repairs) {}

    // `error` is set in strict mode alone. While repairing, faults go to `repairs` and this stays
    // true, so reading carries on past them.
    bool ok() const { return error.empty(); }
    const std::string& Error() const { return error; }

    void operator()(const char* name, int& value) {
        if (const Json* member = Member(name)) ReadInt(*member, value, name);
    }
    void operator()(const char* name, bool& value) {
        if (const Json* member = Member(name)) ReadBool(*member, value, name);
    }
    void operator()(const char* name, float& value) {
        if (const Json* member = Member(name)) ReadFloat(*member, value, name);
    }
    // Entries are gathered in a local list and moved over at the end, so a strict failure halfway
    // leaves the field's default list intact.
    void operator()(const char* name, std::vector<int>& list) {
        const Json* member = Member(name);
        if (!member) return;
        if (!member->is_array()) return Fail(name, "a list of integers");
        std::vector<int> read;
        read.reserve(member->size());
        size_t unreadable = 0;
        for (const Json& item : *member) {
            int number = 0;
            // While repairing, IntOf is tried first because ReadInt would add a note for each bad
            // entry. [1, "x", 3] becomes {1, 3} with a single note that counts one dropped entry;
            // strict, the same text fails at "x".
            if (repairs && !IntOf(item, number)) {
                ++unreadable;  // one bad entry costs only itself
                continue;
            }
            if (!ReadInt(item, number, name)) return;
            read.push_back(number);
        }
        if (unreadable > 0)
            Note("\"" + Path(name) + "\" has " + std::to_string(unreadable) +
                     (unreadable == 1 ? " entry that is" : " entries that are") + " not a 32-bit integer",
                 unreadable == 1 ? "; it is dropped" : "; they are dropped");
        list = std::move(read);
    }
    // A fixed array keeps the defaults of the entries a shorter list lacks; entries past
    // its end have no meaning and are dropped.
    template <class T, size_t N>
    void operator()(const char* name, std::array<T, N>& list) {
        const Json* member = Member(name);
        if (!member) return;
        if (!member->is_array()) return Fail(name, "a list");
        // Starting from the defaults lets a short list fill just its front: [5] over {0, 0, 0}
        // gives {5, 0, 0}. A bad entry abandons the whole array, even while repairing, because
        // dropping it would shift the later values to other positions.
        std::array<T, N> read = list;
        for (size_t i = 0; i < N && i < member->size(); ++i)
            if (!ReadEntry(member->at(i), read[i], name)) return;
        // Surplus entries are noted when repairing; strict reading ignores them without failing.
        if (repairs && member->size() > N)
            Note("\"" + Path(name) + "\" has " + std::to_string(member->size()) + " entries",
                 "; the first " + std::to_string(N) + " are kept");
        list = read;
    }
    void operator()(const char* name, engine::Vector3& v) {
        const Json* member = Member(name);
        if (!member) return;
        if (!member->is_object()) return Fail(name, "an object with x, y, z");
        engine::Vector3 read = v;
        // No `repairs` is passed on, so the inner Reader is strict and stops at its first fault.
        // With a good x and a bad y, `v` keeps its old x too, instead of mixing a read component
        // with defaults. A component that is merely missing is no fault and keeps its own default.
        Reader r(*member, Path(name));  // a vector is repaired whole
        r("x", read.x);
        r("y", read.y);
        r("z", read.z);
        if (!r.ok()) return Adopt(r);
        v = read;
    }
    void operator()(const char* name, engine::Quaternion& q) {
        const Json* member = Member(name);
        if (!member) return;
        if (!member->is_object()) return Fail(name, "an object with x, y, z, w");
        engine::Quaternion read = q;
        Reader r(*member, Path(name));
        r("x", read.x);
        r("y", read.y);
        r("z", read.z);
        r("w", read.w);
        // The inner error already carries the full path, so it is handed on as it is. `q` is
        // assigned after this check, so a faulty component leaves the rotation as it was.
        if (!r.ok()) return Adopt(r);
        q = read;
    }
    template <class Nested>
    void operator()(const char* name, std::vector<Nested>& list) {
        const Json* member = Member(name);
        if (!member) return;
        if (!member->is_array()) return Fail(name, "a list of objects");
        std::vector<Nested> read;
        read.reserve(member->size());
        size_t index = 0;
        for (const Json& item : *member) {
            Nested nested;
            std::string entryError;
            // The index advances for dropped entries too, so a path such as "list[3]" in a note
            // still names the entry's position in the text.
            const std::string entryPath = Path(name) + "[" + std::to_string(index++) + "]";
            // While repairing, faults inside an entry are mended field by field, so this fails
            // just for an entry that is not an object. Strict, a bad field anywhere in the entry
            // ends up here and fails the outer record.
            if (!ReadObject(item, nested, entryPath, entryError, repairs)) {
                if (!repairs) return Note(entryError);
                Note(entryError, "; the entry is dropped");
                continue;
            }
            read.push_back(nested);
        }
        list = std::move(read);
    }

    // Fills a fresh record and moves it into `out` on success, so a failed read leaves `out`
    // untouched. Members of the object that the field list does not name are ignored.
    template <class Record>
    static bool ReadObject(const Json& value, Record& out, const std::string& path, std::string& error,
                           std::vector<std::string>* repairs = nullptr) {
        if (!value.is_object()) {
            error = (path.empty() ? std::string("the text") : path) + " is not an object";
            return false;
        }
        Record read;
        Reader r(value, path, repairs);
        Fields(r, read);
        if (!r.ok()) {
            error = r.Error();
            return false;
        }
        out = std::move(read);
        return true;
    }

private:
    // An array entry is read through the same rules as a member.
    bool ReadEntry(const Json& item, int& value, const char* name) { return ReadInt(item, value, name); }
    // These two overloads decide which `std::array` element types can be read; another type needs
    // its own ReadEntry or the array overload will not compile.
    bool ReadEntry(const Json& item, bool& value, const char* name) { return ReadBool(item, value, name); }

    // Missing and null members keep the field's default.
    const Json* Member(const char* name) {
        // After a strict fault the remaining members of the field list are passed over, which
        // keeps the first fault as the reported one.
        if (!ok()) return nullptr;
        auto it = in.find(name);
        if (it == in.end() || it->is_null()) return nullptr;
        return &*it;
    }

    // On failure `out` is left unchanged, and that is how a field keeps its default when
    // repairing.
    bool ReadInt(const Json& value, int& out, const char* name) {
        if (IntOf(value, out)) return true;
        Fail(name, "a 32-bit integer");
        return false;
    }

    // Returns false without recording anything, so callers can test an entry quietly. Both int
    // limits are exact as doubles, so comparing against them loses nothing.
    static bool IntOf(const Json& value, int& out) {
        constexpr double lowest = std::numeric_limits<int>::min(), highest = std::numeric_limits<int>::max();
        // The library's `is_number_integer` is also true for unsigned values, so those are
        // excluded here and go to the next branch, where a value above the int64_t range cannot
        // wrap to a negative one.
        if (value.is_number_integer() && !value.is_number_unsigned()) {
            int64_t number = value.get<int64_t>();
            if (number >= lowest && number <= highest) {
                out = static_cast<int>(number);
                return true;
            }
        } else if (value.is_number_unsigned()) {
            uint64_t number = value.get<uint64_t>();
            // 2147483647 passes and 2147483648 is refused.
            if (number <= static_cast<uint64_t>(highest)) {
                out = static_cast<int>(number);
                return true;
            }
        } else if (value.is_number_float()) {
            // Another writer may print a whole number as 3.0; that is still the integer 3.
            double number = value.get<double>();
            // 3.0 and 1e3 pass, while 3.5 fails the trunc test and 3e9 the range test. The range
            // must be checked before the cast, because converting an out-of-range double to int is
            // undefined.
            if (std::trunc(number) == number && number >= lowest && number <= highest) {
                out = static_cast<int>(number);
                return true;
            }
        }
        return false;
    }

    bool ReadBool(const Json& value, bool& out, const char* name) {
        // Numbers and strings are refused, so 1 or "true" does not count as true.
        if (value.is_boolean()) {
            out = value.get<bool>();
            return true;
        }
        Fail(name, "true or false");
        return false;
    }

    bool ReadFloat(const Json& value, float& out, const char* name) {
        // Whole numbers are accepted as well, so 5 reads as 5.0f.
        if (value.is_number()) {
            // Up to half a step past the largest float still rounds to it (the shortest
            // text of the largest float reads as a double just above it).
            constexpr double largest = std::numeric_limits<float>::max();
            // The largest float is 2^128 - 2^104 and half a step there is 2^103, so the limit is
            // 2^128 - 2^103. The comparison is strict because the exact midpoint would round to
            // infinity.
            constexpr double roundsToLargest = largest + 0x1p103;
            double number = value.get<double>();
            if (std::isfinite(number) && std::fabs(number) < roundsToLargest) {
                // The clamp pulls values between the largest float and that limit back into range
                // before the cast: 3.4028235e38 becomes the largest float.
                out = static_cast<float>(std::clamp(number, -largest, largest));
                return true;
            }
        }
        Fail(name, "a number within the float range");
        return false;
    }

    // Joins names into the path shown in messages: path "a[2]" with name "x" gives "a[2].x", and
    // an empty name gives the path itself.
    std::string Path(const char* name) const {
        if (!*name) return path;
        return path.empty() ? std::string(name) : path + "." + name;
    }
    void Fail(const char* name, const char* expected) { Note("\"" + Path(name) + "\" is not " + expected); }
    // Must be called when `inner` has failed, since it passes on the error text without checking
    // it.
    void Adopt(const Reader& inner) { Note(inner.error); }
    // `repair` says what repairing did about it.
    void Note(const std::string& fault, std::string_view repair = "; it starts anew") {
        // Repairing records every fault together with what was done about it. Strict mode keeps
        // the first one and leaves out the repair text.
        if (repairs)
            repairs->push_back(fault + std::string(repair));
        else if (ok())
            error = fault;
    }

    const Json& in;
    std::string path;
    std::string error;
    std::vector<std::string>* repairs;  // set when repairing
};

// Builds the JSON value of a text as it is read, like the library's own parser, but drops
// the entries of a list past its bound before they are made, and notes the members named
// twice in one object (the last one given is kept, as the library does).
class BoundedBuilder {
public:
    // The parser calls the methods below in text order, and a false from any of them stops the
    // parse. `root` and `bounds` are held by reference and must outlive the builder.
    BoundedBuilder(Json& root, const ListBounds& bounds) : root(root), bounds(bounds) {}

    bool null() { return Value(Json(nullptr)); }
    bool boolean(bool value) { return Value(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return Value(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return Value(Json(value)); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Value(Json(value)); }
    bool string(Json::string_t& value) { return Value(Json(std::move(value))); }
    bool binary(Json::binary_t&) { return false; }  // JSON text has none
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(Json::string_t& name) {
        // Inside a dropped entry no frame was opened for its objects, so `open.back()` is the
        // enclosing list and the name has nowhere to go.
        if (dropping > 0) return true;
        Frame& frame = open.back();
        // The check runs before the value arrives, while the object still holds just the earlier
        // members. A name given three times is therefore recorded twice.
        if (frame.container->contains(name))
            duplicates.push_back(frame.path.empty() ? name : frame.path + "." + name);
        // Place uses this up with the very next value, before the keys of a nested object can
        // overwrite it.
        pendingKey = std::move(name);
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

    std::vector<std::string> duplicates;
    std::vector<std::string> overlong;  // one text per list cut to its bound
    bool tooDeep = false;               // the text nests deeper than MaxDepth
    static constexpr size_t MaxDepth = 32;

private:
    struct Frame {
        // Points into the parent container, whose storage may move when it grows. That is sound
        // because just the innermost open container receives values; a parent gets its next one
        // after this frame is popped.
        Json* container;
        std::string path;  // of the container, as "member" or "member[3]"
        size_t bound = 0;
        size_t entries = 0;
    };

    // Where the next value goes, or null when it is past its list's bound.
    Json* Place(Json&& value, std::string& path) {
        if (open.empty()) {
            root = std::move(value);
            return &root;
        }
        Frame& frame = open.back();
        if (frame.container->is_array()) {
            // Counts refused entries too, so that Close can report the real length. With a bound
            // of 3 and five entries, the first three are stored and `entries` ends at 5.
            if (++frame.entries > frame.bound) return nullptr;
            path = frame.path + "[" + std::to_string(frame.entries - 1) + "]";
            frame.container->push_back(std::move(value));
            return &frame.container->back();
        }
        path = frame.path.empty() ? pendingKey : frame.path + "." + pendingKey;
        // For a repeated name this finds the existing slot, so the later value replaces the
        // earlier one whole and keeps its position in the object.
        Json& slot = (*frame.container)[pendingKey];
        slot = std::move(value);
        return &slot;
    }
    bool Value(Json&& value) {
        std::string path;
        // A null result from Place needs no handling here: a scalar past the bound is simply not
        // stored, and has no closing event to wait for.
        if (dropping == 0) Place(std::move(value), path);
        return true;
    }
    bool Open(Json&& container) {
        // No record nests deeper than a few levels; deeper text is not one of them, and its
        // paths alone would grow with the square of its depth.
        if (open.size() + dropping >= MaxDepth) {
            // Reached when a 33rd container would open inside 32 others. Levels inside dropped
            // entries count too, so skipped text is held to the same depth. The flag lets the
            // caller tell this from malformed text, since both end the parse with false.
            tooDeep = true;
            return false;
        }
        if (dropping > 0) {
            // Keeps count of the containers inside a dropped entry so that each closing event can
            // be matched to its opening.
            ++dropping;
            return true;
        }
        // Read before the move below, which leaves `container` null.
        const bool isArray = container.is_array();
        std::string path;
        Json* placed = Place(std::move(container), path);
        if (!placed) {
            // The list is full, so this container is itself the dropped entry. Everything up to
            // its matching close is skipped.
            dropping = 1;
            return true;
        }
        // A list is bounded by the member it is; a list in a list by the same bound.
        std::string member = path;
        // Reduces the path to the name the bound is looked up by: "a.b" gives "b", and "a[2]", a
        // list within the list "a", gives "a".
        if (size_t bracket = member.find('['); bracket != std::string::npos) member.resize(bracket);
        if (size_t dot = member.rfind('.'); dot != std::string::npos) member.erase(0, dot + 1);
        // Objects get a bound of 0, which has no effect because Place and Close test for an array
        // before using it.
        open.push_back({placed, path, isArray ? bounds.For(member) : 0, 0});
        return true;
    }
    bool Close() {
        // When the count returns to 0 the dropped entry itself has closed, and the next sibling is
        // counted against the bound again.
        if (dropping > 0) {
            --dropping;
            return true;
        }
        // `frame` refers into `open`, so the message must be built before the pop.
        const Frame& frame = open.back();
        if (frame.container->is_array() && frame.entries > frame.bound)
            overlong.push_back("\"" + frame.path + "\" has " + std::to_string(frame.entries) +
                               " entries, more than the " + std::to_string(frame.bound) +
                               " it may hold; the first " + std::to_string(frame.bound) + " are kept");
        open.pop_back();
        return true;
    }

    Json& root;
    const ListBounds& bounds;
    std::vector<Frame> open;  // the containers being filled, outermost first
    std::string pendingKey;   // the member name the next value of an object goes under
    size_t dropping = 0;      // > 0 inside a dropped entry: its nesting depth
};

}  // namespace

// Finds a double that prints as briefly as the float allows and still converts back to exactly the
// same float.
double FloatToJsonNumber(float value) {
    // JSON has no spelling for NaN or infinity. The library would write null, which reads back as
    // a missing member.
    if (!std::isfinite(value)) return 0.0;
    char text[32];
    // `to_chars` adds no terminator, so one byte is held back for the one `strtod` needs.
    auto shortest = std::to_chars(text, text + sizeof text - 1, value);
    *shortest.ptr = '\0';
    // For 0.1f the text is "0.1" and the result is the double 0.1, which the library prints as 0.1
    // again.
    double number = std::strtod(text, nullptr);
    if (static_cast<float>(number) == value) return number;
    // A few shortest texts sit so close to the middle between two floats that going
    // through a double rounds them the wrong way; nine digits never do.
    auto exact = std::to_chars(text, text + sizeof text - 1, value, std::chars_format::general, 9);
    *exact.ptr = '\0';
    return std::strtod(text, nullptr);
}

// Writes compact text on a single line, as `dump` is called without an indent.
template <class Record>
std::string ToJson(const Record& record) {
    return Writer::ToObject(record).dump();
}

template <class Record>
JsonRead ReadJson(std::string_view json, Record& out, std::string* error) {
    // With exceptions turned off, malformed text yields a discarded value, which the next check
    // turns into NotJson.
    Json parsed = Json::parse(json.begin(), json.end(), nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
        if (error) *error = "not valid JSON";
        return JsonRead::NotJson;
    }
    std::string reason;
    // The empty path makes messages begin at the member's own name. `out` is assigned on success
    // alone, and `error` is written on failure alone.
    if (Record read; Reader::ReadObject(parsed, read, "", reason)) {
        out = std::move(read);
        return JsonRead::Ok;
    }
    if (error) *error = reason;
    return JsonRead::NotRecord;
}

// Works in two passes: the builder cuts overlong lists while parsing, then Reader mends single
// fields. On failure neither `out` nor `repairs` is changed.
template <class Record>
JsonRead ReadJsonRepairing(std::string_view json, Record& out, std::vector<std::string>& repairs,
                           std::string* error, const ListBounds& bounds) {
    Json parsed;
    BoundedBuilder builder(parsed, bounds);
    // Strict here concerns the text, not the record: anything but white space after the JSON value
    // fails the parse.
    if (!Json::sax_parse(json.begin(), json.end(), &builder, nlohmann::detail::input_format_t::json,
                         /*strict=*/true)) {
        if (error)
            *error = builder.tooDeep
                         ? "nested more than " + std::to_string(BoundedBuilder::MaxDepth) + " levels deep"
                         : "not valid JSON";
        return JsonRead::NotJson;
    }
    // Gathers the parser's findings first, then Reader's, so the duplicates and cut lists come
    // before the field repairs.
    std::vector<std::string> notes;
    for (const std::string& name : builder.duplicates)
        notes.push_back("\"" + name + "\" is given twice; the last one is read");
    notes.insert(notes.end(), builder.overlong.begin(), builder.overlong.end());
    std::string reason;
    Record read;
    // With notes to write to, faults in members do not fail the read. This is reached when the
    // text is valid JSON but its top level is not an object, such as [1, 2].
    if (!Reader::ReadObject(parsed, read, "", reason, &notes)) {
        if (error) *error = reason;
        return JsonRead::NotRecord;
    }
    out = std::move(read);
    // Replaces whatever the caller's list held, so after Ok an empty list means nothing had to be
    // repaired.
    repairs = std::move(notes);
    return JsonRead::Ok;
}

// The templates are defined in this source file, so code elsewhere can link just to the
// instantiations made here.
#define REEL_RECORD_JSON(Record)                                                                      \
    template std::string ToJson<Record>(const Record&);                                               \
    template JsonRead ReadJson<Record>(std::string_view, Record&, std::string*);                      \
    template JsonRead ReadJsonRepairing<Record>(std::string_view, Record&, std::vector<std::string>&, \
                                                std::string*, const ListBounds&);

// A new record type needs a line here and a `Fields` overload above; without the overload its
// instantiation does not compile.
REEL_RECORD_JSON(UserData)
REEL_RECORD_JSON(ItemUserData)
REEL_RECORD_JSON(UpgradeUserData)
REEL_RECORD_JSON(AquariumFishData)
REEL_RECORD_JSON(AquariumUserData)
REEL_RECORD_JSON(DailyMissionSaveData)
REEL_RECORD_JSON(PlayerSaveData)
REEL_RECORD_JSON(StageSaveData)
#undef REEL_RECORD_JSON
