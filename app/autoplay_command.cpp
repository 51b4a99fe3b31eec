/*
 * Parses the arguments, then prints the error with the usage (status 2), prints the usage on
 * request (status 0), or hands the options to a runner whose result becomes the exit status.
 */
#include "app/autoplay_command.h"

#include <ostream>

#include "autoplay/autoplay_options.h"
#include "autoplay/autoplay_runner.h"

int RunAutoplayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    autoplay::AutoplayParse parsed = autoplay::ParseAutoplayArgs(args);
    if (!parsed.error.empty()) {
        err << "rescue-crew autoplay: " << parsed.error << "\n\n" << autoplay::AutoplayUsage();
        return 2;
    }
    if (parsed.options.help) {
        out << autoplay::AutoplayUsage();
        return 0;
    }
    autoplay::AutoplayRunner runner(parsed.options, out, err);
    return runner.Run();
}
