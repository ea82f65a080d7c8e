#pragma once
// The shop met at a level's shop position: the weapon shop (three locked weapons for gold) or the lucky
// shop (three gift boxes, the first free, the others for a rewarded ad). Leaving it ends the level as won.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SingleInstance.h"
#include "game/core/GameMode.h"
#include "game/economy/SkinInfo.h"
#include "game/economy/WeaponInfo.h"
#include "game/ui/UIPanelAbstract.h"

namespace engine {
class GameObject;
class Button;
class Image;
class Text;
struct Sprite;
}  // namespace engine
class UIManager;

class UIShopPanel : public UIPanelAbstract, public engine::SingleInstance<UIShopPanel> {
public:
    enum class BestReward { Weapon = 0, Skin = 1, Money = 2 };
    enum class FirstReward { Money = 0, Pistol = 1, Sub = 2 };

    engine::Weak<UIManager> uIManager;

    // Weapon shop. Child 0 of a slot shows the weapon, child 1 tells that the slot is empty.
    engine::Weak<engine::GameObject> weaponShop, moneyShop;
    engine::Weak<engine::GameObject> GiftWeapon1Group, GiftWeapon2Group, GiftWeapon3Group;
    engine::Weak<engine::Button> GiftWeapon1Btn, GiftWeapon2Btn, GiftWeapon3Btn;
    engine::Weak<engine::GameObject> OnrewardWeapon1, OnrewardWeapon2, OnrewardWeapon3;
    engine::Weak<engine::Image> giftWeapon1Img, giftWeapon2Img, giftWeapon3Img;
    engine::Weak<engine::Text> gift1PriceText, gift2PriceText, gift3PriceText;
    engine::Weak<engine::GameObject> weaponInfo;  // the popup
    engine::Weak<engine::Text> nameWeaponText, damagePerBullet, bulletPerShot, totalBullet;
    std::vector<int> idPistolsLockList, idSubLockList, idSuperLockList, idAutoLockList;
    int idGift1 = -1, idGift2 = -1, idGift3 = -1;
    LevelWeapon levelWeapon1 = LevelWeapon::Pistols, levelWeapon2 = LevelWeapon::SubmachineGuns,
                levelWeapon3 = LevelWeapon::Pistols;

    // Lucky shop. A box's content view: child 0 weapon (its child 2 the picture), child 1 skin (same),
    // child 2 gold (a text).
    engine::Weak<engine::GameObject> groupRandom1, groupRandom2, groupRandom3;
    engine::Weak<engine::GameObject> giftGroup1, giftGroup2, giftGroup3;
    engine::Weak<engine::Image> giftRandom1Img, giftRandom2Img, giftRandom3Img;
    engine::Weak<engine::GameObject> OnrewardRandom1, OnrewardRandom2, OnrewardRandom3;
    engine::Weak<engine::Button> freeButton1, freeButton2, freeButton3;
    engine::Weak<engine::Button> adsButton1, adsButton2, adsButton3;
    engine::Weak<engine::Image> bestPriceImg, backgroundBestPriceImg;
    std::shared_ptr<const engine::Sprite> moneySprite;
    BestReward bestReward = BestReward::Weapon;
    int idBestRewardWeapon = 0;
    LevelWeapon levelBestRewardWeapon = LevelWeapon::Pistols;
    int idBestRewardSkin = 0;
    int idBestRewardBox = 0;
    int rewardMoney1 = 0, rewardMoney2 = 0, rewardMoney3 = 0;
    std::vector<int> rewardMoney1List{50, 100, 150};
    std::vector<int> rewardMoney2List{200, 250};
    std::vector<int> rewardMoney3List{500, 600, 800, 900};
    float randomGift = -1;
    int currentOpenIndex = 0;
    FirstReward firstReward = FirstReward::Money;
    int firstRewardWeaponId = 0;
    engine::RoutineHandle hideWeaponInfo;

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }

    void OnStart() override;
    void UpdateUI() override {}
    void ActivePanel() override;
    void DeactivePanel() override;
    void OnPress_BackKey() override {}

    void OpenShop(ShopType shop);

    void OnClickGiftWeapon1();
    void OnClickGiftWeapon2();
    void OnClickGiftWeapon3();
    void OnMouseDown_WeaponInfo1();
    void OnMouseDown_WeaponInfo2();
    void OnMouseDown_WeaponInfo3();

    void OnClickFreeGiftRandom1();
    void OnClickFreeGiftRandom2();
    void OnClickFreeGiftRandom3();
    void OnClickAdsRandomGift1();
    void OnClickAdsRandomGift2();
    void OnClickAdsRandomGift3();
    void OnAdReward_RandomGift1();
    void OnAdReward_RandomGift2();
    void OnAdReward_RandomGift3();
    void OnAdReward_GiftWeapon3() {}  // no button asks for it

    void OnClickBackBtn();

    // The rules, public for the scene tests.
    void CheckWeapon();
    void SetupWeaponShop();
    void SetupLuckyShop();
    void SetFirstGiftWithLowerGun();
    // The prize of box `box` (0-2) opened by an ad, decided and given at once.
    void ResetGiftOnClick(int box);

    // Pictures of catalogue entries; set by the scene (tests may leave them empty).
    std::function<std::shared_ptr<const engine::Sprite>(const WeaponInfo&)> weaponSprite;
    std::function<std::shared_ptr<const engine::Sprite>(const SkinInfo&)> skinSprite;

private:
    struct WeaponSlot {
        engine::Weak<engine::GameObject>& group;
        engine::Weak<engine::Button>& button;
        engine::Weak<engine::GameObject>& bought;
        engine::Weak<engine::Image>& picture;
        engine::Weak<engine::Text>& price;
        int& id;
        LevelWeapon& levelWeapon;
    };
    struct GiftBox {
        engine::Weak<engine::GameObject>& group;
        engine::Weak<engine::GameObject>& content;
        engine::Weak<engine::Image>& closed;
        engine::Weak<engine::GameObject>& opened;
        engine::Weak<engine::Button>& freeButton;
        engine::Weak<engine::Button>& adsButton;
    };
    enum class BoxView { Weapon = 0, Skin = 1, Gold = 2 };

    WeaponSlot Slot(int k);  // k = 1..3
    GiftBox Box(int k);      // k = 1..3
    std::vector<int>& LockList(LevelWeapon levelWeapon);
    void BuyWeapon(int k);
    void ShowWeaponInfo(int k);
    void SetBestGift(int box);
    void SetNormalGift(int a, int b);
    void SetPrizePreview(int box);
    void ShowBoxView(int box, BoxView view);
    void FreePick(int k);
    void AdsPick(int k);
    void AdPaid(int k);
    void LogLuckyShop() const;
    engine::Routine ShowOneAfterAnother(std::vector<engine::Weak<engine::GameObject>> objects);
    engine::Routine HideWeaponInfoLater();

    std::array<bool, 3> boxOpened_{};
    engine::RoutineHandle showing_;
    bool leaving_ = false;
};
