#pragma once
// Where a stage's dock puts its zones, read from the stage template's "dockZones" member:
// each zone's place on the dock (x, z from the dock's centre), the store zones' docking
// heading and camera view, the sell zone's kind (plain pile or crane), the next-stage
// gate's first waypoint, and the tutorial's pointer at sea. Every member is optional;
// the defaults are the dock every stage had before.
//
// "dockZones": {
//   "sell": {"kind": "Crane", "x": -10, "z": 3},
//   "upgrade": {"x": -4.5, "z": 3, "heading": 0, "view": "Shop"},
//   "shop": {...}, "costume": {..., "view": "Costume"},
//   "next": {"x": 17, "z": 3, "moveTarget": {"x": 17, "z": 16}},
//   "tutorial": {"x": 0, "z": 30}
// }

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "game/dock/Zone_PopupOpen.h"

class ShopArea;

struct DockLayout {
    struct Place {
        float x = 0.0f, z = 3.0f;
        float heading = 0.0f;  // degrees; 0 faces +z (out to sea)
        DockView view = DockView::Shop;
    };
    bool crane = false;  // the sell zone is the crane
    Place sell{-10.0f, 3.0f};
    Place upgrade{-4.5f, 3.0f};
    Place shop{1.0f, 3.0f};
    Place costume{6.5f, 3.0f, 0.0f, DockView::Costume};
    Place next{17.0f, 3.0f};
    engine::Vector2 moveTarget{17.0f, 16.0f};
    engine::Vector2 tutorial{0.0f, 30.0f};

    // The models a template's docks share (a template makes them once).
    struct Meshes;
    static std::shared_ptr<Meshes> CreateMeshes();

    // Reads the "dockZones" member; false with `error` naming the entry.
    static bool Parse(const nlohmann::json& dockZones, DockLayout& layout, std::string& error);
    // Builds the pier, the five zones with their pads, signs, crane and gate, the stage label
    // and the tutorial pointer under `area`, and wires them into its ShopArea.
    static ShopArea* Build(const DockLayout& layout, engine::GameObject& area, const Meshes& meshes);
};
