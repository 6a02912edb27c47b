/*
 * Moves date-times between DateTime and the six local number fields that UserData and
 * AquariumFishData save. The setters split a DateTime with LocalClock::ToLocal and hand the parts
 * to the six-number overload, which stores them unchecked. Whether they form a real date is judged
 * on reading, through FromLocal. Both getters fall back to the current time, but only the fish
 * record stores that time and writes it out.
 */
#include "game/save/SaveRecords.h"

#include "game/save/UserDataManager.h"

void UserData::SetAutoCollectDateTime(DateTime time) {
    LocalDateTime f = LocalClock::ToLocal(time);
    SetAutoCollectDateTime(f.year, f.month, f.day, f.hour, f.min, f.sec);
}

void UserData::SetAutoCollectDateTime(int year, int month, int day, int hour, int min, int sec) {
    AutoCollectYear = year;
    AutoCollectMonth = month;
    AutoCollectDay = day;
    AutoCollectHour = hour;
    AutoCollectMin = min;
    AutoCollectSec = sec;
}

DateTime UserData::GetAutoCollectDateTime() const {
    return LocalClock::FromLocal(AutoCollectYear, AutoCollectMonth, AutoCollectDay, AutoCollectHour,
                                 AutoCollectMin, AutoCollectSec)
        .value_or(LocalClock::Now());
}

void AquariumFishData::SetDateTime() {
    SetDateTime(LocalClock::Now());
}

void AquariumFishData::SetDateTime(DateTime time) {
    LocalDateTime f = LocalClock::ToLocal(time);
    SetDateTime(f.year, f.month, f.day, f.hour, f.min, f.sec);
}

void AquariumFishData::SetDateTime(int year_, int month_, int day_, int hour_, int min_, int sec_) {
    year = year_;
    month = month_;
    day = day_;
    hour = hour_;
    min = min_;
    sec = sec_;
}

std::optional<DateTime> AquariumFishData::StoredDateTime() const {
    return LocalClock::FromLocal(year, month, day, hour, min, sec);
}

DateTime AquariumFishData::GetDateTime() {
    if (std::optional<DateTime> stored = StoredDateTime()) return *stored;
    DateTime now = LocalClock::Now();
    // The fields are set before the write below, because SaveAquarium encodes the whole aquarium
    // record from memory.
    SetDateTime(now);
    // The repaired date belongs to the saved aquarium: write it through like any change.
    if (UserDataManager::IsInstance()) UserDataManager::instance()->SaveAquarium();
    return now;
}
