/*
 * Turns the words after autoplay into an AutoplayOptions, and holds the usage text.
 * ParseAutoplayArgs walks the words once, from left to right, writing each option straight into
 * the result and stopping at the first error. A caller should look at error first, since the
 * options may be half filled when it is set.
 */
#include "autoplay/autoplay_options.h"

#include "core/vehicle_catalogue.h"
#include "engine/size_text.h"

namespace autoplay {

std::string AutoplayUsage() {
    // The defaults and ranges here are plain text, so they have to be changed by hand together
    // with AutoplayOptions and the checks in ParseAutoplayArgs. The seed 1, the size 1280x720 and
    // the step 1/60 are such copies.
    return "usage: rescue-crew autoplay --vehicle N|all [options]\n"
           "Plays the game headless from its first scene the way a child does, by touch only,\n"
           "until the vehicle's run is back in the main menu.\n"
           "  --vehicle N|all   the vehicle id 0-9, or all ten in the order the selection offers them\n"
           "  --data-dir DIR    keep progress in DIR (default: a fresh folder, removed afterwards)\n"
           "  --shots DIR       write a PNG of every scene at its start, half-way and end\n"
           "  --record-audio FILE  hear the run through the real mixer into a WAV file and report\n"
           "                    full-scale samples, loop joins and the loudness of every clip\n"
           "  --seed S          seed the game and the bot (default 1)\n"
           "  --mistakes        miss, drop in wrong places, tap at random, press Back and Skip\n"
           "  --size WxH        screen size in pixels (default 1280x720)\n"
           "  --window          play in a window at real speed, to watch\n"
           "  --expected        succeed when each vehicle gets exactly as far as the game goes\n"
           "                    today (the table in autoplay/expected_ends.cpp); for CI\n"
           "  --draw-every-frame  draw every frame headless too (measuring)\n"
           "  --frame-step S    game seconds each headless frame steps (default 1/60; up to 1/3),\n"
           "                    to play as on a slow tablet whose frames come late\n"
           "Exit status: 0 done, 1 the run did not finish (the reason is printed), 2 bad arguments.\n";
}

AutoplayParse ParseAutoplayArgs(const std::vector<std::string>& args) {
    AutoplayParse r;
    AutoplayOptions& o = r.options;
    // Captures r by reference, so the returned copy carries the message along with the options
    // read so far.
    auto fail = [&](std::string message) {
        r.error = std::move(message);
        return r;
    };
    bool vehicleGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value, so the loop's own ++i then passes it and does not read it as an
        // option. At the end of the list it returns null and leaves i alone.
        auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
        if (a == "--vehicle") {
            const std::string* v = value();
            if (!v) return fail("--vehicle needs a vehicle id 0-9 or all");
            // A repeated --vehicle replaces the earlier one: --vehicle 3 --vehicle 5 plays only 5,
            // and all is set again to match.
            o.vehicles.clear();
            if (*v == "all") {
                o.all = true;
                for (int id : VehicleCatalogue::ProgressionOrder()) o.vehicles.push_back(id);
            } else {
                int id = -1;
                // Two checks: the text must be a number, and the catalogue must have a vehicle
                // with that id.
                if (!engine::ParseNumber(*v, id) || !VehicleCatalogue::Find(id))
                    return fail("--vehicle needs a vehicle id 0-9 or all, not \"" + *v + "\"");
                o.all = false;
                o.vehicles.push_back(id);
            }
            vehicleGiven = true;
        } else if (a == "--data-dir") {
            const std::string* v = value();
            // An empty value is refused because the optional would then be set, and the runner
            // would take it as a chosen folder.
            if (!v || v->empty()) return fail("--data-dir needs a folder");
            o.dataDir = *v;
        } else if (a == "--shots") {
            const std::string* v = value();
            if (!v || v->empty()) return fail("--shots needs a folder");
            o.shotsDir = *v;
        } else if (a == "--record-audio") {
            const std::string* v = value();
            if (!v || v->empty()) return fail("--record-audio needs a file");
            o.recordAudio = *v;
        } else if (a == "--seed") {
            const std::string* v = value();
            if (!v || !engine::ParseNumber(*v, o.seed)) return fail("--seed needs a whole number");
        } else if (a == "--size") {
            const std::string* v = value();
            if (!v || !engine::ParseScreenSize(*v, o.size))
                return fail("--size needs WIDTHxHEIGHT in pixels, e.g. 1024x768");
        } else if (a == "--mistakes") {
            o.mistakes = true;
        } else if (a == "--window") {
            o.window = true;
        } else if (a == "--expected") {
            o.expected = true;
        } else if (a == "--draw-every-frame") {
            o.drawEveryFrame = true;
        } else if (a == "--frame-step") {
            const std::string* v = value();
            if (!v || !engine::ParseFrameStep(*v, o.frameStep))
                return fail("--frame-step needs game seconds above 0 and at most 0.333, e.g. 0.16");
        } else if (a == "--help" || a == "-h") {
            // Returns at once, so --help works without --vehicle and later words are not looked
            // at. An error in an earlier word has already been returned.
            o.help = true;
            return r;
        } else {
            return fail("unknown autoplay option \"" + a + "\"");
        }
    }
    // Checked after the loop, so --vehicle may stand anywhere among the options.
    if (!vehicleGiven) return fail("autoplay needs --vehicle N or --vehicle all");
    return r;
}

}  // namespace autoplay
