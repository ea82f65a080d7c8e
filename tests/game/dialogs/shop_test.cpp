// The shop met at a level's shop position: which weapons the slots offer, what the gift boxes give,
// buying with gold, and leaving.
#include <set>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameMode.h"
#include "game/core/WeaponPref.h"
#include "game/economy/SkinDataHolder.h"
#include "game/economy/WeaponDataHolder.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/UIOfflinePanel.h"
#include "game/ui/UIShopPanel.h"
#include "tests/game/dialogs/DialogsFixture.h"

namespace {

// Numbers of weapons in each class, used to own whole classes. The first shop test compares them
// with the loaded data: were a class to grow, OwnAll would leave weapons locked and the tests
// built on it would mean something else.
constexpr int kPistols = 6, kSubs = 6, kSupers = 4, kAutos = 4;

// Goes through the normal unlock, so each weapon is also equipped and entered in the order string.
// Needs a booted game.
void Own(LevelWeapon c, std::initializer_list<int> ids) {
    for (int id : ids) WeaponPref::UnlockWeapon(c, id);
}
void OwnAll(LevelWeapon c, int count) {
    for (int id = 0; id < count; ++id) WeaponPref::UnlockWeapon(c, id);
}
// Takes the count from the loaded catalogue, so it works only after Boot.
void OwnAllSkins() {
    for (int id = 0; id < SkinDataHolder::instance->GetSkinCount(); ++id) WeaponPref::SetUnlockSkin(id);
}

class ShopTest : public DialogsFixture {
protected:
    UIShopPanel& Shop() { return *UIShopPanel::instance; }

    // As the level's shop position does: the panel shown, then opened in its form.
    void Open(ShopType type) {
        Shop().ActivePanel();
        // The form is chosen on the panel already shown. Opening again starts a new round, which
        // lets the tests loop over seeds within one boot.
        Shop().OpenShop(type);
        Frames(30);  // the slots and boxes come in one after another
    }
    int Gold() { return GoldManager::instance->GetGold(); }
};

TEST_F(ShopTest, TheCatalogueIsTheShippedOne) {
    Boot();
    const WeaponDataHolder& w = *WeaponDataHolder::instance;
    ASSERT_EQ(static_cast<int>(w.pistolsList.size()), kPistols);
    ASSERT_EQ(static_cast<int>(w.subMachineList.size()), kSubs);
    ASSERT_EQ(static_cast<int>(w.superList.size()), kSupers);
    ASSERT_EQ(static_cast<int>(w.autoGunList.size()), kAutos);
}

TEST_F(ShopTest, OneLockedPistolAndNoSubmachineGunLeavesSlotTwoEmptyAndSlotThreeRare) {
    Boot();
    // Pistol 3 is the only one left locked, so slot one has a single possible offer under any
    // seed.
    Own(LevelWeapon::Pistols, {0, 1, 2, 4, 5});
    OwnAll(LevelWeapon::SubmachineGuns, kSubs);
    // The offers are drawn at random; a run of fixed seeds covers several draws and stays
    // repeatable.
    for (int seed = 1; seed <= 12; ++seed) {
        engine::Random::InitState(seed);
        Open(ShopType::Weapon);
        EXPECT_TRUE(Shop().weaponShop->activeSelf());
        EXPECT_EQ(Shop().idGift1, 3);
        EXPECT_EQ(Shop().levelWeapon1, LevelWeapon::Pistols);
        // -1 marks a slot with nothing to offer, as every submachine gun is owned.
        EXPECT_EQ(Shop().idGift2, -1);
        EXPECT_TRUE(Shop().levelWeapon3 == LevelWeapon::SuperGuns || Shop().levelWeapon3 == LevelWeapon::AutoGuns);
        EXPECT_GE(Shop().idGift3, 0);  // every super and auto gun is still locked
        // The empty slot says so; the others show their weapon and price.
        EXPECT_FALSE(Shop().GiftWeapon2Group->transform().GetChild(0)->gameObject().activeSelf());
        // Child 0 of a slot holds the weapon's view and child 1 the notice for an empty slot.
        EXPECT_TRUE(Shop().GiftWeapon2Group->transform().GetChild(1)->gameObject().activeSelf());
        EXPECT_EQ(Shop().gift1PriceText->text,
                  std::to_string(WeaponDataHolder::instance->GetWeapon(LevelWeapon::Pistols, 3)->price));
        EXPECT_TRUE(Shop().GiftWeapon3Group->activeSelf());
    }
}

TEST_F(ShopTest, SlotThreeNeverRepeatsAnotherSlot) {
    Boot();
    for (int seed = 1; seed <= 40; ++seed) {
        engine::Random::InitState(seed);
        Open(ShopType::Weapon);
        const UIShopPanel& s = Shop();
        // Slot one offers pistols and slot two submachine guns. Ids are counted per class, so
        // equal numbers are a repeat only when slot three drew from the same class.
        if (s.levelWeapon3 == LevelWeapon::Pistols) {
            EXPECT_NE(s.idGift3, s.idGift1);
        }
        if (s.levelWeapon3 == LevelWeapon::SubmachineGuns) {
            EXPECT_NE(s.idGift3, s.idGift2);
        }
        EXPECT_FALSE(WeaponPref::WeaponIsUnlock(s.levelWeapon3, s.idGift3));
    }
}

TEST_F(ShopTest, WithOnlyAutoGunsLockedTheWeaponShopOpensAsTheLuckyShop) {
    Boot();
    OwnAll(LevelWeapon::Pistols, kPistols);
    OwnAll(LevelWeapon::SubmachineGuns, kSubs);
    OwnAll(LevelWeapon::SuperGuns, kSupers);
    // Auto guns are still locked, but they alone do not fill a weapon shop, so the request for one
    // opens the lucky form.
    Open(ShopType::Weapon);
    EXPECT_FALSE(Shop().weaponShop->activeSelf());
    EXPECT_TRUE(Shop().moneyShop->activeSelf());
    // No box has been opened yet; the index becomes 1 after the free pick.
    EXPECT_EQ(Shop().currentOpenIndex, 0);
    EXPECT_TRUE(Shop().groupRandom3->activeSelf());
}

TEST_F(ShopTest, BuyingNeedsTheGoldAndPaysOnce) {
    Boot();
    Open(ShopType::Weapon);
    const int price = WeaponDataHolder::instance->GetWeapon(Shop().levelWeapon1, Shop().idGift1)->price;
    // A price of 0 would make the wallet below negative, so the test stops here in that case.
    ASSERT_GT(price, 0);
    // Spending the whole balance is allowed, since a price equal to the gold held is accepted.
    GoldManager::instance->UseGold(Gold());  // an empty wallet
    GoldManager::instance->AddGold(price - 1, false);
    // One gold short: nothing is unlocked, nothing is taken and the button stays.
    Shop().GiftWeapon1Btn->onClick.Invoke();
    EXPECT_FALSE(WeaponPref::WeaponIsUnlock(Shop().levelWeapon1, Shop().idGift1));
    EXPECT_EQ(Gold(), price - 1);
    EXPECT_TRUE(Shop().GiftWeapon1Btn->gameObject().activeSelf());

    // The wallet now holds twice the price less 1. With a price of 100 that is 99 + 100 = 199, and
    // the purchase leaves 99.
    GoldManager::instance->AddGold(price, false);
    Shop().GiftWeapon1Btn->onClick.Invoke();
    EXPECT_TRUE(WeaponPref::WeaponIsUnlock(Shop().levelWeapon1, Shop().idGift1));
    EXPECT_EQ(Gold(), price - 1);
    EXPECT_FALSE(Shop().GiftWeapon1Btn->gameObject().activeSelf());
    EXPECT_TRUE(Shop().OnrewardWeapon1->activeSelf());
    Shop().OnClickGiftWeapon1();  // a late second tap
    EXPECT_EQ(Gold(), price - 1);
}

TEST_F(ShopTest, ThePopupShowsTheSlotWeaponAndHidesAfterTwoSeconds) {
    Boot();
    Open(ShopType::Weapon);
    Shop().OnMouseDown_WeaponInfo2();
    // The popup must match the weapon the slot drew, so the expected texts come from the catalogue
    // by the slot's class and id.
    const WeaponInfo* w = WeaponDataHolder::instance->GetWeapon(Shop().levelWeapon2, Shop().idGift2);
    ASSERT_TRUE(Shop().weaponInfo->activeSelf());
    EXPECT_EQ(Shop().nameWeaponText->text, w->nameWeapon);
    EXPECT_EQ(Shop().totalBullet->text, std::to_string(w->totalBullet));
    // One popup serves the slots, so it has to move to the slot that was pressed.
    EXPECT_FLOAT_EQ(Shop().weaponInfo->transform().position().x, Shop().GiftWeapon2Group->transform().position().x);
    // 110 frames at 60 a second are about 1.83 seconds, still inside the two. The next 15 bring it
    // to about 2.08, just past them.
    Frames(110);
    EXPECT_TRUE(Shop().weaponInfo->activeSelf());
    Frames(15);
    EXPECT_FALSE(Shop().weaponInfo->activeSelf());
}

// The free box pays its ordinary gold (no cheaper gun skipped) and never holds the best prize.
TEST_F(ShopTest, TheFreePickPaysOrdinaryGoldAndNeverTheBestPrize) {
    Boot();
    // Box one pays from the low set and boxes two and three from the high one.
    const std::set<int> low{50, 100, 150}, high{200, 250};
    for (int k = 1; k <= 3; ++k)
        for (int seed = 1; seed <= 6; ++seed) {
            // Gives each pair of box and seed a number of its own, from 11 to 63.
            engine::Random::InitState(seed * 10 + k);
            Open(ShopType::Lucky);
            const int before = Gold();
            (k == 1 ? Shop().freeButton1 : k == 2 ? Shop().freeButton2 : Shop().freeButton3)->onClick.Invoke();
            // The best box is counted from 0 and k from 1, hence k - 1.
            EXPECT_NE(Shop().idBestRewardBox, k - 1);
            EXPECT_EQ(Shop().currentOpenIndex, 1);
            const int paid = Gold() - before;
            EXPECT_TRUE(k == 1 ? low.count(paid) : high.count(paid)) << "box " << k << " paid " << paid;
            // The two other boxes now offer an ad; no box offers a free pick.
            EXPECT_EQ(Shop().adsButton1->gameObject().activeSelf(), k != 1);
            EXPECT_EQ(Shop().adsButton2->gameObject().activeSelf(), k != 2);
            EXPECT_FALSE(Shop().freeButton3->gameObject().activeSelf());
            // The handler is called directly because its button is hidden by now; it must refuse
            // by itself once a free pick was taken, whichever box that was.
            Shop().OnClickFreeGiftRandom1();  // a second free pick gives nothing
            EXPECT_EQ(Gold() - before, paid);
        }
}

TEST_F(ShopTest, ASkippedCheaperPistolIsTheFreePickWhenPistolsAreExamined) {
    Boot();
    Own(LevelWeapon::Pistols, {2});  // pistol 0 comes with the first login; pistol 1 was skipped
    int gotPistol = 0, gotGold = 0;
    // Each opening examines either pistols or submachine guns at random. Several seeds are tried
    // until pistols come up.
    for (int seed = 1; seed <= 16; ++seed) {
        engine::Random::InitState(seed);
        Open(ShopType::Lucky);
        const int before = Gold();
        Shop().OnClickFreeGiftRandom1();
        if (WeaponPref::WeaponIsUnlock(LevelWeapon::Pistols, 1)) {
            ++gotPistol;
            // A weapon won takes the place of gold, so the balance must not move.
            EXPECT_EQ(Gold(), before);
            EXPECT_EQ(Shop().firstReward, UIShopPanel::FirstReward::Pistol);
            // Pistol 1 is owned from here on, so no skipped pistol remains and further rounds
            // could not show the case.
            break;
        }
        ++gotGold;
        EXPECT_GT(Gold(), before);  // submachine guns examined: none skipped, so gold
    }
    EXPECT_EQ(gotPistol, 1);
}

TEST_F(ShopTest, WithNothingLeftToWinBothAdPicksPayHighGold) {
    Boot();
    // Super and auto guns stay locked on purpose: they are not among what an ad pick can give, so
    // the result is still gold.
    OwnAll(LevelWeapon::Pistols, kPistols);
    OwnAll(LevelWeapon::SubmachineGuns, kSubs);
    OwnAllSkins();
    // Higher than the 500 or 600 an ad pick pays while there are still prizes to win.
    const std::set<int> high{800, 900};
    AnalyticsManager::servicesReady = true;  // the events are logged as they are sent
    for (int seed = 1; seed <= 5; ++seed) {
        engine::Random::InitState(seed);
        Open(ShopType::Lucky);
        // The free pick goes to box two, leaving one and three for the ads.
        Shop().OnClickFreeGiftRandom2();
        for (int k : {1, 3}) {
            const int before = Gold();
            // Calls the reward handler as a finished ad would, with no ad involved.
            k == 1 ? Shop().OnAdReward_RandomGift1() : Shop().OnAdReward_RandomGift3();
            EXPECT_TRUE(high.count(Gold() - before)) << Gold() - before;
            EXPECT_EQ(Shop().bestReward, UIShopPanel::BestReward::Money);
        }
        EXPECT_EQ(Shop().currentOpenIndex, 2);
        EXPECT_TRUE(log->Contains("LogEvent: LuckyShop_001_2"));
        EXPECT_TRUE(log->Contains("LogEvent: LuckyShop_001_3"));
        const int before = Gold();
        Shop().OnAdReward_RandomGift3();  // a payment for a box already open gives nothing
        EXPECT_EQ(Gold(), before);
    }
    // The flag is static and would otherwise stay on for the tests that follow.
    AnalyticsManager::servicesReady = false;
}

TEST_F(ShopTest, ABoxWhoseAdCannotStartStaysClosed) {
    Boot();
    Open(ShopType::Lucky);
    Shop().OnClickFreeGiftRandom3();
    const int before = Gold();
    AdsManager::instance->wasLoaded = false;  // no ad loaded, and no connection headless
    // Pressed through the button this time, because the refusal happens before any reward is due.
    Shop().adsButton1->onClick.Invoke();
    Frames(2);
    EXPECT_TRUE(Shown(UIOfflinePanel::instance));
    EXPECT_EQ(Gold(), before);
    EXPECT_TRUE(Shop().adsButton1->gameObject().activeSelf());
    // The closed gift is still drawn and its button still offered, so the player can try again
    // later.
    EXPECT_TRUE(Shop().giftRandom1Img->gameObject().activeSelf());
    EXPECT_FALSE(Shop().OnrewardRandom1->activeSelf());
    BackKey();  // the dialog closes over the shop, which stays
    Frames(2);
    EXPECT_EQ(Top(), &Shop());
}

// The second pick's odds: a weapon below 15, a skin from 15 to 19, else 500 or 600 gold; whatever it
// gives is owned at once.
TEST_F(ShopTest, AnAdPickGivesWhatItShows) {
    Boot();
    // Weapons and skins won stay owned over the whole loop, so later seeds draw from fewer prizes.
    int weapons = 0, skins = 0, golds = 0;
    for (int seed = 1; seed <= 40; ++seed) {
        engine::Random::InitState(seed);
        Open(ShopType::Lucky);
        // An ad pick comes only after the free one, so box one is opened first and box two is left
        // for the ad.
        Shop().OnClickFreeGiftRandom1();
        const int before = Gold();
        Shop().OnAdReward_RandomGift2();
        const UIShopPanel& s = Shop();
        // The kind of prize shown must agree with the number drawn: 14 still gives a weapon, 15
        // and 19 a skin, 20 gold.
        switch (s.bestReward) {
            case UIShopPanel::BestReward::Weapon:
                ++weapons;
                EXPECT_LT(s.randomGift, 15);
                EXPECT_TRUE(WeaponPref::WeaponIsUnlock(s.levelBestRewardWeapon, s.idBestRewardWeapon));
                // In the opened box, child 0 is the weapon's view and child 2 the gold's.
                EXPECT_TRUE(s.giftGroup2->transform().GetChild(0)->gameObject().activeSelf());
                break;
            case UIShopPanel::BestReward::Skin:
                ++skins;
                EXPECT_GE(s.randomGift, 15);
                EXPECT_LT(s.randomGift, 20);
                EXPECT_TRUE(WeaponPref::GetUnlockSkin(s.idBestRewardSkin));
                break;
            case UIShopPanel::BestReward::Money:
                ++golds;
                EXPECT_GE(s.randomGift, 20);
                // The balance is read after the free pick, so the difference is the ad's gold
                // alone.
                EXPECT_TRUE(Gold() - before == 500 || Gold() - before == 600) << Gold() - before;
                EXPECT_TRUE(s.giftGroup2->transform().GetChild(2)->gameObject().activeSelf());
                break;
        }
        EXPECT_TRUE(s.OnrewardRandom2->activeSelf());
        EXPECT_FALSE(s.adsButton2->gameObject().activeSelf());
    }
    EXPECT_GT(golds, 0);
    // Skins have only five values of the draw, so the two kinds are counted together instead of
    // each being required.
    EXPECT_GT(weapons + skins, 0);
}

TEST_F(ShopTest, LeavingTheShopShowsThePlayScreenAgainOnce) {
    Boot();
    UI().OnHomePlayBtClk();
    Frames(2);
    UIPanelAbstract* play = Top();
    ASSERT_NE(play, nullptr);
    // The play panel is put away before the shop opens, so seeing it active again later is the
    // work of leaving the shop.
    play->DeactivePanel();
    Open(ShopType::Lucky);
    ASSERT_EQ(Top(), &Shop());
    Shop().OnClickBackBtn();
    EXPECT_FALSE(Shop().gameObject().activeSelf());
    EXPECT_EQ(Top(), play);
    EXPECT_TRUE(play->gameObject().activeSelf());
    Shop().OnClickBackBtn();  // a second tap must not close the play screen
    EXPECT_TRUE(play->gameObject().activeSelf());
    // The level ends as won, once, and its end panel opens a second later.
    Frames(90);
    // Both taps on the back button came before this wait, so a single entry shows that the second
    // one did not end the level again. The 90 frames are 1.5 seconds, enough for the one-second
    // delay.
    ASSERT_EQ(UI().openedEndGames.size(), 1u);
    EXPECT_TRUE(UI().openedEndGames.front().isWinGame);
}

TEST_F(ShopTest, TheBackKeyDoesNothingInTheShop) {
    Boot();
    Open(ShopType::Weapon);
    // Unlike the dialogs, the shop ignores the back key and stays the top panel; leaving goes
    // through its own button, which also ends the level.
    BackKey();
    Frames(2);
    EXPECT_TRUE(Shop().gameObject().activeSelf());
    EXPECT_EQ(Top(), &Shop());
}

}  // namespace
