#pragma once
// The device's local wall clock, as the saved records use it: calendar days, the
// automatic aquarium collection and the aquarium coin timers are all local date-times
// stored to the whole second.
//
// The clock reads the engine's wall clock (the system time to the whole second, once a
// frame, or a recording's) unless a test gives it another source, so that a test can stand
// on 1 March at 00:00:01 without waiting for it.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

// An instant on the wall clock. Local fields come from it through the time zone of the
// device (localtime), so a change of the zone moves the fields, not the instant.
using DateTime = std::chrono::system_clock::time_point;

struct LocalDateTime {
    int year = 2000;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int min = 0;
    int sec = 0;
    bool operator==(const LocalDateTime&) const = default;
};

class LocalClock {
public:
    static DateTime Now();
    // Tests only: where Now() reads the time; an empty function restores the system clock.
    static void SetNowSource(std::function<DateTime()> source);

    // Whole-second local fields of `time` (the fraction of the second is dropped).
    static LocalDateTime ToLocal(DateTime time);
    // The instant of these local fields, or nothing when they do not form a real date-time
    // (month 13, 30 February, hour 24, a year outside 1..9999).
    static std::optional<DateTime> FromLocal(int year, int month, int day, int hour, int min, int sec);
    static std::optional<DateTime> FromLocal(const LocalDateTime& fields);
    // 00:00 local of the day `time` falls on.
    static DateTime StartOfDay(DateTime time);
    // Whole seconds from `from` to `to`, truncated toward zero (negative when `to` is earlier,
    // as after the device's clock was set back).
    static int64_t WholeSecondsBetween(DateTime from, DateTime to);

    static bool IsValidDate(int year, int month, int day);
    static int DaysInMonth(int year, int month);

private:
    static std::function<DateTime()>& NowSource();
};
