/*
 * Lends out positional sources from a list that only grows between starts. OnStart fills it from
 * the parent's children, and GetSFX3DAudio searches it before making another.
 */
#include "game/presentation/SFX3DController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/presentation/SFX3DAudio.h"

void SFX3DController::OnStart() {
    sfx3DAudios.clear();
    if (!sfx3DAudiosParent) return;
    const engine::Transform& parent = sfx3DAudiosParent->transform();
    // Room for as many again: 3 children reserve 6 places.
    sfx3DAudios.reserve(static_cast<size_t>(parent.childCount()) * 2);
    for (engine::Transform* child : parent.children()) {
        if (SFX3DAudio* audio = child->gameObject().GetComponent<SFX3DAudio>()) {
            audio->OnCreate();
            sfx3DAudios.push_back(audio);
        }
    }
}

SFX3DAudio* SFX3DController::GetSFX3DAudio() {
    // The first inactive source wins. It stays free until Active or Play is called on it, so a
    // second request before that returns the same one.
    for (const engine::Weak<SFX3DAudio>& audio : sfx3DAudios)
        if (audio && !audio->IsActive()) return audio.get();
    if (!sfx3DAudioPrf) return nullptr;
    engine::Transform* parent = sfx3DAudiosParent ? &sfx3DAudiosParent->transform() : &transform();
    engine::GameObject* made = gameObject().scene().Instantiate(sfx3DAudioPrf, parent);
    SFX3DAudio* audio = made ? made->GetComponent<SFX3DAudio>() : nullptr;
    if (!audio) {
        engine::Log::Error("SFX3DController: the template makes no SFX3DAudio");
        // An object without the component could never be handed out, so it is removed.
        if (made) gameObject().scene().Destroy(made);
        return nullptr;
    }
    // Finds the source and camera before the caller can play anything.
    audio->OnCreate();
    sfx3DAudios.push_back(audio);
    return audio;
}

void SFX3DController::Clear() {
    for (const engine::Weak<SFX3DAudio>& audio : sfx3DAudios)
        if (audio) audio->Deactive();
}
