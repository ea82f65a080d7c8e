#pragma once
// The operating system's package manager as the game sees it: whether another app can be launched,
// and launching it. Package ids are reverse-domain names ("com.maker.game").
#include <string>
#include <string_view>

namespace engine {

class PackageManager {
public:
    virtual ~PackageManager() = default;
    // Whether the system holds a way to launch the package. False with `error` set when the system
    // could not answer (an error, not an absence).
    virtual bool HasLaunchIntent(std::string_view packageId, std::string& error) = 0;
    // Starts the package's app. False with `error` set when it is not there or would not start.
    virtual bool Launch(std::string_view packageId, std::string& error) = 0;
};

// A reverse-domain package id: dot-separated parts of letters, digits and '_', at least two, each
// starting with a letter, 255 bytes at most. Nothing else can name a file or reach a command.
bool IsPackageId(std::string_view id);

}  // namespace engine
