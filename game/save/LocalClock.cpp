#include "game/save/LocalClock.h"

#include <ctime>

#include "engine/core/WallClock.h"

namespace {

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

}  // namespace

std::function<DateTime()>& LocalClock::NowSource() {
    static std::function<DateTime()> source;  // empty: the system clock
    return source;
}

DateTime LocalClock::Now() {
    const auto& source = NowSource();
    return source ? source() : engine::WallClock::Now();
}

void LocalClock::SetNowSource(std::function<DateTime()> source) {
    NowSource() = std::move(source);
}

int LocalClock::DaysInMonth(int year, int month) {
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool LocalClock::IsValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

LocalDateTime LocalClock::ToLocal(DateTime time) {
    // Floor to the second so that 12:00:00.7 is still 12:00:00, also before 1970.
    std::time_t seconds =
        std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(time));
    std::tm local{};
    localtime_r(&seconds, &local);
    return LocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                         local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::optional<DateTime> LocalClock::FromLocal(int year, int month, int day, int hour, int min, int sec) {
    // The clock counts nanoseconds in 64 bits: it reaches from 1678 to 2262, and a date
    // outside would overflow it.
    constexpr int firstYear = 1900, lastYear = 2200;
    if (year < firstYear || year > lastYear) return std::nullopt;
    if (!IsValidDate(year, month, day) || hour < 0 || hour > 23 || min < 0 || min > 59 || sec < 0 || sec > 59)
        return std::nullopt;
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = min;
    local.tm_sec = sec;
    local.tm_isdst = -1;  // let the zone decide whether summer time applies
    std::time_t seconds = std::mktime(&local);
    return std::chrono::system_clock::from_time_t(seconds);
}

std::optional<DateTime> LocalClock::FromLocal(const LocalDateTime& f) {
    return FromLocal(f.year, f.month, f.day, f.hour, f.min, f.sec);
}

DateTime LocalClock::StartOfDay(DateTime time) {
    LocalDateTime f = ToLocal(time);
    // A valid instant always has a valid date; midnight itself exists in every zone we
    // ship to except where summer time starts at 00:00, where mktime moves it to 01:00.
    return FromLocal(f.year, f.month, f.day, 0, 0, 0).value_or(time);
}

int64_t LocalClock::WholeSecondsBetween(DateTime from, DateTime to) {
    return std::chrono::duration_cast<std::chrono::seconds>(to - from).count();
}
