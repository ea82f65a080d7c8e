// Pause, settings and the small dialogs: the sound switches and the mixer, the back key, the
// notification on top, the rating and the new-version check.
#include "engine/core/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/PrefInfo.h"
#include "game/ui/UIEndGamePanel.h"
#include "game/ui/UIHomePanel.h"
#include "game/ui/UINewVersionPanel.h"
#include "game/ui/UINotiPanel.h"
#include "game/ui/UIOfflinePanel.h"
#include "game/ui/UIPausePanel.h"
#include "game/ui/UIQuitGamePanel.h"
#include "game/ui/UIRatePanel.h"
#include "game/ui/UISettingPanel.h"
#include "tests/game/dialogs/DialogsFixture.h"

namespace {

using DialogsTest = DialogsFixture;

TEST_F(DialogsTest, MusicOffInThePauseScreenIsStoredSilencesTheMusicAndShowsOff) {
    Boot();
    UI().OnHomePlayBtClk();
    Frames(2);
    UI().OnPlayPauseBtClk();
    UIPausePanel& pause = *UIPausePanel::instance;
    ASSERT_EQ(Top(), &pause);
    // 0 dB is the channel at full level and -80 dB is its silence. The starting level is asserted
    // so that the drop below is the button's doing.
    ASSERT_EQ(Param("MusicBGVolume"), 0.f);

    // The "off" button is the one shown while music is on, and pressing it turns music off; the
    // "on" button then takes its place.
    pause.offMusicBtn->onClick.Invoke();
    // The preference is inverted, 1 for off, while the flag in the game data is plain, so the two
    // hold opposite values.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Music"), 1);
    EXPECT_FALSE(Data().musicOn);
    EXPECT_EQ(Param("MusicBGVolume"), -80.f);
    EXPECT_EQ(Param("SFX2DVolume"), 0.f);  // the other channels stay as they were
    EXPECT_TRUE(pause.offMusicText->activeSelf());
    EXPECT_FALSE(pause.onMusicText->activeSelf());
    EXPECT_TRUE(pause.onMusicBtn->gameObject().activeSelf());
    EXPECT_FALSE(pause.offMusicBtn->gameObject().activeSelf());
    // The slider only mirrors the switch: 0 when off, 1 when on.
    EXPECT_EQ(pause.musicSlider->value(), 0.f);

    pause.onMusicBtn->onClick.Invoke();
    // Holds whether switching on stores 0 or leaves no key; what matters is that no 1 remains.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Music") && engine::PlayerPrefs::GetInt("Music") == 1);
    EXPECT_EQ(Param("MusicBGVolume"), 0.f);
    EXPECT_EQ(pause.musicSlider->value(), 1.f);
}

TEST_F(DialogsTest, TheSwitchesAndButtonsOfThePauseScreenTakeAFingersTap) {
    Boot();
    UI().OnHomePlayBtClk();
    Frames(2);
    // Kept to check later that resuming returns to this very panel.
    UIPanelAbstract* play = Top();
    UI().OnPlayPauseBtClk();
    Frames(2);
    UIPausePanel& pause = *UIPausePanel::instance;
    // A tap goes through the canvas at the button's screen position, so this also fails when
    // something covers the button, which calling onClick directly would not show. The game is
    // paused meanwhile, so taps must work with time stopped.
    TapOn(*pause.offSoundBtn);
    EXPECT_FALSE(PrefInfo::isSound());
    EXPECT_TRUE(pause.onSoundBtn->gameObject().activeSelf());
    TapOn(*pause.onSoundBtn);
    EXPECT_TRUE(PrefInfo::isSound());
    engine::Transform* resume = pause.transform().Find("Frame/ContinueButton");
    ASSERT_NE(resume, nullptr);
    TapOn(*resume->gameObject().GetComponent<engine::Button>());
    EXPECT_EQ(Top(), play);
    EXPECT_EQ(engine::Time::timeScale, 1.f);
}

TEST_F(DialogsTest, SoundOffInTheSettingsSilencesBothEffectChannelsAndSurvivesARestart) {
    Boot();
    UISettingPanel::instance->ActivePanel();
    UISettingPanel::instance->offSoundBtn->onClick.Invoke();
    UISettingPanel::instance->offVibraBtn->onClick.Invoke();
    // One sound switch drives both effect channels; the music channel has its own switch and stays
    // at 0 dB.
    EXPECT_EQ(Param("SFX2DVolume"), -80.f);
    EXPECT_EQ(Param("SFX3DVolume"), -80.f);
    EXPECT_EQ(Param("MusicBGVolume"), 0.f);

    // The scene goes before the audio system, in the same order as the fixture's TearDown. Boot
    // then builds a new mixer, so the -80 dB read afterwards can only come from the stored
    // preference being applied again.
    engine->scene().Clear();
    audio.reset();
    Boot();
    EXPECT_FALSE(PrefInfo::isSound());
    EXPECT_FALSE(PrefInfo::isVibra());
    EXPECT_EQ(Param("SFX2DVolume"), -80.f);
    UISettingPanel::instance->ActivePanel();
    EXPECT_TRUE(UISettingPanel::instance->offSoundText->activeSelf());
    // The "on" button being visible means vibration is off.
    EXPECT_TRUE(UISettingPanel::instance->onVibraBtn->gameObject().activeSelf());
    EXPECT_EQ(UISettingPanel::instance->versionTxt->text,
              engine::Format("Version {0}", engine::Application::version()));
}

// Each dialog over the home screen: the back key closes it and the home screen is on top again.
TEST_F(DialogsTest, TheBackKeyClosesADialogOverTheHomeScreen) {
    Boot();
    UIPanelAbstract* home = Top();
    ASSERT_NE(home, nullptr);
    UIPanelAbstract* dialogs[] = {UISettingPanel::instance.get(), UIQuitGamePanel::instance.get(),
                                  UINewVersionPanel::instance.get(), UINotiPanel::instance.get(),
                                  UIOfflinePanel::instance.get()};
    for (UIPanelAbstract* dialog : dialogs) {
        ASSERT_NE(dialog, nullptr);
        dialog->ActivePanel();
        // The back key acts on the top panel, so the dialog must be there first or the key would
        // test something else.
        ASSERT_EQ(Top(), dialog);
        BackKey();
        Frames(2);
        EXPECT_FALSE(dialog->gameObject().activeSelf());
        // Home must be back on top after each round, because the next dialog opens over it.
        EXPECT_EQ(Top(), home);
        EXPECT_TRUE(home->gameObject().activeSelf());
    }
}

TEST_F(DialogsTest, TheBackKeyOnThePauseScreenResumes) {
    Boot();
    UI().OnHomePlayBtClk();
    Frames(2);
    UIPanelAbstract* play = Top();
    UI().OnPlayPauseBtClk();
    // Pausing stops scaled time, so the back key has to be handled without relying on it.
    ASSERT_EQ(engine::Time::timeScale, 0.f);
    BackKey();
    Frames(2);
    EXPECT_EQ(engine::Time::timeScale, 1.f);
    EXPECT_FALSE(UIPausePanel::instance->gameObject().activeSelf());
    EXPECT_EQ(Top(), play);
}

TEST_F(DialogsTest, ANotificationStaysOnTopOfAPanelShownBehindItUntilClosed) {
    Boot();
    UINotiPanel& noti = *UINotiPanel::instance;
    noti.Setup("FAIL", "Can't play advertisement");
    noti.ActivePanel();
    UISettingPanel::instance->ActivePanel();
    // The settings were activated last, yet the notification keeps the top. The settings take
    // their place beneath it and come up once it closes.
    EXPECT_EQ(Top(), &noti);
    EXPECT_EQ(noti.headerTxt->text, "FAIL");
    BackKey();
    Frames(2);
    EXPECT_FALSE(noti.gameObject().activeSelf());
    EXPECT_EQ(Top(), UISettingPanel::instance.get());
    // Without a second text, the only argument becomes the body and the header falls back to its
    // default. The texts are set even while the panel is closed.
    noti.Setup("Oops!");
    EXPECT_EQ(noti.headerTxt->text, "NOTIFICATION");
    EXPECT_EQ(noti.subTxt->text, "Oops!");
}

TEST_F(DialogsTest, VersionsCompareAsDottedNumbers) {
    // The order is 1, -1 or 0 for a compared with b, and empty when either is not a version.
    struct Case {
        const char* a;
        const char* b;
        std::optional<int> order;
    } cases[] = {
        {"1.2.10", "1.2.9", 1}, {"1.2.9", "1.2.10", -1}, {"1.2.9", "1.2.9", 0}, {"2.0", "1.9.9", 1},
        {"1.2", "1.2.0", 0},    {"beta", "1.2.9", {}},  {"1..2", "1.2", {}},   {"1.2.", "1.2", {}},
        {"", "1.2", {}},        {"1.2.3.4.5", "1", {}}, {"-1.2", "1.2", {}},    {"99999999999.1", "1", {}},
    };
    // Parts compare as numbers, so 1.2.10 is above 1.2.9 although text order says otherwise, and a
    // missing part counts as 0, making 1.2 equal to 1.2.0. Letters, empty parts, a sign, five
    // parts or a number too large for an int give no order, which is different from the equal
    // result 0.
    for (const Case& c : cases) EXPECT_EQ(UINewVersionPanel::CompareVersions(c.a, c.b), c.order) << c.a << " vs " << c.b;
}

TEST_F(DialogsTest, ANewerVersionIsReportedOncePerRun) {
    Boot();
    UINewVersionPanel& panel = *UINewVersionPanel::instance;
    EXPECT_FALSE(panel.CheckNewVersion());  // nothing published: the app's own version
    // The published version is read from this preference key.
    engine::PlayerPrefs::SetString("version", "99.0.1");
    EXPECT_TRUE(panel.CheckNewVersion());
    // A reported version sets wasCheck, and further calls in the run answer false. The
    // unsuccessful check before it did not use up the report.
    EXPECT_FALSE(panel.CheckNewVersion());
    panel.ActivePanel();
    EXPECT_EQ(panel.subTxt->text, "New Version 99.0.1 is available, please update to play more levels");

    panel.wasCheck = false;  // as a new run would start
    engine::PlayerPrefs::SetString("version", "beta");
    EXPECT_TRUE(panel.CheckNewVersion());  // not a version, and not ours
    panel.wasCheck = false;
    // An older published version is no reason to update.
    engine::PlayerPrefs::SetString("version", "0.0.1");
    EXPECT_FALSE(panel.CheckNewVersion());
}

class RateTest : public DialogsFixture {
protected:
    UIRatePanel& Rate() { return *UIRatePanel::instance; }
    // Counts the lit stars by comparing each star's sprite with the highlighted one, so it reads
    // what the player sees rather than a stored rating.
    int Lit() {
        int n = 0;
        for (const auto& star : Rate().starList)
            if (star->GetComponent<engine::Image>()->sprite == Rate().highlightStar) ++n;
        return n;
    }
};

TEST_F(RateTest, StarThreeThenFiveLightsFiveAndFiveStarsOpenTheStorePage) {
    Boot();
    Rate().ActivePanel();
    EXPECT_FALSE(Rate().rateBtn->interactable);
    EXPECT_EQ(Lit(), 0);
    // The list starts at 0, so index 2 is the third star. A choice lights every star up to it, and
    // a later one replaces it: 3 lit, then 5.
    Rate().starList[2]->onClick.Invoke();
    EXPECT_EQ(Lit(), 3);
    EXPECT_TRUE(Rate().rateBtn->interactable);
    EXPECT_FALSE(Rate().highlight->activeSelf());
    Rate().starList[4]->onClick.Invoke();
    EXPECT_EQ(Lit(), 5);
    EXPECT_TRUE(log->Contains("star 5"));

    Rate().rateBtn->onClick.Invoke();
    EXPECT_TRUE(Data().isRate);
    EXPECT_EQ(Data().rateValue, 5);
    EXPECT_TRUE(Rate().thankPanel->activeSelf());
    EXPECT_FALSE(Rate().ratePanel->activeSelf());
    const auto& opened = engine::Application::recordedOpenerCalls();
    ASSERT_FALSE(opened.empty());
    // Each recorded call is a list of arguments whose last entry is the link. Recording is
    // switched on in the fixture's SetUp.
    EXPECT_EQ(opened.back().back(), GameManager::gamePageLink);
    EXPECT_FALSE(GameManager::focusEnable);
}

TEST_F(RateTest, FewerStarsAskForFeedbackAndClosingShowsTheEndPanel) {
    Boot();
    Rate().ActivePanel();
    // Calling the handler directly goes past the disabled button, so the handler itself must
    // refuse when no star is chosen.
    Rate().OnClickRateBtn();  // nothing chosen: nothing stored
    EXPECT_FALSE(Data().isRate);
    Rate().OnClickStar(3);
    Rate().OnClickRateBtn();
    EXPECT_EQ(Data().rateValue, 3);
    // Three stars lead to the feedback panel, where five led to the store page and the thank-you
    // panel.
    EXPECT_TRUE(Rate().feedbackPanel->activeSelf());
    EXPECT_TRUE(log->Contains("Show Tks"));
    Rate().OnClick_FeedbackBt();
    const auto& opened = engine::Application::recordedOpenerCalls();
    ASSERT_FALSE(opened.empty());
    // The space in the subject has to be written as %20 inside a mail link.
    EXPECT_EQ(opened.back().back(), "mailto:" + UIRatePanel::feedbackMail + "?subject=Korvane%20Feedback");
    EXPECT_FALSE(Rate().gameObject().activeSelf());
    // Sending feedback also closes the rating, and the end panel must take over as the top panel.
    EXPECT_TRUE(UIEndGamePanel::instance->gameObject().activeSelf());
    EXPECT_EQ(Top(), UIEndGamePanel::instance.get());
}

}  // namespace
