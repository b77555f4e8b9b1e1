/*
 * Gives the sound keys as compile-time text, each spelled exactly like its constant, so that a
 * mistyped key in code fails to compile.
 */
#pragma once

namespace jigsaw::inline services {

/// Buttons begin with b_, music with m_, and other sounds with i_ or s_.
struct KeyAudio {
    // These are plain character pointers, so compare them as `std::string_view`; `==` between two
    // of them compares addresses. `ConfigAudio` finds groups by exact text, so a renamed key must
    // be renamed in the configuration as well.
    static constexpr auto b_close = "b_close";
    static constexpr auto b_buy = "b_buy";
    static constexpr auto b_common_01 = "b_common_01";
    static constexpr auto b_common_02 = "b_common_02";
    static constexpr auto b_ok = "b_ok";
    static constexpr auto b_play = "b_play";
    static constexpr auto b_slice = "b_slice";
    static constexpr auto i_final = "i_final";
    static constexpr auto i_open = "i_open";
    static constexpr auto s_coin_spending = "s_coin_spending";
    static constexpr auto s_coins_fly = "s_coins_fly";
    static constexpr auto s_game = "s_game";
    // The number is part of the key: nothing here ties the three together or chooses among them.
    static constexpr auto s_puzzle_match_add_01 = "s_puzzle_match_add_01";
    static constexpr auto s_puzzle_match_add_02 = "s_puzzle_match_add_02";
    static constexpr auto s_puzzle_match_add_03 = "s_puzzle_match_add_03";
    static constexpr auto s_puzzle_match_r = "s_puzzle_match_r";
    static constexpr auto s_puzzle_return = "s_puzzle_return";
    static constexpr auto s_puzzle_take_r = "s_puzzle_take_r";
    static constexpr auto s_puzzle_return_multiple = "s_puzzle_return_multiple";
    static constexpr auto s_puzzle_turn_r = "s_puzzle_turn_r";
    static constexpr auto s_plate_show = "s_plate_show";
    static constexpr auto s_field = "s_field";
    static constexpr auto s_plate_hide = "s_plate_hide";
    static constexpr auto i_wheel = "i_wheel";
    static constexpr auto s_wheel_spin = "s_wheel_spin";
    static constexpr auto s_wheel_stop = "s_wheel_stop";
    static constexpr auto s_reward_notice_show = "s_reward_notice_show";
    static constexpr auto s_reward_notice_hide = "s_reward_notice_hide";
    static constexpr auto i_reward = "i_reward";
    static constexpr auto s_box_open = "s_box_open";
    static constexpr auto s_reward = "s_reward";
    // The prefix has no effect on playback. Looping and the mixer group come from the configured
    // source, which by default does not loop and uses the "sound" group.
    static constexpr auto m_gameplay = "m_gameplay";
    static constexpr auto m_main = "m_main";
};

}  // namespace jigsaw::inline services
