#pragma once
// The skin catalogue, read-only at run time, and the win panel's free-skin cursor.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"
#include "game/economy/SkinInfo.h"

class SkinDataHolder : public engine::Component, public engine::SingleInstance<SkinDataHolder> {
public:
    // The catalogue is reached as SkinDataHolder::Instance.
    static inline engine::Weak<SkinDataHolder>& Instance = SingleInstance<SkinDataHolder>::instance;

    std::vector<SkinInfo> iconSkinList;
    int freeSkinIndex = 0;

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }

    // The record at `skinIndex` (ids equal positions), or null with an error logged.
    const SkinInfo* GetSkin(int skinIndex) const;
    int GetSkinCount() const { return static_cast<int>(iconSkinList.size()); }
};
