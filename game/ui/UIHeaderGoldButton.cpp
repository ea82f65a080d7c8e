/*
 * Writes a new amount into a header label and then fires its pulse. A hidden counter still gets
 * its text but no trigger, and OnStart must run first because it finds the animator.
 */
#include "game/ui/UIHeaderGoldButton.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAnimator.h"

void UIHeaderGoldButton::OnStart() { anim = GetComponent<engine::UIAnimator>(); }

void UIHeaderGoldButton::OnGemChange(int gem) {
    if (valueTxt) engine::FormatInto(valueTxt->text, "{0}", gem);
    if (anim && gameObject().activeInHierarchy()) anim->SetTrigger("OnCollect");
}

void UIHeaderGoldButton::OnGemChange(std::string_view gem) {
    if (valueTxt) valueTxt->text = gem;
    if (anim && gameObject().activeInHierarchy()) anim->SetTrigger("OnCollect");
}
