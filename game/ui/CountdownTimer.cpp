/*
 * Counts countdownTime down to zero in a per-frame routine that OnEnable starts and OnDisable
 * stops, redrawing the text and the fill after each step.
 */
#include "game/ui/CountdownTimer.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void CountdownTimer::OnEnable() { countdown_ = StartRoutine(DoCountdown()); }

void CountdownTimer::OnDisable() { StopRoutine(countdown_); }

engine::Routine CountdownTimer::DoCountdown() {
    timeLeft = countdownTime;
    Show();
    while (timeLeft > 0) {
        co_await engine::NextFrame();
        timeLeft -= engine::Time::deltaTime;
        if (timeLeft < 0) timeLeft = 0;
        Show();
    }
}

void CountdownTimer::Show() {
    // The cast drops the fraction: 4.9 seconds left reads "4", and "0" already shows during the
    // last second.
    if (engine::Text* t = countdownText.get()) t->text = std::to_string(static_cast<int>(timeLeft));
    if (engine::Image* f = fillImg.get()) f->SetFillAmount(countdownTime > 0 ? timeLeft / countdownTime : 0);
}
