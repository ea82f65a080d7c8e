#pragma once
// The hero as the inventory and reward panels show him: a figure drawn inside the interface in a skin
// and with a weapon of the panel's choosing, idling in real time (the panels open over a paused game).
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace engine {
class AnimationState;
class Skeleton;
class Text;
struct Attachment;
struct AttachmentSet;
class SkeletonData;
}  // namespace engine

class UIHeroFigure : public engine::Graphic {
public:
    // Skeleton units spread over the rectangle's height; the figure stands on the bottom edge.
    float figureHeight = 2.3f;
    std::string animation = "idle";
    bool animate = true;

    UIHeroFigure();
    ~UIHeroFigure() override;

    void Setup(std::shared_ptr<const engine::SkeletonData> data, std::shared_ptr<const engine::AttachmentSet> weapons);
    // False, and the skin worn stays, when the figure has no skin of that name.
    bool ShowSkin(std::string_view animSkin);
    // The weapon attachment in both hands; an unknown name leaves the hands as they are.
    void ShowWeapon(std::string_view attachmentName);
    std::string_view skinName() const;
    const std::string& weaponName() const { return weapon_; }

    void Update() override;
    void DrawGraphic(engine::DrawList& list, float alpha, int order) override;
    bool RaycastHit(engine::Vector2) const override { return false; }

private:
    void Pose();
    std::unique_ptr<engine::Skeleton> skeleton_;
    std::unique_ptr<engine::AnimationState> state_;
    std::shared_ptr<const engine::AttachmentSet> weapons_;
    std::string weapon_;
    int gunSlot_ = -1, gunSlot2_ = -1;
    const engine::Attachment* gun_ = nullptr;
    const engine::Attachment* gun2_ = nullptr;
};

// What each of the four panels keeps of its preview: the figure and the weapon it holds.
struct SkinPreview {
    engine::Weak<UIHeroFigure> previewAnim;
    std::string attachmentName = "01/gun";
    bool wasInit = false;

    // The equipped skin (a saved index outside the list is put back to the first skin) and weapon.
    void ShowEquipped();
    // Skin `index` of the catalogue with its name in `nameTxt`; the equipped weapon in the hands.
    void ShowOffered(int index, const engine::Weak<engine::Text>& nameTxt);

private:
    void ShowEquippedWeapon();
};
