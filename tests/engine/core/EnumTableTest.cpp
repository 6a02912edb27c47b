// One table per enumeration gives its values, its names and, for a list-indexing one, its
// count; the checks of the count run at compile time.

#include <gtest/gtest.h>

#include "engine/core/EnumTable.h"

namespace {
#define SAMPLE_SCREENS(X) X(None, -1) X(Title, 0) X(Play, 1) X(Shop, 2)
}  // namespace
REEL_ENUM(SampleScreen, SAMPLE_SCREENS)

// Adding a row is all it takes: the count follows it, and a row out of order or with a
// gap would not compile (EnumIndex<T>::InOrder).
static_assert(engine::EnumIndex<SampleScreen>::Count == 3);
static_assert(engine::EnumIndex<SampleScreen>::InOrder());
static_assert(engine::EnumNames<SampleScreen>::TypeName == "SampleScreen");

TEST(EnumTable, NamesValuesAndParsingComeFromTheOneTable) {
    EXPECT_EQ(engine::ToInt(SampleScreen::Shop), 2);
    EXPECT_EQ(engine::EnumName(SampleScreen::None), "None");
    EXPECT_EQ(engine::EnumName(static_cast<SampleScreen>(7)), "7");
    EXPECT_STREQ(engine::EnumCName(SampleScreen::Play), "Play");
    EXPECT_STREQ(engine::EnumCName(static_cast<SampleScreen>(7)), "");
    EXPECT_EQ(engine::TryParseEnum<SampleScreen>("Title"), SampleScreen::Title);
    EXPECT_EQ(engine::TryParseEnum<SampleScreen>("title"), std::nullopt);
    EXPECT_TRUE(engine::IsDefinedEnum<SampleScreen>(-1));
    EXPECT_FALSE(engine::IsDefinedEnum<SampleScreen>(3));
    ASSERT_EQ(engine::EnumNames<SampleScreen>::Entries().size(), 4u);
    EXPECT_EQ(engine::EnumNames<SampleScreen>::Entries().back().second, "Shop");
}
