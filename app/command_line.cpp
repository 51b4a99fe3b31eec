/*
 * Turns the argument list into an Options value or one error message, stopping at the first
 * argument it cannot accept. A first word of "progress" takes a path of its own that collects the
 * words for another command; otherwise one loop walks the list, and its index steps over an
 * option's value as well as its name. Nothing is printed or carried out here, so the caller has to
 * act on the result and look at the error first.
 */
#include "app/command_line.h"

#include "core/vehicle_catalogue.h"
#include "engine/size_text.h"

namespace app {

// The ranges in this text are typed by hand: a change to Options::kMaxSpeed or
// VehicleCatalogue::Count has to be repeated here.
std::string Usage() {
    return "usage: rescue-crew [options]\n"
           "       rescue-crew progress show | reset | set NAME[INDEX]=true|false [--data-dir DIR]\n"
           "       rescue-crew autoplay --vehicle N|all [...]   (rescue-crew autoplay --help)\n"
           "options:\n"
           "  --fullscreen         open the window fullscreen\n"
           "  --headless           run without a window (no display needed)\n"
           "  --scene NAME         start in the named scene (development)\n"
           "  --frames N           stop after N frames\n"
           "  --screenshot FILE    write a PNG of the last frame\n"
           "  --draw-every-frame   headless: draw every frame, not only the captured ones\n"
           "  --gallery FILE       render every sprite of the game into one PNG and exit\n"
           "  --data-dir DIR       keep progress and settings in DIR\n"
           "  --size WxH           window size, and the headless picture's size (default 1280x720)\n"
           "  --seed N             seed the random choices\n"
           "  --bot N              after the menu, the self-play bot plays vehicle N (0-9)\n"
           "  --speed N            the bot plays N times as fast as real time (1-16)\n"
           "  --frame-step S       headless: each frame steps S game seconds (default 1/60, up to 1/3)\n"
           "  --mute               start with the sound off\n"
           "  --stats              show frames per second, frame time and memory (F3 toggles)\n"
           "  --help               show this text\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    // Returns a copy of r, so a failed parse still carries the options read before the bad
    // argument.
    auto fail = [&](std::string message) {
        r.error = std::move(message);
        return r;
    };
    std::size_t i = 0;
    // The word counts only in first place; later in the list it ends up as an unknown argument.
    if (!args.empty() && args[0] == "progress") {
        // The subcommand's own arguments pass through; only --data-dir is ours.
        for (i = 1; i < args.size(); ++i) {
            if (args[i] == "--data-dir") {
                // An empty one would fall back to the player's own folder.
                if (i + 1 >= args.size() || args[i + 1].empty()) return fail("--data-dir needs a directory");
                o.dataDir = args[++i];
            } else {
                o.progress.push_back(args[i]);
            }
        }
        // main recognises the subcommand by this list not being empty, so an empty one would start
        // the game instead.
        if (o.progress.empty()) return fail("progress needs one of: show, reset, set NAME[INDEX]=true|false");
        return r;
    }
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i only when there is a value to take. Text that begins with "--" counts as the
        // next option, so "--scene --mute" fails instead of looking for a scene called "--mute"; a
        // single dash passes, and "--frames -5" is refused by the range check. The reference a
        // stays on the option's name after i moves on, so messages can still use it.
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return nullptr;
            (void)what;
            return &args[++i];
        };
        if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--draw-every-frame") {
            o.drawEveryFrame = true;
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--stats") {
            o.stats = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--scene" || a == "--screenshot" || a == "--gallery" || a == "--data-dir") {
            const std::string* v = value(a.c_str());
            // An empty string gets through value(), so it is refused here.
            if (!v || v->empty()) return fail(a + " needs a value");
            if (a == "--scene") o.scene = *v;
            if (a == "--screenshot") o.screenshot = *v;
            if (a == "--gallery") o.gallery = *v;
            if (a == "--data-dir") o.dataDir = *v;
        } else if (a == "--frames") {
            const std::string* v = value("N");
            long long n = 0;
            // Zero is refused as well; a run without a limit is asked for by leaving the option
            // out.
            if (!v || !engine::ParseNumber(*v, n) || n <= 0) return fail("--frames needs a whole number above 0");
            o.frames = n;
        } else if (a == "--size") {
            const std::string* v = value("WxH");
            glm::ivec2 size;
            if (!v || !engine::ParseScreenSize(*v, size))
                return fail("--size needs WIDTHxHEIGHT in pixels, e.g. 1024x768");
            o.size = std::pair<int, int>(size.x, size.y);
        } else if (a == "--seed") {
            const std::string* v = value("N");
            std::uint64_t n = 0;
            if (!v || !engine::ParseNumber(*v, n)) return fail("--seed needs a whole number");
            o.seed = n;
            // Zero is a valid seed and also the default, so only this flag tells whether one was
            // given.
            o.seedGiven = true;
        } else if (a == "--bot") {
            const std::string* v = value("N");
            int id = -1;
            // The id starts at -1 and must end below Count, so it can be used as a catalogue
            // position.
            if (!v || !engine::ParseNumber(*v, id) || id < 0 || id >= VehicleCatalogue::Count)
                return fail("--bot needs a vehicle id 0-9");
            o.bot = id;
        } else if (a == "--speed") {
            const std::string* v = value("N");
            int n = 0;
            if (!v || !engine::ParseNumber(*v, n) || n < 1 || n > Options::kMaxSpeed)
                return fail("--speed needs a whole number 1-" + std::to_string(Options::kMaxSpeed));
            o.speed = n;
        } else if (a == "--frame-step") {
            const std::string* v = value("S");
            if (!v || !engine::ParseFrameStep(*v, o.frameStep))
                return fail("--frame-step needs game seconds above 0 and at most 0.333, e.g. 0.16");
        } else {
            return fail("unknown argument: " + a);
        }
    }
    return r;
}

}  // namespace app
