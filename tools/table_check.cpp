// Checks the data tables of an assets folder the way the game loads them, and prints
// every problem with its file, data row and column.
//
//   table_check ASSETS_DIR
//
// Exit status: 0 when every table loads cleanly, 1 when any table fails to load or holds
// a repeated key or an odd mission count, 2 on a usage error.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "game/data/DataManager.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s ASSETS_DIR\n", argc > 0 ? argv[0] : "table_check");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    std::error_code error;
    if (!std::filesystem::is_directory(root, error)) {
        std::fprintf(stderr, "table_check: %s is not a folder\n", root.string().c_str());
        return 2;
    }
    // The checker prints the problems itself, once each.
    engine::Log::SetEchoToStderr(false);
    engine::Assets::SetRoot(root);

    engine::Engine engine;
    DataManager* data = DataManager::instance();
    bool complete = false;
    data->Load([&complete] { complete = true; });

    for (const std::string& message : data->LoadErrors()) std::printf("error: %s\n", message.c_str());
    for (const std::string& message : data->DataWarnings()) std::printf("warning: %s\n", message.c_str());
    if (!complete && data->LoadErrors().empty()) std::printf("error: the tables did not finish loading\n");

    const bool clean = complete && data->LoadErrors().empty() && data->DataWarnings().empty();
    if (clean) std::printf("%zu table files OK\n", DataManager::TableFiles().size());
    return clean ? 0 : 1;
}
