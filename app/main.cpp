/*
 * Chooses what to run from the arguments and returns its exit status. The order of the checks
 * matters: autoplay is taken out before the general parser, which does not know the word, while
 * help and progress are answered before the search for the pictures and so work without them.
 * Whatever is left starts the game.
 */
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/autoplay_command.h"
#include "app/command_line.h"
#include "app/game_app.h"
#include "app/progress_command.h"
#include "engine/data_directory.h"
#include "engine/game_data.h"

namespace {

// Every way of running that draws needs the pictures; without them, one clear line.
bool GameDataFound() {
    const engine::GameData::Location data = engine::GameData::FindForThisProgram();
    if (!data.root.empty()) return true;
    std::cerr << "rescue-crew: " << engine::GameData::MissingMessage(data) << "\n";
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // Leaves out the program's own name, so the first element is the first real argument.
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args.front() == "autoplay") {
        if (!GameDataFound()) return 1;
        // Passes on only what follows the word "autoplay".
        return RunAutoplayCommand({args.begin() + 1, args.end()}, std::cout, std::cerr);
    }
    app::ParseResult parsed = app::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::cerr << "rescue-crew: " << parsed.error << "\n\n" << app::Usage();
        return 2;
    }
    const app::Options& o = parsed.options;
    if (o.help) {
        std::cout << app::Usage();
        return 0;
    }
    if (!o.progress.empty()) {
        // Without --data-dir an empty string goes in, and the environment is left to decide the
        // folder.
        auto dir =
            engine::DataDirectory::Resolve(o.dataDir.value_or(""), engine::DataDirectory::Environment::FromProcess());
        if (dir.empty()) {
            std::cerr << "rescue-crew: no data directory (set HOME or XDG_DATA_HOME, or pass --data-dir)\n";
            return 2;
        }
        return RunProgressCommand(o.progress, dir, std::cout, std::cerr);
    }
    if (!GameDataFound()) return 1;
#ifdef __EMSCRIPTEN__
    // The browser's frame loop outlives main, and with it the game.
    static auto* game = new app::GameApp(o, std::cout, std::cerr);
    return game->Run();
#else
    app::GameApp game(o, std::cout, std::cerr);
    return game.Run();
#endif
}
