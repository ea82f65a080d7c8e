#pragma once
// What the main-mode and the challenge level managers share: one inactive template per level under
// `levelsParent`, by zero-based index, each built from its own level file; every play gets a fresh copy
// built from the template's record.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "game/levelflow/LevelFile.h"

class LevelCatalogue : public engine::Component {
public:
    engine::Weak<engine::GameObject> levelsParent;  // its children are the level templates, in level order
    std::vector<engine::Weak<engine::GameObject>> levels;
    int startCount = 0;

    void OnStart();
    bool IsLevelable(int levelIndex) const { return levelIndex >= 0 && levelIndex < static_cast<int>(levels.size()); }
    engine::GameObject* GetLevel(int levelIndex) const;
    // Answers before the start too: the save repair asks first.
    int GetLevelCount() const;

    // A copy of the level likely to be played next, built a few frames after the ask, asleep under an
    // inactive holder: the frame that swaps levels then wakes it instead of building it. Only the last
    // ask counts; an index that is not levelable builds nothing.
    void RequestCopy(int levelIndex);
    // Builds the copy ahead now (a copy of another level built ahead before is destroyed).
    virtual void PrepareCopy(int levelIndex) = 0;
    int preparedIndex() const;  // -1 when none waits
    void Update() override;

protected:
    // The copy built ahead for `level` moved under `parent` when there is one, else a fresh copy; the
    // same tree either way, waking in the same order and drawing the same random numbers.
    template <class Map, class File>
    Map* TakeTemplateCopy(const engine::GameObject& level, engine::Transform* parent);
    template <class Map, class File>
    void PrepareTemplateCopy(int levelIndex);

    // Builds a template for `folder` "000.json", "001.json", ... in turn, numbered on from the templates
    // already there. Stops at the first missing file, and at a broken one (logged, false), so that a
    // level never moves to another index.
    template <class File>
    bool LoadTemplates(const std::filesystem::path& dataFolder, const std::string& folder, std::string_view catalogue);

    // A fresh copy of a template under `parent` (its OnCreate is the caller's); none when the object
    // carries no level map built from a record.
    template <class Map, class File>
    static Map* CopyTemplate(const engine::GameObject& level, engine::Transform* parent);

private:
    engine::GameObject& SpareHolder();
    // The copy's particle emitters in creation order: the ones whose seeds a build draws.
    static std::vector<engine::Weak<engine::ParticleSystem>> Emitters(engine::GameObject& copy);

    engine::Weak<engine::GameObject> spareHolder_;
    engine::Weak<engine::GameObject> spare_;
    engine::Weak<const engine::GameObject> spareOf_;  // the template it copies
    std::vector<engine::Weak<engine::ParticleSystem>> spareEmitters_;
    int spareIndex_ = -1;
    int requested_ = -1;
    int requestDelay_ = 0;
};

template <class File>
bool LevelCatalogue::LoadTemplates(const std::filesystem::path& dataFolder, const std::string& folder,
                                   std::string_view catalogue) {
    if (!levelsParent) return false;
    engine::Scene& scene = levelsParent->scene();
    for (int index = levelsParent->transform().childCount();; ++index) {
        const std::string name = folder + ::LevelFile::FileName(index);
        std::error_code ec;
        if (!std::filesystem::exists(dataFolder / name, ec)) return true;
        auto record = File::Load(dataFolder, name);
        if (!record) {
            engine::Log::Error(engine::Format("{0}: the {1} ends before this level", name, catalogue));
            return false;
        }
        if (record->levelIndex != index)
            engine::Log::Warning(engine::Format("{0}: levelIndex {1} is not its file's index", name, record->levelIndex));
        record->levelIndex = index;
        using Record = typename decltype(record)::value_type;
        engine::GameObject* level =
            File::Build(std::make_shared<const Record>(std::move(*record)), scene, &levelsParent->transform());
        level->SetActive(false);
    }
}

template <class Map, class File>
Map* LevelCatalogue::CopyTemplate(const engine::GameObject& level, engine::Transform* parent) {
    const Map* map = level.GetComponent<Map>();
    if (!map || !map->record) return nullptr;
    auto record = map->record;
    engine::GameObject* copy = level.scene().Instantiate(
        [&](engine::Transform* p) { return File::Build(record, level.scene(), p); }, parent);
    return copy->GetComponent<Map>();
}

template <class Map, class File>
Map* LevelCatalogue::TakeTemplateCopy(const engine::GameObject& level, engine::Transform* parent) {
    requested_ = -1;
    engine::GameObject* spare = spare_.get();
    if (!spare || spareOf_.get() != &level) return CopyTemplate<Map, File>(level, parent);
    spare_.reset();
    spareOf_.reset();
    spareIndex_ = -1;
    // The seeds a build would have drawn now, in the same order.
    for (const auto& e : spareEmitters_)
        if (e) e->SetRandomSeed(engine::Random::NextUInt() | 1u);
    spareEmitters_.clear();
    level.scene().Adopt(*spare, parent);
    return spare->GetComponent<Map>();
}

template <class Map, class File>
void LevelCatalogue::PrepareTemplateCopy(int levelIndex) {
    const engine::GameObject* level = GetLevel(levelIndex);
    if (!level || (spare_ && spareOf_.get() == level)) return;
    if (engine::GameObject* old = spare_.get()) level->scene().Destroy(old);
    // A build draws random numbers (the emitters' seeds); done ahead, it must leave the sequence alone.
    const uint64_t random = engine::Random::State();
    Map* copy = CopyTemplate<Map, File>(*level, &SpareHolder().transform());
    engine::Random::SetState(random);
    spare_ = copy ? &copy->gameObject() : nullptr;
    spareOf_ = copy ? level : nullptr;
    spareIndex_ = copy ? levelIndex : -1;
    spareEmitters_ = copy ? Emitters(copy->gameObject()) : std::vector<engine::Weak<engine::ParticleSystem>>{};
}
