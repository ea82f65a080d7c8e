/*
 * Checks a skin index at both ends before handing out a pointer into the catalogue's own list.
 */
#include "game/economy/SkinDataHolder.h"

#include "engine/core/Log.h"

const SkinInfo* SkinDataHolder::GetSkin(int skinIndex) const {
    if (skinIndex < 0) {
        engine::Log::Error("skinIndex < 0");
        return nullptr;
    }
    if (skinIndex >= GetSkinCount()) {
        engine::Log::Error("skinIndex>= iconSkinList.Count");
        return nullptr;
    }
    return &iconSkinList[skinIndex];
}
