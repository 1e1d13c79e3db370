#pragma once

namespace moonhop::canvas_order {

// How the canvases stack, lowest first: the one table of them, so no two layers that may be up
// together share a number by accident.
inline constexpr int GAME_UI = 0;         // the screens
inline constexpr int TUTORIAL = 5;        // the first-jump tutorial's page and spotlight, over the screens
inline constexpr int OVERLAY = 10;        // messages and alerts, over the screens and the tutorial
inline constexpr int ROULETTE = 15;       // over the message overlay, under the flying coins
inline constexpr int COIN_FLIGHT = 20;    // the coins and jewels flying to their counters
inline constexpr int INPUT_BLOCKER = 50;  // over every game canvas, under the splash's fade
inline constexpr int SPLASH = 100;        // over the game scene's canvases while it fades in
inline constexpr int AD_SCREEN = 1000;    // a full-screen ad covers everything the game draws
inline constexpr int TOAST = 1100;        // a system message shows even over an ad

}  // namespace moonhop::canvas_order
