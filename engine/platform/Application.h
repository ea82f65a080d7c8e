#pragma once
// The app as the operating system sees it: where its data lives, what it is called, which version it
// is, whether it has the focus, how it quits and how it sends the player to a web or store page.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Application {
public:
    // The folder for the save file and preferences: the one set with SetPersistentDataPath (the
    // --data-dir switch), else $XDG_DATA_HOME/korvane, else ~/.local/share/korvane. Created on first
    // use; a folder that cannot be created is logged once and still answered.
    static std::filesystem::path persistentDataPath();
    // Empty goes back to the default. The preference store is reopened from the new folder on its
    // next use.
    static void SetPersistentDataPath(const std::filesystem::path& folder);

    static std::string_view version();      // the CMake project version, "0.1.0"
    static std::string_view identifier();   // "com.korvane.game"
    static std::string_view productName();  // "Korvane"
    static std::string_view platform();     // "Linux", "Windows", "macOS", "Android", "iOS", "WebGL"
    // The system's description, "Linux 6.1.0-18-amd64" (kernel name and release).
    static std::string operatingSystem();

    // Frames per second the frame driver aims at.
    static inline int targetFrameRate = 60;

    // Whether the window has the focus (true without an engine).
    static bool isFocused();
    // Asks the running engine to finish after this frame; nothing without one.
    static void Quit();

    // Hands `url` to the desktop's opener (xdg-open) as its one argument, without a shell. Only
    // http:, https:, mailto: and store addresses (market:, itms-apps:, itms-appss:) pass, and only
    // when they hold no spaces, control bytes or characters a shell would act on; anything else is
    // logged and refused. False when refused or when the opener could not be started.
    static bool OpenURL(std::string_view url);
    // Whether OpenURL would accept the address.
    static bool IsOpenableURL(std::string_view url);

    // Starts a program with these arguments (args[0] a path, or a name looked up on PATH), never
    // through a shell, and reaps it when it ends. False, with the reason, when it could not start.
    // Recorded instead of started while RecordOpenedURLsForTests is on.
    static bool StartProgram(const std::vector<std::string>& args, std::string* error = nullptr);

    // Tests: record the opener's argument lists instead of starting it.
    static void RecordOpenedURLsForTests(bool record);
    static const std::vector<std::vector<std::string>>& recordedOpenerCalls();
    // The program OpenURL starts ("xdg-open"); tests may point it at their own.
    static void SetURLOpener(std::string program);
    // Waits for the openers started so far to finish (tests, shutdown); they are reaped as they
    // end anyway.
    static void WaitForOpeners();
};

}  // namespace engine
