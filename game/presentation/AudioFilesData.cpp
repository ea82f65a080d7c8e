/*
 * Loads the clip list of an audio folder and answers lookups by ClipName or by string. Load
 * empties both tables, then checks row by row: a malformed row is reported and skipped, the others
 * join clips_, and those with a clipType also join audioFiles, sharing the clip. Both lookups scan
 * in list order, so the first of duplicate names wins.
 */
#include "game/presentation/AudioFilesData.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "game/scene/DataReader.h"

namespace {
// Only plain names inside the audio folder: no way out of it through the list.
bool IsPlainFileName(const std::string& file) {
    const std::filesystem::path p(file);
    // Comparing with filename() refuses folder parts: "a.wav" equals its own filename, "sub/a.wav"
    // does not. "." and ".." would pass that test, so they are named.
    return !file.empty() && p.is_relative() && p.has_filename() && p.filename() == p && file != "." && file != "..";
}
}  // namespace

bool AudioFilesData::Load(const std::filesystem::path& audioFolder) {
    audioFiles.clear();
    clips_.clear();
    DataReader r(audioFolder, "clips.json");
    const nlohmann::json* list = r.Member(r.root(), "", "clips", true, true);
    if (!list) return false;
    if (list->size() > kMaxClips) {
        r.Fail("clips", "has more than 512 entries");
        return false;
    }
    clips_.reserve(list->size());
    for (size_t i = 0; i < list->size(); ++i) {
        const std::string where = "clips[" + std::to_string(i) + "]";
        const nlohmann::json& row = (*list)[i];
        if (!row.is_object()) {
            r.Fail(where, "expected an object");
            continue;
        }
        std::string name, file, clipType;
        r.Read(row, where, "name", name, true);
        r.Read(row, where, "file", file, true);
        r.Read(row, where, "clipType", clipType, false);
        if (!IsPlainFileName(file)) {
            r.Fail(where + ".file", "expected a file name inside the audio folder");
            continue;
        }
        AudioFile audioFile;
        const bool inTable = !clipType.empty();
        if (inTable) {
            const std::optional<ClipName> clipName = ClipNameFromName(name);
            const std::optional<AudioType> type = AudioTypeFromName(clipType);
            if (!clipName) r.Fail(where + ".name", "is not a ClipName");
            if (!type) r.Fail(where + ".clipType", "expected MusicBG, SFX2D or SFX3D");
            // Leaves only after both checks, so a row with two faults reports both.
            if (!clipName || !type) continue;
            audioFile.clipName = *clipName;
            audioFile.clipType = *type;
        }
        std::shared_ptr<const engine::AudioClip> clip = engine::AudioClip::Load(audioFolder / file);
        if (!clip) r.Fail(where + ".file", "could not be loaded");
        // Copies the pointer before the move below empties it.
        clips_.push_back({name, clip});
        if (inTable) {
            audioFile.clip = std::move(clip);
            audioFiles.push_back(std::move(audioFile));
        }
    }
    return r.ok();
}

const AudioFile* AudioFilesData::Find(ClipName clipName) const {
    // The result points into audioFiles, so it must not be kept across another Load.
    for (const AudioFile& f : audioFiles)
        if (f.clipName == clipName) return &f;
    return nullptr;
}

std::shared_ptr<const engine::AudioClip> AudioFilesData::GetClip(std::string_view name) const {
    // A clip that failed to load gives null just like an unknown name, so callers need only one
    // fallback.
    for (const NamedClip& c : clips_)
        if (c.name == name) return c.clip;
    return nullptr;
}
