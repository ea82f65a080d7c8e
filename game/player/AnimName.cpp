/*
 * Translates animation values to their names in the skeleton data and back through a single table
 * indexed by the enumeration's integer value, and tells which animations count as sliding.
 */
#include "game/player/AnimName.h"

#include <array>

namespace {
// Entry i has to be the name of the enumerator with value i: idle is at 1, n1_run_slide at 10.
// Inserting a name in the middle of one list and not the other would shift the names after it.
constexpr std::array<std::string_view, kAnimNameCount> kNames = {
    "none", "idle", "run", "n1_jump_air_aim", "n1_jump_twist_rollin", "n1_jump_twist_rollout",
    "n1_inclinedslide_aim", "n1_silde_straight_aim", "n1_changebullets", "n1_run_jump", "n1_run_slide",
    "n1_jump_landing", "shoot", "n1_jump_inclinedsilde", "n2_die_intheair_back", "n2_die_intheair_front",
    "n2_die_up", "n3_run_leanthewall", "n3_run_leanthewall1", "n3_run_leanthewall2", "n3_run_turnonthewall1",
    "n3_run_turnonthewall2", "n3_slide_die_up", "n3_slide_run", "n4_die", "n4_die_back2", "n4_die_back3",
    "n4_die_back4", "n5_die_back", "n5_die_frontface", "n5_help", "n5_jump_landing_flip", "n5_shop", "n6_shop2",
    "n6_die_up2", "n6_help_die_front", "n6_help_sit", "n6_help_sit_loop", "n7_pose01_baloon",
    "n7_pose01_baloon_die", "n7_pose01_char", "n7_pose01_char_die", "n7_pose02", "n7_pose02_die",
    "n7_pose02_die2", "n7_pose02_die3", "run2", "n8_bosshit_body", "n8_bosshit_body_back",
    "n8_bosshit_head_back", "n8_bosshit_head_front", "n9_die_frontface2", "n9_run_jump_noaim",
};
}  // namespace

std::string_view AnimNameText(AnimName animName) {
    const auto i = static_cast<int>(animName);
    // The enumeration is signed, so both ends are checked: a cast -1 or 53 gives an empty name
    // instead of a read outside the table.
    return i >= 0 && i < kAnimNameCount ? kNames[static_cast<size_t>(i)] : std::string_view{};
}

std::optional<AnimName> AnimNameFrom(std::string_view text) {
    for (int i = 0; i < kAnimNameCount; ++i)
        if (kNames[static_cast<size_t>(i)] == text) return static_cast<AnimName>(i);
    return std::nullopt;
}

bool IsSlidingAnim(AnimName animName) {
    return animName == AnimName::n1_inclinedslide_aim || animName == AnimName::n1_silde_straight_aim ||
           animName == AnimName::n1_run_slide;
}

bool IsSlidingAnim(std::string_view animName) {
    const auto value = AnimNameFrom(animName);
    // A text that names no animation counts as not sliding.
    return value && IsSlidingAnim(*value);
}
