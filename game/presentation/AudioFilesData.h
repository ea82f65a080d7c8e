#pragma once
// The clip table: which clip and channel each symbolic sound plays, and every other clip of the game
// (weapons, footsteps, characters) by its name. Read from an audio folder that holds the clips and
// their list "clips.json":
//   {"clips": [{"name": "Background", "file": "Background.wav", "clipType": "MusicBG"},
//              {"name": "ShotPistol", "file": "ShotPistol.wav", "use": "..."}, ...]}
// A row with a `clipType` is a row of the table, its name a ClipName.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/presentation/ClipName.h"

namespace engine {
class AudioClip;
}

struct AudioFile {
    ClipName clipName = ClipName::Default;
    AudioType clipType = AudioType::SFX2D;
    std::shared_ptr<const engine::AudioClip> clip;  // null when its file could not be loaded
};

class AudioFilesData {
public:
    // Most clips are short; a list longer than this is not ours.
    static constexpr size_t kMaxClips = 512;

    std::vector<AudioFile> audioFiles;

    /// Reads `audioFolder`/clips.json and loads every clip it lists. False when anything was wrong (each
    /// fault logged with the file and the field, a clip that fails to load with its file): the table
    /// then holds what could be read, and a row whose clip failed keeps a null clip.
    bool Load(const std::filesystem::path& audioFolder);

    // The first row with that name, or null.
    const AudioFile* Find(ClipName clipName) const;
    // A clip of the list by its name ("ShotPistol"), or null.
    std::shared_ptr<const engine::AudioClip> GetClip(std::string_view name) const;

private:
    struct NamedClip {
        std::string name;
        std::shared_ptr<const engine::AudioClip> clip;
    };
    std::vector<NamedClip> clips_;
};
