// The weapon and skin inventories, the new-skin offer and the daily-mission panel in the real game scene:
// what their buttons hold after the saved unlock orders, what a tap equips, what the offers and the
// missions pay.
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIAnimator.h"
#include "game/core/WeaponPref.h"
#include "game/economy/DailyMissionManager.h"
#include "game/economy/GoldManager.h"
#include "game/economy/SkinDataHolder.h"
#include "game/player/PlayerAnimController.h"
#include "game/player/PlayerController.h"
#include "game/ui/MyScrollSnapRect.h"
#include "game/ui/UIDailyMissionPanel.h"
#include "game/ui/UIHomePanel.h"
#include "game/ui/UINewSkinPanel.h"
#include "game/ui/UISkinInventoryPanel.h"
#include "game/ui/UIWeaponPanel.h"
#include "game/ui/UIWinGamePanel.h"
#include "tests/game/ui/UISceneFixture.h"

namespace {

// Boots the real game scene, puts weapons, skins or missions into a chosen state, opens a panel
// through the home screen's click handlers and reads the widgets back. Panels and managers are
// reached through their static instances, so a test boots the levels before it uses the accessors.
// Rewarded ads take separate steps: one helper reports an ad as loaded, the panel's own click
// shows it, and another helper delivers the reward and runs a frame. The mission tests build on
// the same fixture and edit the live missions directly.
class InventoryTest : public UISceneFixture {
protected:
    UIWeaponPanel& Weapons() { return *UIWeaponPanel::instance; }
    UISkinInventoryPanel& Skins() { return *UISkinInventoryPanel::instance; }
    UIDailyMissionPanel& Missions() { return *UIDailyMissionPanel::instance; }
    DailyMissionManager& MissionManager() { return *DailyMissionManager::instance; }
    UIHomePanel& Home() { return *UIHomePanel::instance; }

    // Long enough for every row to lay its buttons out and the current one to grow.
    void Settle() { Frames(80, 0.02); }
    // Reads the skin from the hero's live skeleton and not from the saved choice, so a test
    // notices when the choice was stored but the hero was not dressed. No skin gives an empty
    // name.
    std::string HeroSkin() {
        const engine::Skin* skin = PlayerController::instance->playerAnimController->anim->skeleton().skin();
        return skin ? skin->name : "";
    }
    static bool Open(const engine::Component* c) { return c->GetComponent<engine::Button>()->interactable; }
    // Looks through the whole list of played clips, so it tells that a clip was played at some
    // point, not that it was the latest.
    bool Played(ClipName clip) {
        for (const auto& c : AudioManager::instance->playedClips)
            if (c.clipName == clip) return true;
        return false;
    }
    // The frame after the callback lets the game's updates run before the test goes on.
    void LoadRewarded() {
        sdk->Loaded(engine::AdFormat::Rewarded);
        Frame();
    }
    void PayAd() {
        sdk->EarnReward();
        Frame();
    }
};

TEST_F(InventoryTest, RowsShowTheOwnedWeaponsInUnlockOrderAndTheRestLocked) {
    BootLevels();
    // Weapon 3 is unlocked before weapon 1 on purpose: a row sorted by id would show 0, 1, 3 and
    // fail the order check below.
    WeaponPref::UnlockWeapon(LevelWeapon::Pistols, 3);
    WeaponPref::UnlockWeapon(LevelWeapon::Pistols, 1);  // equips it
    // The saved order is a list of ids with a comma after each one. Weapon 0 leads it although
    // this test never unlocked it.
    ASSERT_EQ(WeaponPref::GetOrderUnlockWeapon(LevelWeapon::Pistols), "0,3,1,");
    ASSERT_EQ(WeaponPref::GetOrderUnlockWeapon(LevelWeapon::SuperGuns), "");
    Home().OnClick_GunInventoryButton();
    EXPECT_EQ(Top(), &Weapons());
    EXPECT_FALSE(Shown(&Home()));
    Settle();

    WeaponInventory& pistols = *Weapons().pistolTab;
    ASSERT_EQ(pistols.weaponBtnList.size(), 6u);
    const int order[] = {0, 3, 1};
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        WeaponButton* b = pistols.ButtonAt(i);
        EXPECT_TRUE(b->gameObject().activeSelf());
        // Locked slots stay visible but cannot be pressed: with three owned pistols, slots 0 to 2
        // respond and 3 to 5 do not.
        EXPECT_EQ(b->interactable(), i < 3);
        if (i < 3) {
            EXPECT_EQ(b->idWeapon, order[i]);
        }
        EXPECT_EQ(b->icon->gameObject().activeSelf(), i < 3);
        EXPECT_EQ(b->lockIcon->activeSelf(), i >= 3);
        // Slot 2 holds weapon 1, unlocked last and so equipped. It takes the current sprite, slots
        // 0 and 1 the unlocked one, and 3 to 5 the locked one.
        EXPECT_EQ(b->backgroundImg->sprite, i == 2 ? b->currentWeaponUse : i < 3 ? b->unlockSprite : b->lockSprite);
    }
    // The growth is animated, so this holds only after Settle has run its frames.
    EXPECT_GT(pistols.ButtonAt(2)->transform().localScale().x, 1.f) << "the equipped weapon stands out";
    // The casts bring the tabs to their common base, because a braced list in a range-for needs a
    // single element type.
    for (WeaponInventory* tab : {static_cast<WeaponInventory*>(Weapons().subMachineTab.get()),
                                 static_cast<WeaponInventory*>(Weapons().superTab.get()),
                                 static_cast<WeaponInventory*>(Weapons().autoGunTab.get())}) {
        EXPECT_TRUE(tab->orderUnlockWeapons.empty());
        for (size_t i = 0; i < tab->weaponBtnList.size(); ++i) EXPECT_FALSE(tab->ButtonAt(i)->interactable());
    }
    EXPECT_EQ(Weapons().weaponNameText->text, "Warden");
    EXPECT_EQ(Weapons().totalBulletText->text, "10");
}

TEST_F(InventoryTest, ARowOpensWithItsEquippedWeaponInView) {
    BootLevels();
    // An unlock also equips, so the last id of the loop is the current one. Ascending ids make
    // slot and id the same number in this row.
    for (int id = 1; id < 6; ++id) WeaponPref::UnlockWeapon(LevelWeapon::Pistols, id);  // pistol 5 equipped
    Home().OnClick_GunInventoryButton();
    Settle();
    const MyScrollSnapRect& pistols = *Weapons().pistolTab->scroller;
    // Pistol 5 sits in slot 5, but with six buttons and four in view the row can move on by two at
    // most: 6 - 4 = 2. Slots 2 to 5 are then visible, the equipped one among them.
    EXPECT_EQ(pistols.currentChild, 2) << "as far as the row can rest: four buttons fill the view";
    EXPECT_FLOAT_EQ(pistols.parent->anchoredPosition().x, pistols.Anchor(2).x);
    EXPECT_LT(pistols.Anchor(2).x, 0.f);
    // The equipped weapon is a pistol, so the submachine row has nothing to bring into view and
    // rests at its start.
    EXPECT_EQ(Weapons().subMachineTab->scroller->currentChild, 0);
    Weapons().OnClickExitBtn();
    // Slot 1 is below the limit of 2, so this time the row rests exactly on the equipped weapon.
    // The panel has to be opened again for the new choice to move the row.
    WeaponPref::SetCurrentWeapon(1);
    Home().OnClick_GunInventoryButton();
    Settle();
    EXPECT_EQ(Weapons().pistolTab->scroller->currentChild, 1);
    EXPECT_FLOAT_EQ(pistols.parent->anchoredPosition().x, pistols.Anchor(1).x);
}

TEST_F(InventoryTest, ATapEquipsWithItsReloadSoundAndASecondTapOnTheCurrentWeaponCloses) {
    BootLevels();
    WeaponPref::UnlockWeapon(LevelWeapon::SubmachineGuns, 2);
    PlayerController::instance->OnChangeWeapon();  // as the shop that sold it does
    // Makes sure the hero starts with a submachine gun, so that the later check for level 0 proves
    // a change.
    ASSERT_EQ(PlayerController::instance->levelWeapon, 1);
    Home().OnClick_GunInventoryButton();
    Settle();

    WeaponButton& pistol = *Weapons().pistolTab->ButtonAt(0);
    // Calls the handler directly, without a pointer tap, so the outcome does not depend on where
    // the button is on screen.
    pistol.OnClick_WeaponButton();
    // A choice has two parts, the weapon class and the id within it, and a tap must store both:
    // here it goes from submachine gun 2 to pistol 0.
    EXPECT_EQ(WeaponPref::GetCurrentLevelWeapon(), 0);
    EXPECT_EQ(WeaponPref::GetCurrentWeapon(), 0);
    EXPECT_EQ(PlayerController::instance->levelWeapon, 0) << "the hero carries it at once";
    // The catalogue names a reload sound that the clip list does not hold: the default reload plays.
    EXPECT_EQ(Weapons().lastReloadClip, "DefaultReload");
    EXPECT_TRUE(Played(ClipName::DefaultReload));
    EXPECT_EQ(Weapons().weaponNameText->text, "Rook 9");
    EXPECT_EQ(Weapons().damageText->text, "1");
    EXPECT_EQ(Weapons().bulletsPerShootText->text, "1");
    EXPECT_EQ(Weapons().totalBulletText->text, "8");
    EXPECT_EQ(Weapons().preview.previewAnim->weaponName(), "pistol_0");
    EXPECT_EQ(pistol.backgroundImg->sprite, pistol.currentWeaponUse);
    // Equipping a pistol must also clear the mark in another row, since the previous weapon was a
    // submachine gun.
    EXPECT_EQ(Weapons().subMachineTab->ButtonAt(0)->backgroundImg->sprite,
              Weapons().subMachineTab->defaultUnlockSprite);
    EXPECT_EQ(Top(), &Weapons());

    Settle();
    // Taken just before the second tap, so that the sounds of opening and of the first tap stay
    // out of the difference.
    const int clicks = Clicks();
    pistol.OnClick_WeaponButton();
    EXPECT_FALSE(Shown(&Weapons()));
    EXPECT_EQ(Top(), &Home());
    EXPECT_EQ(Clicks(), clicks + 2) << "the exit's click and the button's own";
}

TEST_F(InventoryTest, ASavedSkinBeyondTheListIsPutBackToTheFirstWhenEitherInventoryOpens) {
    BootLevels();
    for (bool weapons : {true, false}) {
        SCOPED_TRACE(weapons ? "weapons" : "skins");
        // The count is the smallest index outside the list, the closest case to a valid skin.
        const int beyond = SkinDataHolder::Instance->GetSkinCount();
        WeaponPref::SetCurrentSkin(beyond);
        if (weapons) Home().OnClick_GunInventoryButton();
        else Home().OnClick_SkinInventoryButton();
        // Opening alone repairs the saved value: no button has been pressed and no frame has run
        // yet.
        EXPECT_EQ(WeaponPref::CurrentSkin(), 0);
        const UIHeroFigure& figure = weapons ? *Weapons().preview.previewAnim : *Skins().preview.previewAnim;
        EXPECT_EQ(figure.skinName(), "01");
        // The repair is not silent: it leaves an error in the log that names the rejected index.
        EXPECT_TRUE(log->Contains(engine::LogLevel::Error,
                                  "SkinPreview: skin " + std::to_string(beyond) + " is not in the skin list"));
        // Both rounds share one boot, so the panel is left before the other inventory opens.
        Manager().OnBackBtClk();
        if (weapons) Weapons().OnClickExitBtn();
        else Skins().OnClickExitSkinInventory();
    }
}

TEST_F(InventoryTest, SkinButtonsFollowTheUnlockOrderAndATapDressesTheHero) {
    BootLevels();
    // Skin 4 comes before skin 2, so the order of the buttons differs from the order of the ids.
    WeaponPref::SetUnlockSkin(4);
    WeaponPref::SetUnlockSkin(2);  // worn now
    Home().OnClick_SkinInventoryButton();
    EXPECT_EQ(Top(), &Skins());
    Settle();
    ASSERT_EQ(Skins().skinButtonList.size(), 12u);
    const int order[] = {0, 4, 2};
    for (size_t i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        SkinButton& b = *Skins().skinButtonList[i];
        EXPECT_TRUE(b.gameObject().activeSelf());
        EXPECT_EQ(b.interactable(), i < 3);
        if (i < 3) {
            EXPECT_EQ(b.skinId, order[i]);
        }
        EXPECT_EQ(b.icon->gameObject().activeSelf(), i < 3);
    }
    // The names in the skeleton run one ahead of the ids: skin 4 is "05", skin 2 is "03" and skin
    // 0 is "01".
    EXPECT_EQ(Skins().skinButtonList[1]->icon->skinName(), "05");
    EXPECT_EQ(Skins().preview.previewAnim->skinName(), "03");

    SkinButton& first = *Skins().skinButtonList[0];
    // One tap has to reach three places that are checked separately: the saved choice, the hero in
    // the scene and the preview figure.
    first.OnClick_SkinButton();
    EXPECT_EQ(WeaponPref::CurrentSkin(), 0);
    EXPECT_EQ(HeroSkin(), "01");
    EXPECT_EQ(Skins().preview.previewAnim->skinName(), "01");
    // Three clips can serve as the dressing sound, and the test accepts whichever was played.
    EXPECT_TRUE(Played(ClipName::Clothes1) || Played(ClipName::Clothes2) || Played(ClipName::Clothes3));
    // Slot 2 held the skin worn until now, so it must fall back to its ordinary background.
    EXPECT_EQ(Skins().skinButtonList[2]->backgroundImg->sprite, Skins().skinButtonList[2]->defaultSkinSprite);
    Settle();
    first.OnClick_SkinButton();
    EXPECT_EQ(Top(), &Home());

    // A direct call goes around the button's interactable state, so this checks that the handler
    // itself leaves a locked skin alone.
    Skins().skinButtonList[5]->OnClick_SkinButton();  // a locked skin
    EXPECT_EQ(WeaponPref::CurrentSkin(), 0);
}

TEST_F(InventoryTest, TheFirstNewSkinIsFreeAndTheNextTakesARewardedAd) {
    BootLevels();
    // An ad is ready even for the free offer. That way zero shows means the free path did not ask
    // for one, not that none was available.
    LoadRewarded();
    UINewSkinPanel& offer = *UINewSkinPanel::instance;
    ASSERT_TRUE(Data().isFirstRewardNewSkin);
    // The search does more than answer yes or no: it leaves its find in freeSkinIndex, which the
    // test reads next. It has to run before Setup so that the offer concerns that skin.
    ASSERT_TRUE(UIWinGamePanel::FindNextLockedSkin());
    const int first = SkinDataHolder::Instance->freeSkinIndex;
    offer.Setup();
    offer.ActivePanel();
    // Sprite 1 is the look of the free offer, sprite 0 that of the offer paid by an ad.
    EXPECT_EQ(offer.getSkinImg->sprite, offer.getSkinButtonSprites[1]);
    EXPECT_EQ(offer.skinNameTxt->text, SkinDataHolder::Instance->iconSkinList[first].skinName);
    // The free path finishes within this call: the skin is owned and worn, the flag is used up and
    // the get button makes way for continue.
    offer.OnClick_GetSkin();
    EXPECT_TRUE(WeaponPref::GetUnlockSkin(first));
    EXPECT_EQ(WeaponPref::CurrentSkin(), first);
    EXPECT_EQ(sdk->shows[engine::AdFormat::Rewarded], 0);
    EXPECT_FALSE(Data().isFirstRewardNewSkin);
    EXPECT_FALSE(offer.getSkinBt->activeSelf());
    EXPECT_TRUE(offer.continueBt->activeSelf());
    offer.OnClick_Continue();
    EXPECT_FALSE(Shown(&offer));

    // The first skin is owned by now, so a new search must move the index on. Without it the panel
    // would offer the same skin again.
    ASSERT_TRUE(UIWinGamePanel::FindNextLockedSkin());
    const int second = SkinDataHolder::Instance->freeSkinIndex;
    ASSERT_NE(second, first);
    offer.Setup();
    offer.ActivePanel();
    EXPECT_EQ(offer.getSkinImg->sprite, offer.getSkinButtonSprites[0]);
    // With the free offer gone, this click only shows the ad. The skin is granted by the reward
    // that arrives later.
    offer.OnClick_GetSkin();
    EXPECT_FALSE(WeaponPref::GetUnlockSkin(second)) << "not before the ad has paid";
    EXPECT_EQ(sdk->shows[engine::AdFormat::Rewarded], 1);
    PayAd();
    EXPECT_TRUE(WeaponPref::GetUnlockSkin(second));
    // The paid skin is also put on, read here from the hero's skeleton.
    EXPECT_EQ(HeroSkin(), SkinDataHolder::Instance->iconSkinList[second].animSkin);
    EXPECT_TRUE(offer.continueBt->activeSelf());
}

TEST_F(InventoryTest, DecliningTheFreeOfferUsesItUp) {
    BootLevels();
    UINewSkinPanel& offer = *UINewSkinPanel::instance;
    UIWinGamePanel::FindNextLockedSkin();
    offer.Setup();
    offer.ActivePanel();
    // Declining clears the same flag as accepting, so the next offer is no longer free.
    offer.OnClick_NoThanks();
    EXPECT_FALSE(Data().isFirstRewardNewSkin);
    // Nothing was granted: the one skin counted is the one owned from the start.
    EXPECT_EQ(WeaponPref::TotalSkinUnlock(), 1);
}

// ---- Daily missions

class MissionPanelTest : public InventoryTest {
protected:
    // Returns a reference to the manager's own mission, so what a test writes through it is what
    // the panel shows.
    DailyMission& Mission(int i) { return *MissionManager().GetDailyMission(i); }
    // Sets the fields directly and so skips whatever the manager does when progress is reported.
    // An open panel is not told either, which is why the tests call this before they open it.
    void Complete(int i, bool claimed) {
        Mission(i).currentAmount = Mission(i).requireAmount;
        Mission(i).wasCompleted = true;
        Mission(i).wasReward = claimed;
    }
    UIMissionTab& Tab(int i) { return *Missions().uIMissionTabs[static_cast<size_t>(i)]; }
};

TEST_F(MissionPanelTest, OneClaimFillsAThirdOfTheBarAndOnlyACompletedMissionCanBeClaimed) {
    BootLevels();
    // The three missions cover the three states of a tab: claimed, completed but unclaimed, and
    // unfinished.
    Complete(0, true);
    Complete(1, false);
    Mission(2).currentAmount = 1;
    Home().OnClick_DailyMissionButton();
    ASSERT_EQ(Top(), &Missions());
    EXPECT_TRUE(Shown(&Home())) << "over the home screen";
    UIDailyMissionPanel& p = Missions();
    // The bar counts claims and not completions: missions 0 and 1 are both completed, yet it
    // stands at one third.
    EXPECT_FLOAT_EQ(p.processFillImage->fillAmount(), 1.f / 3);
    EXPECT_EQ(p.processTxt->text, "1/3");
    // This is the button of the gift for the whole set. It already reads CLAIM, but colour 0 and
    // sprite 0 mark it as not yet available.
    EXPECT_EQ(p.claimtxt->text, "CLAIM");
    EXPECT_EQ(p.claimtxt->color, p.claimTxtColors[0]);
    EXPECT_EQ(p.claimImg->sprite, p.claimSprs[0]);
    EXPECT_TRUE(p.groupMission->activeSelf());
    EXPECT_FALSE(p.refreshMission->activeSelf());

    // The expected look of one tab; the integers are indices into that tab's own colour and sprite
    // arrays.
    struct Look {
        bool highlight;
        std::string claim;
        int claimColour, sprite, goldColour;
    };
    // Only the completed, unclaimed mission in the middle is highlighted. The unfinished one
    // shares its word but not its colours, and the claimed one alone has the gold text in colour
    // 0.
    const Look looks[] = {{false, "CLAIMED", 0, 0, 0}, {true, "CLAIM", 1, 1, 1}, {false, "CLAIM", 0, 0, 1}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        UIMissionTab& t = Tab(i);
        EXPECT_EQ(t.rewardEffect->activeSelf(), looks[i].highlight);
        EXPECT_EQ(t.claimTxt->text, looks[i].claim);
        EXPECT_EQ(t.claimTxt->color, t.claimColors[looks[i].claimColour]);
        EXPECT_EQ(t.claimImg->sprite, t.claimSprs[looks[i].sprite]);
        EXPECT_EQ(t.goldTxt->color, t.goldColors[looks[i].goldColour]);
        EXPECT_EQ(t.processValueTxt->text, std::to_string(Mission(i).currentAmount) + "/" +
                                               std::to_string(Mission(i).requireAmount));
    }

    // Payments are appended to a list, so an unchanged size proves that nothing was paid, and its
    // last entry gives the latest sum.
    const size_t paid = Manager().goldCollects.size();
    Tab(0).OnClick_RewardButton();  // claimed already
    Tab(2).OnClick_RewardButton();  // not done
    EXPECT_EQ(Manager().goldCollects.size(), paid);
    Tab(1).OnClick_RewardButton();
    ASSERT_EQ(Manager().goldCollects.size(), paid + 1);
    EXPECT_EQ(Manager().goldCollects.back(), static_cast<int>(Mission(1).goldReward));
    EXPECT_TRUE(Played(ClipName::UnlockItem));
    // Read without running a frame: the claim itself must bring the bar and the tab up to date.
    EXPECT_EQ(p.processTxt->text, "2/3");
    EXPECT_EQ(Tab(1).claimTxt->text, "CLAIMED");
}

TEST_F(MissionPanelTest, TheCountdownShowsWholeHoursBeyondADay) {
    using engine::TimeSpan;
    struct Case {
        TimeSpan left;
        const char* text;
    };
    // 25 hours stay 25 and do not wrap to 1, 59.9 seconds are cut to 59 and not rounded up to a
    // minute, and a time already past shows as zero.
    for (Case c : {Case{TimeSpan::FromHours(25) + TimeSpan::FromMinutes(3) + TimeSpan::FromSeconds(7), "25:03:07"},
                   Case{TimeSpan::FromSeconds(59.9), "00:00:59"}, Case{TimeSpan::FromSeconds(-3), "00:00:00"}}) {
        SCOPED_TRACE(c.text);
        // The text comes from a static function, so these cases need no scene and run before the
        // boot.
        EXPECT_EQ(UIDailyMissionPanel::CountdownText(c.left), c.text);
    }
    BootLevels();
    Home().OnClick_DailyMissionButton();
    MissionManager().cooldownMissionTime = TimeSpan::FromHours(25) + TimeSpan::FromMinutes(3) + TimeSpan::FromSeconds(7);
    // Calls the panel's update alone and not a whole frame, so no other component runs between
    // setting the remaining time and reading the text.
    Missions().Update();
    EXPECT_EQ(Missions().timeTxt->text, "25:03:07");
    EXPECT_EQ(Missions().refreshTxt->text,
              "Please wait <size=50><color=#FF1719>25:03:07</size></color> OR\nWatch ads to refresh mission");
}

TEST_F(MissionPanelTest, TheGiftWithEverySkinOwnedPaysGoldAndStays) {
    BootLevels();
    // Leaves no skin to win, which turns the gift into gold. It has to happen before the panel
    // opens, because the icons are checked right after opening.
    for (const SkinInfo& s : SkinDataHolder::Instance->iconSkinList) WeaponPref::SetUnlockSkin(s.idSkin);
    for (int i = 0; i < 3; ++i) Complete(i, true);
    Home().OnClick_DailyMissionButton();
    UIDailyMissionPanel& p = Missions();
    EXPECT_TRUE(p.rewardGoldIcon->activeSelf());
    EXPECT_FALSE(p.hideSkinReward->activeSelf());
    EXPECT_TRUE(p.RewardEffect->activeSelf());
    EXPECT_EQ(p.claimtxt->text, "CLAIM");
    EXPECT_EQ(p.claimImg->sprite, p.claimSprs[1]);
    // Baseline for the gift: the first claim adds one entry of 1000, the second must add none.
    const size_t paid = Manager().goldCollects.size();
    p.OnClick_ClaimCompletedMissionGiftButton();
    ASSERT_EQ(Manager().goldCollects.size(), paid + 1);
    EXPECT_EQ(Manager().goldCollects.back(), 1000);
    // Gold needs no reward panel, so the missions stay on top and switch in place from the list to
    // the refresh view.
    EXPECT_EQ(Top(), &p);
    EXPECT_EQ(p.claimtxt->text, "CLAIMED");
    EXPECT_TRUE(p.refreshMission->activeSelf());
    EXPECT_FALSE(p.groupMission->activeSelf());
    p.OnClick_ClaimCompletedMissionGiftButton();  // once only
    EXPECT_EQ(Manager().goldCollects.size(), paid + 1);
}

TEST_F(MissionPanelTest, TheSkinGiftOpensTheRewardPanelDressesTheHeroAndComesBackToTheCountdown) {
    BootLevels();
    for (int i = 0; i < 3; ++i) Complete(i, true);
    Home().OnClick_DailyMissionButton();
    EXPECT_TRUE(Missions().hideSkinReward->activeSelf());
    Missions().OnClick_ClaimCompletedMissionGiftButton();
    const int won = MissionManager().randomSkin;
    // Skin 0 is owned from the start, so a won skin has an index of at least 1. The assertion also
    // stops the test before a negative value could be used as an index below.
    ASSERT_GE(won, 1);
    const SkinInfo& skin = SkinDataHolder::Instance->iconSkinList[static_cast<size_t>(won)];
    UIRewardSkinPanel& reward = *UIRewardSkinPanel::instance;
    EXPECT_EQ(Top(), &reward);
    // The reward panel takes the place of the missions, unlike the missions panel, which opens
    // over the home screen.
    EXPECT_FALSE(Shown(&Missions()));
    EXPECT_EQ(reward.skinNameTxt->text, skin.skinName);
    EXPECT_EQ(reward.preview.previewAnim->skinName(), skin.animSkin);
    EXPECT_EQ(HeroSkin(), skin.animSkin);

    reward.OnPress_BackKey();
    EXPECT_EQ(Top(), &Missions());
    EXPECT_TRUE(Shown(&Missions()));
    EXPECT_TRUE(Missions().refreshMission->activeSelf());
    EXPECT_FALSE(Missions().groupMission->activeSelf());
    // Back from the reward, the gift shows its won state: the background is on and the picture of
    // the still hidden skin is off.
    EXPECT_TRUE(Missions().rewardSkinBackground->activeSelf());
    EXPECT_FALSE(Missions().hideSkinReward->activeSelf());
    // The remaining time depends on the clock, so only the length is checked: "hh:mm:ss" has eight
    // characters.
    EXPECT_EQ(Missions().timeTxt1->text.size(), 8u);
}

TEST_F(MissionPanelTest, ARefreshPaidByAnAdShowsTheNewSet) {
    BootLevels();
    LoadRewarded();
    for (int i = 0; i < 3; ++i) Complete(i, true);
    // Marks the gift as taken, so that the set is finished with and a refresh is the next step.
    Data().wasRewardCompletedMissionGift = true;
    Home().OnClick_DailyMissionButton();
    Missions().OnClick_RefreshMissionButton();
    EXPECT_EQ(sdk->shows[engine::AdFormat::Rewarded], 1);
    // The click only showed the ad; the new set arrives with the reward.
    PayAd();
    EXPECT_TRUE(Missions().groupMission->activeSelf());
    EXPECT_EQ(Missions().processTxt->text, "0/3");
    // The required amounts are read again from the manager, because the new missions may ask for
    // other numbers than the old ones.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Tab(i).processValueTxt->text, "0/" + std::to_string(Mission(i).requireAmount));
}

TEST_F(MissionPanelTest, ASetRenewedWhileThePanelIsOpenShowsAtOnce) {
    BootLevels();
    for (int i = 0; i < 3; ++i) Complete(i, true);
    Home().OnClick_DailyMissionButton();
    ASSERT_EQ(Missions().processTxt->text, "3/3");
    // The day of this set is over.
    MissionManager().startDailyMissionTime = engine::DateTime::Now() - engine::TimeSpan::FromHours(25);
    // The set began 25 hours ago and lasts 24, so it ended an hour ago and is due for renewal.
    MissionManager().endDailyMissionTime = MissionManager().startDailyMissionTime + engine::TimeSpan::FromHours(24);
    // A single frame must be enough for the set to be replaced and for the open panel to show it,
    // without being opened again.
    Frame();
    EXPECT_EQ(Missions().processTxt->text, "0/3");
    EXPECT_TRUE(Missions().groupMission->activeSelf());
    EXPECT_EQ(Tab(0).processValueTxt->text, "0/" + std::to_string(Mission(0).requireAmount));
}

TEST_F(MissionPanelTest, TheHomeScreenOpensTheMissionsOnItsOwnOncePerStartAndAfterAFinishedMission) {
    BootLevels();
    EXPECT_EQ(Top(), &Home()) << "not at the very first start";
    // Reports the progress through the manager and does not set the fields as Complete does, so
    // what follows from finishing a mission takes place as well.
    MissionManager().OnIncreaseCurrentAmountDailyMission(Mission(0).missionType, Mission(0).requireAmount);
    // The home screen opens the missions from within its own refresh, so the test triggers that
    // refresh by hand.
    Home().UpdateUI();
    EXPECT_EQ(Top(), &Missions());
    EXPECT_TRUE(Home().redNote->activeSelf());
    Missions().OnClick_BackButton();
    EXPECT_EQ(Top(), &Home());
    // The same refresh again, with the finished mission still unclaimed, must not bring the panel
    // back after the player has closed it.
    Home().UpdateUI();
    EXPECT_EQ(Top(), &Home()) << "once";
}

}  // namespace
