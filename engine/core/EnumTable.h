#pragma once
// Enumerations written as one table each. A list macro names every value with its number;
// REEL_ENUM declares both the enumeration and its name table from it, in any namespace,
// so a value never exists without its name, and a count is derived from the table, never
// kept by hand:
//
//   #define REEL_GAME_STEPS(X) X(Loading, 0) X(InGame, 1)
//   REEL_ENUM(GameStep, REEL_GAME_STEPS)
//
// An enumeration whose values index a list (screens, popups, alerts) takes its length from
// EnumIndex<T>::Count, which refuses to compile unless the values from zero up run 0, 1, 2
// ... in table order.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

template <class T>
using EnumEntry = std::pair<T, std::string_view>;

// `Entries()`: every value with its exact name, in table order; `TypeName`. Read from the
// table REEL_ENUM declares next to the enumeration (found through the enumeration's own
// namespace).
template <class T>
struct EnumNames {
    using Table = decltype(EnumTableOf(T{}));
    static constexpr std::string_view TypeName = Table::TypeName;
    static constexpr std::span<const EnumEntry<T>> Entries() { return Table::entries; }
};

template <class T>
constexpr int32_t ToInt(T value) {
    return static_cast<int32_t>(value);
}

// The value's name; a value that has none prints as its number (like the platform's own enum printing).
template <class T>
std::string EnumName(T value) {
    for (const auto& [v, name] : EnumNames<T>::Entries())
        if (v == value) return std::string(name);
    return std::to_string(ToInt(value));
}

// The same as a C string for C-style interfaces; "" for a value that has none.
template <class T>
constexpr const char* EnumCName(T value) {
    for (const auto& [v, name] : EnumNames<T>::Entries())
        if (v == value) return name.data();  // every name is a string literal
    return "";
}

template <class T>
std::optional<T> TryParseEnum(std::string_view name) {
    for (const auto& [v, n] : EnumNames<T>::Entries())
        if (n == name) return v;
    return std::nullopt;
}

template <class T>
bool IsDefinedEnum(int32_t number) {
    for (const auto& [v, n] : EnumNames<T>::Entries())
        if (ToInt(v) == number) return true;
    return false;
}

// The values at or above zero of a list-indexing enumeration, each its own index.
template <class T>
struct EnumIndex {
    static constexpr bool InOrder() {
        int32_t next = 0;
        for (const auto& [v, n] : EnumNames<T>::Entries()) {
            if (ToInt(v) < 0) continue;
            if (ToInt(v) != next) return false;
            ++next;
        }
        return true;
    }
    static_assert(InOrder(), "the values from zero up must run 0, 1, 2 ... in table order: each is an index");
    static constexpr int Count = [] {
        int count = 0;
        for (const auto& [v, n] : EnumNames<T>::Entries())
            if (ToInt(v) >= 0) ++count;
        return count;
    }();
};

}  // namespace engine

#define REEL_ENUM_MEMBER(name, value) name = value,
#define REEL_ENUM_ENTRY(name, value) ::engine::EnumEntry<Enum>{Enum::name, #name},

// The enumeration `Type` (32-bit, with the list's numbers) and its name table.
#define REEL_ENUM(Type, LIST)                                                           \
    enum class Type : int32_t { LIST(REEL_ENUM_MEMBER) };                               \
    struct Type##Table {                                                                \
        using Enum = Type;                                                              \
        static constexpr std::string_view TypeName = #Type;                             \
        static constexpr ::engine::EnumEntry<Enum> entries[] = {LIST(REEL_ENUM_ENTRY)}; \
    };                                                                                  \
    Type##Table EnumTableOf(Type);  // only named, never called: EnumNames finds the table by it

// The same for an enumeration that indexes a list, with its length `Type##Count`.
#define REEL_INDEX_ENUM(Type, LIST) \
    REEL_ENUM(Type, LIST)           \
    inline constexpr int Type##Count = ::engine::EnumIndex<Type>::Count;
