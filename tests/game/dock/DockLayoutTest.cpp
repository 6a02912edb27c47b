// A stage's "dockZones" places the dock's zones; a broken one is refused with what is wrong.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "game/dock/DockLayout.h"

// Each case is well-formed JSON whose content breaks a rule, so the refusal has to come from Parse
// and not from the JSON reader.
TEST(DockLayout, ABrokenDockIsRefusedSayingWhatIsWrongWithIt) {
    struct Case {
        const char* dockZones;
        const char* error;
    };
    // The first case has upgrade and next but no sell, and the message names sell: that zone is
    // required, while the others may be left out.
    const Case cases[] = {
        {R"({"upgrade":{"x":1,"z":2},"next":{"x":17,"z":3}})", "dockZones: missing \"sell\""},
        {R"({})", "dockZones: missing \"sell\""},
        {R"({"sell":{"kind":"Boat","x":1,"z":2}})",
         "dockZones.sell: \"kind\" must be \"Plain\" or \"Crane\""},
        {R"({"sell":[1,2]})", "dockZones.sell is not an object"},
        {R"({"sell":{"x":"left","z":2}})", "dockZones.sell: \"x\" is not a number"},
        {R"({"sell":{"x":1,"z":2},"shop":{"x":1,"z":2,"view":"Sky"}})", "dockZones.shop: \"view\" must be"},
        {R"([])", "\"dockZones\" is not an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dockZones);
        DockLayout layout;
        std::string error;
        EXPECT_FALSE(DockLayout::Parse(nlohmann::json::parse(c.dockZones), layout, error));
        // A substring search lets a case give just the start of a long message, as the "view" case
        // does.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(DockLayout, ADockWithOnlyItsSellZoneKeepsTheOtherZonesInTheirPlaces) {
    DockLayout layout;
    std::string error;
    ASSERT_TRUE(
        DockLayout::Parse(nlohmann::json::parse(R"({"sell":{"kind":"Crane","x":-8,"z":4}})"), layout, error))
        << error;
    EXPECT_TRUE(layout.crane);
    EXPECT_FLOAT_EQ(layout.sell.x, -8.0f);
    EXPECT_FLOAT_EQ(layout.sell.z, 4.0f);
    // Comparing with a default-built layout instead of fixed numbers keeps this test valid when
    // the default places move.
    const DockLayout defaults;
    EXPECT_FLOAT_EQ(layout.next.x, defaults.next.x);
    EXPECT_FLOAT_EQ(layout.upgrade.x, defaults.upgrade.x);
}
