/*
 * Runs two shops in one panel: a weapon shop that sells up to three locked weapons for gold, and a
 * lucky shop with one free box and two more opened through ads. OpenShop picks the shop, its setup
 * method fills three slots or boxes, and a routine reveals them one by one. In the lucky shop
 * currentOpenIndex and boxOpened_ decide which picks are still allowed: FreePick must come first,
 * then AdPaid opens the others. Prizes are drawn from lists of what is still locked, so those are
 * rebuilt before use.
 */
#include "game/ui/UIShopPanel.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameManager.h"
#include "game/core/WeaponPref.h"
#include "game/economy/GoldManager.h"
#include "game/economy/SkinDataHolder.h"
#include "game/economy/WeaponDataHolder.h"
#include "game/player/PlayerController.h"
#include "game/presentation/AudioManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/ExternalPage.h"

namespace {

template <class C>
void SetActive(const engine::Weak<C>& c, bool active) {
    if (c) c->gameObject().SetActive(active);
}

// Null when the handle is empty or GetChild finds nothing, so callers test the result before using
// it.
engine::GameObject* Child(const engine::Weak<engine::GameObject>& o, int index) {
    engine::Transform* t = o ? o->transform().GetChild(index) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

// A random entry of `list` other than `except`; -1 when there is none.
int RandomOther(const std::vector<int>& list, int except) {
    std::vector<int> pool;
    for (int id : list)
        if (id != except) pool.push_back(id);
    return pool.empty() ? -1 : pool[engine::Random::Range(0, static_cast<int>(pool.size()))];
}

// No id is -1, so nothing is excluded here; an empty list still gives -1.
int RandomOf(const std::vector<int>& list) { return RandomOther(list, -1); }

// The upper bound of Range is left out, so 95 to 99 pass: 5 values of 100.
bool Roll5Percent() { return engine::Random::Range(0, 100) >= 95; }

// An id of -1 stands for "nothing to offer" and gives null, which the callers treat as an empty
// slot.
const WeaponInfo* Weapon(LevelWeapon levelWeapon, int id) {
    WeaponDataHolder* holder = WeaponDataHolder::instance;
    return holder && id >= 0 ? holder->GetWeapon(levelWeapon, id) : nullptr;
}

void PlayUnlock() { AudioManager::PlayHandle(ClipName::UnlockItem, 1); }

}  // namespace

// Gathers the parts of one slot with its current id and weapon class, so call it after those are
// set. Slots count from 1, and a k other than 1 or 2 gives slot 3.
UIShopPanel::WeaponSlot UIShopPanel::Slot(int k) {
    if (k == 1) return {GiftWeapon1Group, GiftWeapon1Btn, OnrewardWeapon1, giftWeapon1Img, gift1PriceText, idGift1, levelWeapon1};
    if (k == 2) return {GiftWeapon2Group, GiftWeapon2Btn, OnrewardWeapon2, giftWeapon2Img, gift2PriceText, idGift2, levelWeapon2};
    return {GiftWeapon3Group, GiftWeapon3Btn, OnrewardWeapon3, giftWeapon3Img, gift3PriceText, idGift3, levelWeapon3};
}

// Counts from 1 like the button handlers, whereas idBestRewardBox and the `box` parameters count
// from 0; hence the `box + 1` in the calls.
UIShopPanel::GiftBox UIShopPanel::Box(int k) {
    if (k == 1) return {groupRandom1, giftGroup1, giftRandom1Img, OnrewardRandom1, freeButton1, adsButton1};
    if (k == 2) return {groupRandom2, giftGroup2, giftRandom2Img, OnrewardRandom2, freeButton2, adsButton2};
    return {groupRandom3, giftGroup3, giftRandom3Img, OnrewardRandom3, freeButton3, adsButton3};
}

// Returns the member list itself, not a copy, so CheckWeapon can clear and refill it through this
// call. AutoGuns leaves the switch and takes the final return.
std::vector<int>& UIShopPanel::LockList(LevelWeapon levelWeapon) {
    switch (levelWeapon) {
        case LevelWeapon::Pistols: return idPistolsLockList;
        case LevelWeapon::SubmachineGuns: return idSubLockList;
        case LevelWeapon::SuperGuns: return idSuperLockList;
        case LevelWeapon::AutoGuns: break;
    }
    return idAutoLockList;
}

void UIShopPanel::OnStart() {
    uIManager = UIManager::instance;
    // A button the scene lacks is skipped, and the others still get their handlers.
    const auto bind = [](const engine::Weak<engine::Button>& b, std::function<void()> f) {
        if (b) b->onClick.Add(std::move(f));
    };
    bind(GiftWeapon1Btn, [this] { OnClickGiftWeapon1(); });
    bind(GiftWeapon2Btn, [this] { OnClickGiftWeapon2(); });
    bind(GiftWeapon3Btn, [this] { OnClickGiftWeapon3(); });
    bind(freeButton1, [this] { OnClickFreeGiftRandom1(); });
    bind(freeButton2, [this] { OnClickFreeGiftRandom2(); });
    bind(freeButton3, [this] { OnClickFreeGiftRandom3(); });
    bind(adsButton1, [this] { OnClickAdsRandomGift1(); });
    bind(adsButton2, [this] { OnClickAdsRandomGift2(); });
    bind(adsButton3, [this] { OnClickAdsRandomGift3(); });
}

void UIShopPanel::ActivePanel() {
    ShowOnList(false);
    // Makes OnClickBackBtn work again; left set from an earlier visit, it would turn away every
    // tap.
    leaving_ = false;
    UpdateUI();
}

void UIShopPanel::DeactivePanel() { HideObject(); }

void UIShopPanel::OpenShop(ShopType shop) {
    // A reveal still running from the last opening would go on showing its slots or boxes while
    // the new shop is being set up.
    StopRoutine(showing_);
    SetActive(weaponShop, false);
    SetActive(moneyShop, false);
    if (shop == ShopType::Lucky) {
        SetActive(moneyShop, true);
        SetupLuckyShop();
    } else if (shop == ShopType::Weapon) {
        SetActive(weaponShop, true);
        SetupWeaponShop();
    }
    SetActive(weaponInfo, false);
    // Ends the countdown of an earlier popup along with the popup itself.
    StopRoutine(hideWeaponInfo);
}

// ---------------------------------------------------------------- weapon shop

void UIShopPanel::CheckWeapon() {
    const WeaponDataHolder* holder = WeaponDataHolder::instance;
    for (int c = 0; c < kLevelWeaponCount; ++c) {
        const auto levelWeapon = static_cast<LevelWeapon>(c);
        std::vector<int>& locked = LockList(levelWeapon);
        // Cleared before the list is looked up, so with no weapon data every class counts as
        // having nothing locked. Ids are then added in rising order, which is why front() gives
        // the lowest locked one.
        locked.clear();
        const std::vector<WeaponInfo>* list = holder ? holder->GetList(levelWeapon) : nullptr;
        if (!list) continue;
        for (int id = 0; id < static_cast<int>(list->size()); ++id)
            if (!WeaponPref::WeaponIsUnlock(levelWeapon, id)) locked.push_back(id);
    }
}

void UIShopPanel::SetupWeaponShop() {
    CheckWeapon();
    // The auto gun list is not part of this test: with nothing locked in the other three classes
    // the lucky shop opens in place of the weapon shop.
    if (idPistolsLockList.empty() && idSubLockList.empty() && idSuperLockList.empty()) {
        SetActive(moneyShop, true);
        SetActive(weaponShop, false);
        SetupLuckyShop();
        return;
    }
    // Slots 1 and 2 offer the lowest locked pistol and submachine gun; -1 makes the slot show its
    // empty view.
    idGift1 = idPistolsLockList.empty() ? -1 : idPistolsLockList.front();
    levelWeapon1 = LevelWeapon::Pistols;
    idGift2 = idSubLockList.empty() ? -1 : idSubLockList.front();
    levelWeapon2 = LevelWeapon::SubmachineGuns;

    // Slot 3: mostly another pistol or submachine gun, now and then a super or auto gun.
    const auto pick = [this](LevelWeapon levelWeapon, int except) {
        levelWeapon3 = levelWeapon;
        idGift3 = RandomOther(LockList(levelWeapon), except);
    };
    // Tries two classes in order. When both are empty levelWeapon3 keeps its old value, which does
    // not matter because an id of -1 yields no weapon.
    const auto rare = [this, &pick](LevelWeapon first, LevelWeapon second) {
        if (!LockList(first).empty()) pick(first, -1);
        else if (!LockList(second).empty()) pick(second, -1);
        else idGift3 = -1;
    };
    const bool pistolsFirst = engine::Random::Range(0, 100) < 50;
    const std::vector<int>& a = pistolsFirst ? idPistolsLockList : idSubLockList;
    const std::vector<int>& b = pistolsFirst ? idSubLockList : idPistolsLockList;
    const LevelWeapon ca = pistolsFirst ? LevelWeapon::Pistols : LevelWeapon::SubmachineGuns;
    const LevelWeapon cb = pistolsFirst ? LevelWeapon::SubmachineGuns : LevelWeapon::Pistols;
    // Gives the id already on sale in slot 1 or 2, so that slot 3 can leave it out.
    const auto slotOf = [this](LevelWeapon c) { return c == LevelWeapon::Pistols ? idGift1 : idGift2; };
    // A class needs two locked weapons to supply slot 3, as its lowest one is taken by slot 1 or
    // 2. With pistols 3, 5 and 8 locked, slot 1 sells 3 and slot 3 picks 5 or 8.
    if (a.size() >= 2 || b.size() >= 2) {
        if (a.size() >= 2) pick(ca, slotOf(ca));
        else pick(cb, slotOf(cb));
        // Replaces the ordinary pick with a super gun in 5 of 100 cases. The second roll happens
        // only when the first fails, so an auto gun comes up in 5% of the other 95%, or 4.75%. If
        // the rolled class has nothing locked, the ordinary pick stays.
        if (Roll5Percent()) {
            if (!idSuperLockList.empty()) pick(LevelWeapon::SuperGuns, -1);
        } else if (Roll5Percent()) {
            if (!idAutoLockList.empty()) pick(LevelWeapon::AutoGuns, -1);
        }
    } else if (pistolsFirst) {
        rare(LevelWeapon::SuperGuns, LevelWeapon::AutoGuns);
    } else {
        rare(LevelWeapon::AutoGuns, LevelWeapon::SuperGuns);
    }

    SetActive(weaponInfo, false);
    std::vector<engine::Weak<engine::GameObject>> slots;
    for (int k = 1; k <= 3; ++k) {
        WeaponSlot s = Slot(k);
        SetActive(s.button, true);
        SetActive(s.bought, false);
        // Groups start hidden here; the routine at the end turns them on one after another.
        SetActive(s.group, false);
        const WeaponInfo* w = Weapon(s.levelWeapon, s.id);
        // Child 0 of a group is the view with a weapon and child 1 the empty view; exactly one of
        // the two is wanted, so the scene must keep this order.
        if (engine::GameObject* full = Child(s.group, 0)) full->SetActive(w != nullptr);
        if (engine::GameObject* empty = Child(s.group, 1)) empty->SetActive(w == nullptr);
        if (w) {
            // The pictures are vector art: each fills the slot's frame at its own aspect.
            if (engine::Image* img = s.picture.get()) img->sprite = weaponSprite ? weaponSprite(*w) : nullptr;
            if (engine::Text* t = s.price.get()) t->text = std::to_string(w->price);
        }
        slots.push_back(s.group);
    }
    // The handle is kept so that OpenShop can stop the reveal. The list is moved into the routine
    // because this method returns long before the routine is done.
    showing_ = StartRoutine(ShowOneAfterAnother(std::move(slots)));
}

void UIShopPanel::OnClickGiftWeapon1() { BuyWeapon(1); }
void UIShopPanel::OnClickGiftWeapon2() { BuyWeapon(2); }
void UIShopPanel::OnClickGiftWeapon3() { BuyWeapon(3); }

void UIShopPanel::BuyWeapon(int k) {
    SetActive(weaponInfo, false);
    WeaponSlot s = Slot(k);
    // Slot 1 sells pistols, slot 2 submachine guns, and either may sell a super gun; slot 3 anything.
    const bool accepted = k == 3 || s.levelWeapon == LevelWeapon::SuperGuns ||
                          s.levelWeapon == (k == 1 ? LevelWeapon::Pistols : LevelWeapon::SubmachineGuns);
    const WeaponInfo* w = Weapon(s.levelWeapon, s.id);
    // A weapon owned already is not paid for twice.
    if (!accepted || !w || WeaponPref::WeaponIsUnlock(s.levelWeapon, s.id)) return;
    GoldManager* gold = GoldManager::instance;
    // Gold is taken after all the other checks and before the unlock, so a refused purchase costs
    // nothing and a weapon is not handed out unpaid.
    if (!gold || !gold->UseGold(w->price)) return;
    WeaponPref::UnlockWeapon(s.levelWeapon, s.id);
    SetActive(s.button, false);
    SetActive(s.bought, true);
}

void UIShopPanel::OnMouseDown_WeaponInfo1() { ShowWeaponInfo(1); }
void UIShopPanel::OnMouseDown_WeaponInfo2() { ShowWeaponInfo(2); }
void UIShopPanel::OnMouseDown_WeaponInfo3() { ShowWeaponInfo(3); }

void UIShopPanel::ShowWeaponInfo(int k) {
    WeaponSlot s = Slot(k);
    const WeaponInfo* w = Weapon(s.levelWeapon, s.id);
    engine::GameObject* popup = weaponInfo.get();
    if (!w || !popup || !s.group) return;
    const engine::Vector3 at = popup->transform().position();
    // Only x follows the slot; the popup keeps its own height and depth.
    popup->transform().SetPosition({s.group->transform().position().x, at.y, at.z});
    // Switching it off first makes the later SetActive(true) a real change even when the popup is
    // already open for another slot.
    if (popup->activeSelf()) popup->SetActive(false);
    if (engine::Text* t = nameWeaponText.get()) t->text = w->nameWeapon;
    if (engine::Text* t = damagePerBullet.get()) t->text = std::to_string(w->damagePerBullet);
    if (engine::Text* t = bulletPerShot.get()) t->text = std::to_string(w->bulletPerOneShoot);
    if (engine::Text* t = totalBullet.get()) t->text = std::to_string(w->totalBullet);
    popup->SetActive(true);
    // Each press gets its own two seconds. Without this, a popup opened at 0 s and again at 1.5 s
    // would vanish at 2 s instead of 3.5 s.
    StopRoutine(hideWeaponInfo);
    hideWeaponInfo = StartRoutine(HideWeaponInfoLater());
}

engine::Routine UIShopPanel::HideWeaponInfoLater() {
    co_await engine::WaitGameSeconds(2);
    SetActive(weaponInfo, false);
}

// Takes the list by value because the routine outlives the call; a reference would dangle after
// the first wait.
engine::Routine UIShopPanel::ShowOneAfterAnother(std::vector<engine::Weak<engine::GameObject>> objects) {
    float wait = 0.2f;
    for (const auto& o : objects) {
        co_await engine::WaitGameSeconds(wait);
        SetActive(o, true);
        // The first object waits 0.2 s and the later ones 0.05 s each, so three appear at about
        // 0.2, 0.25 and 0.3 s of game time.
        wait = 0.05f;
    }
}

// ---------------------------------------------------------------- lucky shop

void UIShopPanel::SetupLuckyShop() {
    // Gold is the default for the free box; SetFirstGiftWithLowerGun may change it at the pick.
    firstReward = FirstReward::Money;
    // 0 until the free box is taken, 1 after it, and 2 once the first ad box has been opened.
    currentOpenIndex = 0;
    boxOpened_ = {};
    rewardMoney1 = rewardMoney1List[engine::Random::Range(0, static_cast<int>(rewardMoney1List.size()))];
    rewardMoney2 = rewardMoney2List[engine::Random::Range(0, static_cast<int>(rewardMoney2List.size()))];
    // Draws from the two lower entries, 0 and 1; ResetGiftOnClick may switch to entries 2 and 3,
    // so the list needs at least four.
    rewardMoney3 = rewardMoney3List[engine::Random::Range(0, 2)];
    std::vector<engine::Weak<engine::GameObject>> boxes;
    for (int k = 1; k <= 3; ++k) {
        GiftBox b = Box(k);
        SetActive(b.opened, false);
        SetActive(b.adsButton, false);
        SetActive(b.freeButton, true);
        SetActive(b.closed, true);
        SetActive(b.group, false);
        boxes.push_back(b.group);
    }
    idBestRewardBox = engine::Random::Range(0, 3);
    SetBestGift(idBestRewardBox);
    showing_ = StartRoutine(ShowOneAfterAnother(std::move(boxes)));
}

void UIShopPanel::SetBestGift(int box) {
    for (int k = 1; k <= 3; ++k) SetActive(Box(k).closed, true);
    SetPrizePreview(box);
    // The two boxes left over, in rising order: best box 0 leaves 1 and 2, box 1 leaves 0 and 2,
    // box 2 leaves 0 and 1. The first gets rewardMoney1 and the second rewardMoney2, an order
    // FreePick relies on.
    SetNormalGift(box == 0 ? 1 : 0, box == 2 ? 1 : 2);
}

// Prepares the view that matches bestReward but leaves every view hidden; ShowBoxView turns one on
// when the box opens. The reward, its id and rewardMoney3 must be settled before the call.
void UIShopPanel::SetPrizePreview(int box) {
    GiftBox b = Box(box + 1);
    if (b.content)
        for (engine::Transform* c : b.content->transform().children()) c->gameObject().SetActive(false);
    // The values of BoxView are child positions under the box content, and the picture is child 2
    // of a view. Any missing link in that chain gives null.
    const auto picture = [&b](BoxView view) -> engine::Image* {
        engine::GameObject* v = Child(b.content, static_cast<int>(view));
        engine::Transform* p = v ? v->transform().GetChild(2) : nullptr;
        return p ? p->gameObject().GetComponent<engine::Image>() : nullptr;
    };
    std::shared_ptr<const engine::Sprite> sprite;
    if (bestReward == BestReward::Weapon) {
        if (const WeaponInfo* w = Weapon(levelBestRewardWeapon, idBestRewardWeapon); w && weaponSprite)
            sprite = weaponSprite(*w);
        if (engine::Image* img = picture(BoxView::Weapon)) img->sprite = sprite;
    } else if (bestReward == BestReward::Skin) {
        const SkinDataHolder* skins = SkinDataHolder::instance;
        if (const SkinInfo* s = skins ? skins->GetSkin(idBestRewardSkin) : nullptr; s && skinSprite) sprite = skinSprite(*s);
        if (engine::Image* img = picture(BoxView::Skin)) img->sprite = sprite;
    } else {
        sprite = moneySprite;
        if (engine::GameObject* v = Child(b.content, static_cast<int>(BoxView::Gold)))
            if (auto* t = v->GetComponentInChildren<engine::Text>(true)) t->text = std::to_string(rewardMoney3);
    }
    // The separate best-prize picture gets the same sprite, or null when no picture could be found
    // for the prize.
    if (engine::Image* img = bestPriceImg.get()) img->sprite = sprite;
    if (engine::Image* bg = backgroundBestPriceImg.get()) bg->SetEnabled(bestReward == BestReward::Skin);
}

void UIShopPanel::SetNormalGift(int a, int b) {
    const int money[2] = {rewardMoney1, rewardMoney2};
    const int boxes[2] = {a, b};
    for (int i = 0; i < 2; ++i) {
        GiftBox box = Box(boxes[i] + 1);
        if (!box.content) continue;
        for (engine::Transform* c : box.content->transform().children()) c->gameObject().SetActive(false);
        if (engine::GameObject* v = Child(box.content, static_cast<int>(BoxView::Gold)))
            if (auto* t = v->GetComponentInChildren<engine::Text>(true)) t->text = std::to_string(money[i]);
    }
}

void UIShopPanel::ShowBoxView(int box, BoxView view) {
    // Turns one view on without hiding the others, so the box must have been refilled beforehand.
    if (engine::GameObject* v = Child(Box(box + 1).content, static_cast<int>(view))) v->SetActive(true);
}

// Looks for a gap below the best weapon owned in one class chosen by a coin toss. With 0, 1 and 4
// owned, the lowest locked id is 2, below 4, so weapon 2 becomes the free gift. With only 0 and 1
// owned there is no gap, and the gold set by SetupLuckyShop stands.
void UIShopPanel::SetFirstGiftWithLowerGun() {
    const bool pistols = engine::Random::value() > 0.5f;
    const LevelWeapon levelWeapon = pistols ? LevelWeapon::Pistols : LevelWeapon::SubmachineGuns;
    const WeaponDataHolder* holder = WeaponDataHolder::instance;
    const std::vector<WeaponInfo>* list = holder ? holder->GetList(levelWeapon) : nullptr;
    int lowestLocked = -1, highestOwned = -1;
    for (int id = 0; list && id < static_cast<int>(list->size()); ++id) {
        const bool owned = WeaponPref::WeaponIsUnlock(levelWeapon, id);
        if (!owned && lowestLocked < 0) lowestLocked = id;
        if (owned) highestOwned = id;
    }
    if (lowestLocked >= 0 && lowestLocked < highestOwned) {
        firstReward = pistols ? FirstReward::Pistol : FirstReward::Sub;
        firstRewardWeaponId = lowestLocked;
    }
}

void UIShopPanel::OnClickFreeGiftRandom1() { FreePick(1); }
void UIShopPanel::OnClickFreeGiftRandom2() { FreePick(2); }
void UIShopPanel::OnClickFreeGiftRandom3() { FreePick(3); }

void UIShopPanel::FreePick(int k) {
    if (currentOpenIndex != 0) return;  // one free box per visit
    PlayUnlock();
    // The free box never holds the best prize: it moves on to the next box.
    idBestRewardBox = k % 3;
    // Ends the free pick and at the same time lets AdsPick and AdPaid through.
    currentOpenIndex = 1;
    // Refills all three boxes for the moved prize, so the picked box now holds ordinary gold. It
    // also shows every closed lid again, and so has to run before the picked one is hidden below.
    SetBestGift(idBestRewardBox);
    SetFirstGiftWithLowerGun();
    LogLuckyShop();

    const int box = k - 1;
    boxOpened_[box] = true;
    for (int i = 1; i <= 3; ++i) {
        SetActive(Box(i).freeButton, false);
        // The two boxes not picked now offer an ad in place of the free button.
        SetActive(Box(i).adsButton, i != k);
    }
    SetActive(Box(k).closed, false);
    SetActive(Box(k).opened, true);

    if (firstReward != FirstReward::Money) {
        const LevelWeapon levelWeapon = firstReward == FirstReward::Pistol ? LevelWeapon::Pistols : LevelWeapon::SubmachineGuns;
        WeaponPref::UnlockWeapon(levelWeapon, firstRewardWeaponId);
        // The refill wrote only a gold amount into this box, so the weapon picture has to be set
        // here. The weapon itself is unlocked even if the view is missing.
        if (engine::GameObject* v = Child(Box(k).content, static_cast<int>(BoxView::Weapon))) {
            engine::Transform* p = v->transform().GetChild(2);
            if (auto* img = p ? p->gameObject().GetComponent<engine::Image>() : nullptr) {
                const WeaponInfo* w = Weapon(levelWeapon, firstRewardWeaponId);
                img->sprite = w && weaponSprite ? weaponSprite(*w) : nullptr;
            }
        }
        ShowBoxView(box, BoxView::Weapon);
    } else {
        // The box shows the ordinary gold it was filled with.
        ShowBoxView(box, BoxView::Gold);
        // Matches the split made by SetBestGift. Picking box 1 moves the prize to box 2 and leaves
        // rewardMoney1 in box 1; picking box 2 or 3 makes it the second ordinary box, which holds
        // rewardMoney2.
        if (GoldManager* gold = GoldManager::instance) gold->AddGold(k == 1 ? rewardMoney1 : rewardMoney2, true);
    }
}

void UIShopPanel::OnClickAdsRandomGift1() { AdsPick(1); }
void UIShopPanel::OnClickAdsRandomGift2() { AdsPick(2); }
void UIShopPanel::OnClickAdsRandomGift3() { AdsPick(3); }

void UIShopPanel::AdsPick(int k) {
    if (currentOpenIndex == 0 || boxOpened_[k - 1]) return;
    // In test mode the box opens without an ad.
    if (GameManager::instance && GameManager::instance->isTestMode) {
        AdPaid(k);
        return;
    }
    // Boxes 1 to 3 ask for rewards 11 to 13. Nothing is opened yet: that waits for one of the
    // OnAdReward_RandomGift calls below.
    if (UIManager* ui = uIManager.get()) ui->OnClick_AdRewardBt(10 + k);
}

void UIShopPanel::OnAdReward_RandomGift1() { AdPaid(1); }
void UIShopPanel::OnAdReward_RandomGift2() { AdPaid(2); }
void UIShopPanel::OnAdReward_RandomGift3() { AdPaid(3); }

void UIShopPanel::AdPaid(int k) {
    // A payment for a box that is not on offer (late, or twice) gives nothing.
    if (currentOpenIndex == 0 || boxOpened_[k - 1]) return;
    // Marked before anything is given out, so a repeated payment for the same box stops at the
    // test above.
    boxOpened_[k - 1] = true;
    PlayUnlock();
    SetActive(Box(k).adsButton, false);
    SetActive(Box(k).closed, false);
    // Draws the prize and fills the box before the opened view is shown.
    ResetGiftOnClick(k - 1);
    SetActive(Box(k).opened, true);
    LogLuckyShop();
}

void UIShopPanel::ResetGiftOnClick(int box) {
    // The free box or an earlier ad box may have unlocked a weapon since the lists were built; old
    // lists could draw it again.
    CheckWeapon();
    const int r = engine::Random::Range(0, 100);
    randomGift = static_cast<float>(r);

    std::vector<int> lockedSkins;
    const SkinDataHolder* skins = SkinDataHolder::instance;
    for (int id = 0; skins && id < skins->GetSkinCount(); ++id)
        if (!WeaponPref::GetUnlockSkin(id)) lockedSkins.push_back(id);
    const bool skinAvailable = !lockedSkins.empty();
    if (skinAvailable) idBestRewardSkin = RandomOf(lockedSkins);

    // Only pistols and submachine guns can be won here, so locked super and auto guns do not
    // count.
    bool weaponAvailable = !idPistolsLockList.empty() || !idSubLockList.empty();
    if (weaponAvailable) {
        const bool subFirst = engine::Random::Range(0, 2) == 0;
        LevelWeapon order[2] = {LevelWeapon::Pistols, LevelWeapon::SubmachineGuns};
        // The toss decides which class is tried first; the other one is used only when the first
        // has nothing locked.
        if (subFirst) std::swap(order[0], order[1]);
        for (LevelWeapon c : order)
            if (!LockList(c).empty()) {
                levelBestRewardWeapon = c;
                idBestRewardWeapon = RandomOf(LockList(c));
                break;
            }
    }

    // True for the first ad box, the second pick overall. There r below 15 wins a weapon, 15 to 19
    // a skin and the rest gold; for the last box the limits are 40 and 60.
    const bool second = currentOpenIndex == 1;
    const int weaponBelow = second ? 15 : 40;
    const int skinBelow = second ? 20 : 60;
    const auto highGold = [this] { rewardMoney3 = rewardMoney3List[engine::Random::Range(2, 4)]; };
    // Each prize keeps its own range of r. If no weapon is left, an r of 10 falls through to gold
    // and does not become a skin.
    if (weaponAvailable && r < weaponBelow) {
        bestReward = BestReward::Weapon;
    } else if (skinAvailable && r >= weaponBelow && r < skinBelow) {
        bestReward = BestReward::Skin;
    } else {
        bestReward = BestReward::Money;
        // The second pick pays the lower gold while something else could still be won.
        if (!second || (!weaponAvailable && !skinAvailable)) highGold();
    }
    // Changed only after `second` has been read, so that the next ad box uses the higher chances.
    if (second) currentOpenIndex = 2;

    // Hides all views and fills the right one from the reward just drawn; the switch below then
    // hands the prize over and shows that view.
    SetPrizePreview(box);
    switch (bestReward) {
        case BestReward::Money:
            ShowBoxView(box, BoxView::Gold);
            if (GoldManager* gold = GoldManager::instance) gold->AddGold(rewardMoney3, true);
            break;
        case BestReward::Skin:
            WeaponPref::SetUnlockSkin(idBestRewardSkin);
            ShowBoxView(box, BoxView::Skin);
            break;
        case BestReward::Weapon:
            WeaponPref::UnlockWeapon(levelBestRewardWeapon, idBestRewardWeapon);
            ShowBoxView(box, BoxView::Weapon);
            break;
    }
}

// Level index 6 with currentOpenIndex 1 gives "LuckyShop_007_2". Without save data the level part
// is 0.
void UIShopPanel::LogLuckyShop() const {
    const GameDataManager* save = GameDataManager::instance;
    const int level = save ? save->data.levelIndex + 1 : 0;
    AnalyticsManager::LogEvent(engine::Format("LuckyShop_{0:000}_{1}", level, currentOpenIndex + 1));
}

// ---------------------------------------------------------------- leaving

void UIShopPanel::OnClickBackBtn() {
    if (leaving_ || !gameObject().activeSelf()) return;  // a second tap must not close the play screen
    // Set before the calls below, so that a tap arriving while the panel closes is already turned
    // away. ActivePanel clears it.
    leaving_ = true;
    PlayClick();
    if (UIManager* ui = uIManager.get()) ui->OnBackBtClk();
    if (PlayerController* hero = PlayerController::instance) {
        hero->StartMove();
        hero->EndGame(true);
    }
}
