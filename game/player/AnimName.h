#pragma once
// The animation names shared by the hero, the enemies and the hostages. A value is played by its
// name in the skeleton data, so the order and spelling here are those of the figures' files.
#include <cstdint>
#include <optional>
#include <string_view>

enum class AnimName : int32_t {
    none, idle, run, n1_jump_air_aim, n1_jump_twist_rollin, n1_jump_twist_rollout, n1_inclinedslide_aim,
    n1_silde_straight_aim, n1_changebullets, n1_run_jump, n1_run_slide, n1_jump_landing, shoot,
    n1_jump_inclinedsilde, n2_die_intheair_back, n2_die_intheair_front, n2_die_up, n3_run_leanthewall,
    n3_run_leanthewall1, n3_run_leanthewall2, n3_run_turnonthewall1, n3_run_turnonthewall2, n3_slide_die_up,
    n3_slide_run, n4_die, n4_die_back2, n4_die_back3, n4_die_back4, n5_die_back, n5_die_frontface, n5_help,
    n5_jump_landing_flip, n5_shop, n6_shop2, n6_die_up2, n6_help_die_front, n6_help_sit, n6_help_sit_loop,
    n7_pose01_baloon, n7_pose01_baloon_die, n7_pose01_char, n7_pose01_char_die, n7_pose02, n7_pose02_die,
    n7_pose02_die2, n7_pose02_die3, run2, n8_bosshit_body, n8_bosshit_body_back, n8_bosshit_head_back,
    n8_bosshit_head_front, n9_die_frontface2, n9_run_jump_noaim,
};

inline constexpr int kAnimNameCount = 53;

// The skeleton's name of the animation; empty outside the enumeration.
std::string_view AnimNameText(AnimName animName);
// The value named `text`, none when no value has that name.
std::optional<AnimName> AnimNameFrom(std::string_view text);
// The three sliding animations keep the sliding dust going.
bool IsSlidingAnim(AnimName animName);
bool IsSlidingAnim(std::string_view animName);
