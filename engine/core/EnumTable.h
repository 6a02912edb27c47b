#pragma once
// Enumerations written as one table each. A list macro names every value with its number;
// REEL_ENUM_TYPE declares the enumeration from it and REEL_ENUM_NAMES its name table, so
// a value never exists without its name, and a count is derived from the table, never
// kept by hand:
//
//   #define REEL_GAME_STEPS(X) X(Loading, 0) X(InGame, 1)
//   REEL_ENUM(GameStep, REEL_GAME_STEPS)   // both at once, outside any namespace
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

// Specialised by REEL_ENUM_NAMES: `Entries()` (every value with its exact name, in table
// order) and `TypeName`.
template <class T>
struct EnumNames;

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

namespace detail {
constexpr std::string_view UnqualifiedName(std::string_view name) {
    size_t colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}
}  // namespace detail

}  // namespace engine

#define REEL_ENUM_MEMBER(name, value) name = value,
#define REEL_ENUM_ENTRY(name, value) ::engine::EnumEntry<Enum>{Enum::name, #name},

// The enumeration itself, in the current namespace.
#define REEL_ENUM_TYPE(Type, LIST) enum class Type : int32_t { LIST(REEL_ENUM_MEMBER) };

// Its name table; written in namespace engine (the enumeration named as seen from there).
#define REEL_ENUM_NAMES(Type, LIST)                                                               \
    template <>                                                                                   \
    struct EnumNames<Type> {                                                                      \
        using Enum = Type;                                                                        \
        static constexpr std::string_view TypeName = ::engine::detail::UnqualifiedName(#Type);    \
        static constexpr ::engine::EnumEntry<Enum> entries[] = {LIST(REEL_ENUM_ENTRY)};           \
        static constexpr std::span<const ::engine::EnumEntry<Enum>> Entries() { return entries; } \
    };

// Both, for an enumeration outside any namespace.
#define REEL_ENUM(Type, LIST)     \
    REEL_ENUM_TYPE(Type, LIST)    \
    namespace engine {            \
    REEL_ENUM_NAMES(::Type, LIST) \
    }
