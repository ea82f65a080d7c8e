#pragma once
// The package manager of a desktop: a package counts as installed when the desktop knows an app for it,
// either an application entry ("<name>.desktop" in the XDG applications folders) or an executable on
// PATH. Which name stands for a package comes from a settings map; a package without an entry in the
// map is looked up as the entry "<package id>.desktop" (the name Flatpak and many stores give).
// Launching runs the entry's command, or the executable, as an argument list, never through a shell.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/services/PackageManager.h"

namespace engine {

class DesktopPackageManager : public PackageManager {
public:
    // Package id -> "name.desktop" (an application entry) or "name" (an executable on PATH).
    using ProgramMap = std::map<std::string, std::string, std::less<>>;

    // The folders default to $XDG_DATA_HOME/applications and each $XDG_DATA_DIRS/applications, the
    // executables' path to $PATH.
    explicit DesktopPackageManager(ProgramMap programs);
    DesktopPackageManager(ProgramMap programs, std::vector<std::filesystem::path> applicationFolders,
                          std::vector<std::filesystem::path> searchPath);

    bool HasLaunchIntent(std::string_view packageId, std::string& error) override;
    bool Launch(std::string_view packageId, std::string& error) override;

    // The command of an application entry's Exec value as an argument list: quoting undone, field
    // codes (%f, %U, ...) dropped, "%%" kept as "%". Empty when the value cannot be read.
    static std::vector<std::string> SplitExec(std::string_view exec);

private:
    // The argument list that launches the package; empty with `error` when there is none.
    std::vector<std::string> Command(std::string_view packageId, std::string& error) const;
    std::filesystem::path FindExecutable(std::string_view name) const;
    std::vector<std::string> FromEntry(const std::string& entry, std::string& error) const;

    ProgramMap programs_;
    std::vector<std::filesystem::path> applicationFolders_;
    std::vector<std::filesystem::path> searchPath_;
};

}  // namespace engine
