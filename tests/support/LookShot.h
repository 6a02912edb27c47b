#pragma once
// The look tests' camera: renders the engine's current frame to `<fileName>.png` in the
// working folder (kept, so a person can open what the test measured) and reads the
// picture back for measuring.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "engine/runtime/Engine.h"

inline std::shared_ptr<engine::Texture> ShootLook(engine::Engine& engine, const std::string& fileName) {
    const std::filesystem::path path = std::filesystem::current_path() / (fileName + ".png");
    std::string error;
    EXPECT_TRUE(engine.SaveScreenshot(path.string(), &error)) << error;
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto picture = engine::Texture::Decode(bytes, &error);
    EXPECT_NE(picture, nullptr) << error;
    return picture;
}
