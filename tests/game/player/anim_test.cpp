// The hero's figure: tracks, facing, skins, deaths, and the test-level immortality.
#include "tests/game/player/HeroFixture.h"

using engine::Vector2;

// Adds a record of finished animations to the hero's fixture, so that a test can tell one
// completion from two.
class AnimTest : public HeroFixture {
protected:
    int completions(const std::string& name) const {
        int n = 0;
        for (const std::string& c : completed) n += c == name ? 1 : 0;
        return n;
    }
    std::vector<std::string> completed;
    uint32_t token = 0;
    void SetUp() override {
        HeroFixture::SetUp();
        // The event is static and the callback holds this fixture's address. It is added after the
        // base SetUp, so nothing that completes during the set-up is recorded.
        token = PlayerAnimController::onAnimComplete.Add([this](const std::string& n) { completed.push_back(n); });
    }
    void TearDown() override {
        // Must happen before the fixture goes away; otherwise the static event would call into a
        // destroyed object during the next test.
        PlayerAnimController::onAnimComplete.Remove(token);
        HeroFixture::TearDown();
    }
    // The name must exist in the figure's data, as the result of the search is used unchecked.
    float Duration(const char* name) { return Figure().skeleton().data().FindAnimation(name)->duration; }
    // Reads the entry waiting behind the current one; empty when the track is idle or nothing is
    // queued.
    std::string QueuedName(int track) {
        engine::TrackEntry* e = Figure().state().GetCurrent(track);
        return e && e->next() ? e->next()->animationName() : std::string();
    }
};

TEST_F(AnimTest, AReloadOnTheRunKeepsTheLegsRunningAndCompletesOnce) {
    Ground();
    Place({0, 0});
    hero->StartMove();
    Frames(5);
    EXPECT_EQ(TrackName(0), "run");
    EXPECT_EQ(TrackName(1), "run");
    Anim().PlayAnim(AnimName::n1_changebullets, 1, false);
    EXPECT_EQ(TrackName(0), "run");
    EXPECT_EQ(TrackName(1), "n1_changebullets");
    // Seconds become frames at 60 per second, plus half a second of margin: a 1.5 s reload would
    // give 90 + 30 = 120. The margin also leaves time for an unwanted second completion to show.
    Frames(static_cast<int>(Duration("n1_changebullets") * 60) + 30);
    EXPECT_EQ(completions("n1_changebullets"), 1);
}

TEST_F(AnimTest, TheSlidingDustStopsForAnyButTheSlidingAnimations) {
    Ground();
    Place({0, 0});
    engine::ParticleSystem& dust = *hero->playerEffectController->slidingParticle;
    AnimTime slide;
    slide.animName = "n1_run_slide";
    Anim().PlayAnim(slide);
    hero->playerEffectController->StartSliding();  // the animation's own event does this
    slide.animName = "n1_silde_straight_aim";
    Anim().PlayAnim(slide);
    EXPECT_TRUE(dust.isEmitting()) << "from one slide to another";
    Anim().PlayAnim(AnimName::idle, 1, true);
    EXPECT_FALSE(dust.isEmitting());
}

TEST_F(AnimTest, TheFootDustMirrorsWithTheHero) {
    Ground();
    Place({0, 0});
    PlayerEffectController& effects = *hero->playerEffectController;
    // The third pass turns him back to the right, so mirroring must also undo itself.
    for (bool facingLeft : {false, true, false}) {
        SCOPED_TRACE(facingLeft ? "facing left" : "facing right");
        Anim().FlipAnim(facingLeft);
        const float back = facingLeft ? 1.f : -1.f;  // the dust flies off behind his heels
        // Particles left from the previous facing fly the other way and would fail the velocity
        // check below.
        effects.runParticle->Clear();
        effects.slidingParticle->Clear();
        effects.runParticle->Play();  // what a footstep event plays
        effects.StartSliding();
        Frames(6);
        const float heroX = hero->transform().position().x;
        for (engine::ParticleSystem* dust : {effects.runParticle.get(), effects.slidingParticle.get()}) {
            ASSERT_GT(dust->particleCount(), 0);
            for (const auto& p : dust->particles()) EXPECT_GT(p.velocity.x * back, 0.f);
        }
        // The sliding dust comes from in front of his feet, on his side of the figure.
        const float front = facingLeft ? -1.f : 1.f;
        // Multiplying by the side makes one check serve both facings: facing left, an offset of
        // -0.3 times -1 is 0.3, which passes.
        EXPECT_GT((effects.slidingParticle->transform().position().x - heroX) * front, 0.1f);
        effects.EndSliding();
    }
}

TEST_F(AnimTest, AShootingEntryAimsTheArmsAndItsShootCompletionIsIgnored) {
    Ground();
    Place({0, 0});
    AnimTime entry;
    entry.animName = "n1_jump_air_aim";
    entry.shootAnim = true;
    entry.loop = false;
    Anim().PlayAnim(entry);
    EXPECT_EQ(TrackName(0), "n1_jump_air_aim");
    // The entry itself takes track 0, and its shootAnim flag puts the shooting arms on track 1
    // with full crosshair weight. A plain animation then takes both tracks and drops the weight to
    // 0.
    EXPECT_EQ(TrackName(1), "shoot");
    EXPECT_FLOAT_EQ(Anim().crosshairWeight(), 1);
    Anim().PlayAnim(AnimName::idle, 1, true);
    EXPECT_FLOAT_EQ(Anim().crosshairWeight(), 0);
    AnimTime unknown;
    unknown.animName = "not_in_the_figure";
    Anim().PlayAnim(unknown);  // nothing changes
    EXPECT_EQ(TrackName(0), "idle");
    EXPECT_EQ(TrackName(1), "idle");
}

TEST_F(AnimTest, FacingMirrorsTheFigureAndClearFacesRightAgain) {
    Ground();
    Place({0, 0});
    Anim().FlipAnim(true);
    // Asking twice for the same side must keep it; a toggle would leave him facing right and fail
    // the next check.
    Anim().FlipAnim(true);
    EXPECT_LT(Figure().transform().localScale().x, 0);
    Anim().Clear();
    EXPECT_FALSE(Anim().isFlip);
    EXPECT_GT(Figure().transform().localScale().x, 0);
    EXPECT_EQ(TrackName(0), "idle");
}

TEST_F(AnimTest, ABadSavedSkinIsRepairedToTheFirst) {
    Ground();
    Place({0, 0});
    struct Case {
        int saved;
        const char* skin;
        bool repaired;
    };
    // The catalogue holds ids 0 to 11, so 11 is the last good one. Both 12 and -1 fall outside:
    // the figure wears "01" and the saved value becomes 0.
    for (const Case c : {Case{3, "04", false}, Case{11, "12", false}, Case{12, "01", true}, Case{-1, "01", true}}) {
        SCOPED_TRACE(c.saved);
        // Without this, the error of one repaired case would still be found in the next.
        log->Clear();
        WeaponPref::SetCurrentSkin(c.saved);
        hero->OnChangeSkin();
        EXPECT_EQ(Figure().skeleton().skin()->name, c.skin);
        EXPECT_EQ(WeaponPref::CurrentSkin(), c.repaired ? 0 : c.saved);
        EXPECT_EQ(log->Contains(engine::LogLevel::Error,
                                "(SkinDataHolder.Instance.iconSkinList == null || "
                                "SkinDataHolder.Instance.iconSkinList.Count <= WeaponPref.CurrentSkin())"),
                  c.repaired);
    }
    // A skin the figure does not have: the first one instead.
    Anim().ChangeSkin("05");
    // The skin was just set to "05", so ending at "01" proves a real fallback and not a skin left
    // as it was.
    Anim().ChangeSkin("zz");
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "ChangePlayerSkin zz: FAIL"));
    EXPECT_EQ(Figure().skeleton().skin()->name, "01");
    EXPECT_EQ(Figure().skeleton().FindSlot("gun")->attachment()->name, "pistol_0") << "the weapon stays in hand";
}

TEST_F(AnimTest, TheDeathFollowsWhereTheShotCameFrom) {
    struct Case {
        const char* what;
        bool facingLeft;
        Vector2 velocity;
        bool head;
        const char* played;
        const char* queued;    // after it, for a flat shot
        AnimName onLanding;    // for a shot from above or below
    };
    // Face or back depends on the facing and the sign of the horizontal velocity: facing right, a
    // shot with x = -3 meets the face and one with x = 3 the back. A rise of 2 counts as upwards,
    // while 0.5 against 5 across is still flat. Falling shots leave the name empty because either
    // of two deaths is accepted.
    const Case cases[] = {
        {"down, facing right", false, {3, -4}, false, "", "", AnimName::none},
        {"down, facing left", true, {-3, -1}, true, "", "", AnimName::none},
        {"up into the face, head", false, {-3, 2}, true, "n5_die_frontface", "", AnimName::n9_die_frontface2},
        {"up into the face, body", true, {3, 2}, false, "n2_die_intheair_front", "", AnimName::n9_die_frontface2},
        {"up into the back", false, {3, 2}, false, "n2_die_intheair_back", "", AnimName::n4_die_back4},
        {"flat into the face", false, {-5, 0.5f}, false, "n2_die_intheair_front", "n9_die_frontface2", AnimName::none},
        {"flat into the back", true, {-5, 0}, true, "n4_die_back2", "n4_die_back4", AnimName::none},
        {"straight up counts as from the front", false, {0, 5}, false, "n2_die_intheair_front", "",
         AnimName::n9_die_frontface2},
    };
    Ground();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Brings the hero back for each row, so that no row starts from the death before it.
        Place({0, 0});
        Anim().FlipAnim(c.facingLeft);
        hero->KillPlayer({0, 1}, c.velocity, c.head);
        EXPECT_FALSE(hero->isAlive);
        EXPECT_TRUE(hero->wasCompleted);
        if (c.velocity.y < 0) {
            // Falling shots crumple him whatever his facing; he plays the same when he lands.
            EXPECT_TRUE(TrackName(0) == "n6_die_up2" || TrackName(0) == "n2_die_up") << TrackName(0);
            EXPECT_EQ(AnimNameText(hero->colliderAnim), TrackName(0));
            EXPECT_FALSE(hero->wasPlayDieAnimWhenCollision);
        } else {
            EXPECT_EQ(TrackName(0), c.played);
            EXPECT_EQ(QueuedName(0), c.queued);
            // True for rows with a queued name. A flat shot has its landing death already queued,
            // so the flag is set at once and touching the ground has nothing left to start.
            EXPECT_EQ(hero->wasPlayDieAnimWhenCollision, *c.queued != 0);
            if (c.onLanding != AnimName::none) {
                EXPECT_EQ(hero->colliderAnim, c.onLanding);
            }
        }
        // The product is negative only if the body moves against the shot; for the shot straight
        // up it is 0 whatever the body does.
        EXPECT_GE(Body().velocity().x * c.velocity.x, 0) << "pushed along the shot";
    }
}

TEST_F(AnimTest, TheBodyLandsAndPlaysItsLandingDeathOnce) {
    Ground();
    // He starts 1.5 above the ground, so there is a fall before the landing.
    Place({0, 1.5f});
    hero->KillPlayer({0, 2}, {-4, 3}, false);  // from the front, upwards
    ASSERT_EQ(hero->colliderAnim, AnimName::n9_die_frontface2);
    Frames(90);
    EXPECT_TRUE(hero->wasPlayDieAnimWhenCollision);
    EXPECT_EQ(TrackName(0), "n9_die_frontface2");
    EXPECT_NEAR(Body().velocity().x, 0, 0.05f);
    // A later touch does not start it again.
    Anim().PlayAnim(AnimName::idle, 1, true);
    // With idle on the track as a marker, a landing death started a second time would show up
    // within the next 60 frames.
    Movement().PlayAction(Vector2{0, 2});
    Frames(60);
    EXPECT_EQ(TrackName(0), "idle");
}

TEST_F(AnimTest, OnATestLevelTheHeroCannotBeKilled) {
    Ground();
    Place({0, 0});
    // The switch is read from the GameManager's field, so it works although the component itself
    // is disabled.
    boot->isTestLevel = true;
    hero->KillPlayer({0, 1}, {-5, 0}, true);
    EXPECT_TRUE(hero->isAlive);
    EXPECT_FALSE(hero->wasCompleted);
    EXPECT_EQ(TrackName(0), "idle");
    boot->isTestLevel = false;
    // The same shot that did nothing above now kills him, so it was the switch that protected him.
    // The repeated call hits a hero who is already dead.
    hero->KillPlayer({0, 1}, {-5, 0}, true);
    hero->KillPlayer({0, 1}, {-5, 0}, true);
    EXPECT_FALSE(hero->isAlive);
    EXPECT_TRUE(GameplayController::instance->isCompleting);
}
