#pragma once

namespace moonhop {

/// The names of the pools the play field takes short-lived objects from; each is also the
/// name of the pool's template and of the container its copies live under.
namespace pool_keys {
inline constexpr const char* EFFECT_BOUNCE = "Effect_Bounce";
inline constexpr const char* FROG_FART_EFFECT = "Frog_Fart_Effect";
inline constexpr const char* JUMP_PARTICLE = "Jump_Particle";
inline constexpr const char* EFFECT_GETCOIN = "Effect_GetCoin";
inline constexpr const char* EFFECT_GETJEWEL = "Effect_GetJewel";
inline constexpr const char* UI_COIN = "UICoin";
inline constexpr const char* UI_JEWEL = "UIJewel";
/// The ambient fish, one pool per kind.
inline constexpr const char* FISH[] = {"Fish_0", "Fish_1", "Fish_2", "Fish_3"};
}  // namespace pool_keys

}  // namespace moonhop
