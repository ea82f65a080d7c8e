/*
 * Turns the command line into one of four outcomes, tried in order: a usage error, the help text,
 * a notification listing, or the app, whose return value becomes the exit code.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Options.h"
#include "engine/platform/Application.h"
#include "engine/services/DesktopNotificationService.h"

int main(int argc, char** argv) {
    // Skips argv[0]: `korvane --showcase` yields the single string "--showcase".
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseOptions(args);
    // Tested before help, so a parse error still exits with 2 when both are set.
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "korvane: %s\n\n%s", parsed.error.c_str(), UsageText().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::printf("%s", UsageText().c_str());
        return 0;
    }
    if (parsed.options.listNotifications) {
        // Must precede the persistentDataPath() call below, or the listing would read another
        // folder; an empty dataDir leaves the path as it is.
        if (!parsed.options.dataDir.empty()) engine::Application::SetPersistentDataPath(parsed.options.dataDir);
        for (const std::string& line :
             engine::DesktopNotificationService::Describe(engine::Application::persistentDataPath()))
            std::printf("%s\n", line.c_str());
        return 0;
    }
    return app::Run(parsed.options);
}
