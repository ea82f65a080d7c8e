#pragma once
// Shows the equipped weapon: its attachment in the skeleton's gun slots and the matching gun objects
// in the hands, whose children give the muzzle and the particle effects.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SkeletonAnimation;
struct Attachment;
struct AttachmentSet;
}  // namespace engine
class PlayerAimController;
class PlayerFire;
class PlayerEffectController;

class PlayerWeapon : public engine::Component {
public:
    engine::Weak<PlayerAimController> playerAimController;
    engine::Weak<PlayerFire> playerFire;
    engine::Weak<PlayerEffectController> playerEffectController;
    // Child c of a holder is the group of weapon class c; child i of a group is the gun of index i.
    engine::Weak<engine::GameObject> gunLHolder, gunRHolder;
    engine::Weak<engine::GameObject> lWeaponTrans, rWeaponTrans;
    // Fills an empty class group with one gun object per weapon of the catalogue, the first time a
    // weapon of that class is equipped (the catalogue is read after the hero is built). Set by the prefab.
    std::function<void(engine::GameObject& group, int levelWeapon)> makeGuns;
    engine::Weak<engine::SkeletonAnimation> skeletonAnimation;
    std::string attachmentName = "01/gun";
    // The loose weapon attachments (data/skeletons/weapons.json); the skeleton's own skins are
    // looked in first.
    std::shared_ptr<const engine::AttachmentSet> weaponAttachments;
    int gunSlot = -1, gunSlot2 = -1;  // the slots "gun" and "gun2"
    const engine::Attachment* gunAttachment = nullptr;
    const engine::Attachment* gun2Attachment = nullptr;

    void OnStart();
    void ChangeWeapon(int levelWeapon, int weaponIndex, const std::string& attachmentName);
    void UpdateSprite();
    void UpdateWeapon();

private:
    // Finds the slots and the attachments of `attachmentName`.
    void Resolve();
};
