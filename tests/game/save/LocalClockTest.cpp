/*
 * Checks the conversion between local calendar fields and points in time, and the clock source
 * that tests can replace. Fields that name no real date or time give an empty optional and are not
 * moved to a neighbouring date.
 */
#include <gtest/gtest.h>

#include "game/save/LocalClock.h"

TEST(LocalClock, OnlyRealDateTimesConvert) {
    struct Case {
        LocalDateTime fields;
        bool real;
    };
    const Case cases[] = {
        {{2024, 2, 29, 23, 59, 59}, true},                                    // leap year
        {{2023, 2, 29, 12, 0, 0}, false},  {{2100, 2, 29, 12, 0, 0}, false},  // century, not a leap year
        {{2000, 2, 29, 12, 0, 0}, true},                                      // fourth century is
        {{2024, 4, 31, 12, 0, 0}, false},  {{2024, 13, 1, 0, 0, 0}, false},  {{2024, 0, 1, 0, 0, 0}, false},
        {{2024, 3, 0, 0, 0, 0}, false},  // what SetYesterDay stores on the first of a month
        {{2024, 3, 1, 24, 0, 0}, false},   {{2024, 3, 1, 0, 60, 0}, false},  {{2024, 3, 1, 0, 0, 60}, false},
        {{0, 1, 1, 0, 0, 0}, false},       {{2000, 1, 1, 1, 1, 1}, true},
    };
    for (const Case& c : cases) {
        const LocalDateTime& f = c.fields;
        SCOPED_TRACE(testing::Message() << f.year << "-" << f.month << "-" << f.day << " " << f.hour << ":"
                                        << f.min << ":" << f.sec);
        std::optional<DateTime> time = LocalClock::FromLocal(f);
        ASSERT_EQ(time.has_value(), c.real);
        if (time) {
            // Converting back must return the same fields, which would catch a date that slid to
            // the next day or an hour shifted on the way.
            EXPECT_EQ(LocalClock::ToLocal(*time), f);
        }
    }
}

TEST(LocalClock, LocalFieldsDropTheFractionOfASecondAndDaysStartAtMidnight) {
    DateTime noon = LocalClock::FromLocal(2024, 3, 15, 12, 0, 0).value();
    // Fractions are cut downwards: 999 ms past noon is still 12:00:00, while 1 ms before noon is
    // already 11:59:59.
    EXPECT_EQ(LocalClock::ToLocal(noon + std::chrono::milliseconds(999)),
              (LocalDateTime{2024, 3, 15, 12, 0, 0}));
    EXPECT_EQ(LocalClock::ToLocal(noon - std::chrono::milliseconds(1)),
              (LocalDateTime{2024, 3, 15, 11, 59, 59}));
    EXPECT_EQ(LocalClock::StartOfDay(noon), LocalClock::FromLocal(2024, 3, 15, 0, 0, 0).value());
}

TEST(LocalClock, NowFollowsTheGivenSourceUntilItIsCleared) {
    DateTime fixed = LocalClock::FromLocal(2031, 7, 4, 8, 9, 10).value();
    // The source is shared by the whole process, so it must be cleared again below or later tests
    // would read the fixed time.
    LocalClock::SetNowSource([fixed] { return fixed; });
    EXPECT_EQ(LocalClock::Now(), fixed);
    LocalClock::SetNowSource({});
    // With the source cleared, the time must be a plausible present and no longer the fixed one.
    EXPECT_GT(LocalClock::Now(), LocalClock::FromLocal(2020, 1, 1, 0, 0, 0).value());
    EXPECT_NE(LocalClock::Now(), fixed);
}
