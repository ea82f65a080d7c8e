#include "game/ui/UIPlayBulletOn.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIAnimator.h"

void UIPlayBulletOn::OnStart() { anim = GetComponent<engine::UIAnimator>(); }
void UIPlayBulletOn::Active() { gameObject().SetActive(true); }
void UIPlayBulletOn::Deactive() { gameObject().SetActive(false); }

void UIPlayBulletOn::DoDeactive() {
    if (!gameObject().activeInHierarchy()) return;
    // The animation switches the icon off at its end; without one it goes out at once.
    if (anim && anim->HasState("BulletOff")) anim->SetTrigger("BulletOff");
    else Deactive();
}
