#pragma once
// The sea items a stage template places ("seaItems"): sharks and wrecked ships with their
// rewards, and merchant-ship spots with their price and the route their ships sail to the
// dock. Each entry:
//
//   {"kind": "Shark" | "WreckedShip", "x": X, "z": Z, "reward": {"type": "Gem", "amount": 5}}
//   {"kind": "MerchantShip", "x": X, "z": Z, "heading": DEG, "price": {"type": "Free", "amount": 0},
//    "route": [[X, Z], ...]}   (the spot is the route's start; the last point is by the dock)
//
// Places are world units from the stage's centre.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "game/core/Enums.h"

namespace engine {
class Transform;
}

struct SeaItemLayout {
    struct Spot {
        ItemType kind = ItemType::Shark;
        engine::Vector2 place{0.0f};
        float heading = 0.0f;
        PriceType priceType = PriceType::Money;  // the reward, or the merchant's price
        int amount = 0;
        std::vector<engine::Vector2> route;  // merchant ships only, after the spot itself
    };
    static constexpr size_t MaxSpots = 16;
    static constexpr size_t MaxRoutePoints = 16;

    std::vector<Spot> spots;

    // False with `error` naming the entry and member when `items` is malformed.
    static bool Parse(const nlohmann::json& items, SeaItemLayout& out, std::string& error);

    // The models shared by every stage built from the templates.
    struct Meshes;
    static std::shared_ptr<Meshes> CreateMeshes();
    // Builds the spots as children of the stage's root.
    static void Build(const SeaItemLayout& layout, engine::Transform& stageRoot, const Meshes& meshes);
};
