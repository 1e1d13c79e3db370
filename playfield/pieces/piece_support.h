#pragma once
#include <string_view>

#include "engine/core/math.h"
#include "services/sound/sound_type.h"

namespace engine {
struct Contact;
class GameObject;
}  // namespace engine

namespace moonhop {

class GameManager;

inline constexpr const char* FROG_TAG = "FROG";

/// The object that touched a piece: its collider's, or the contact's object when no collider
/// is named.
engine::GameObject* TouchingObject(const engine::Contact& contact);
/// True when the collider that touched a piece is the frog's.
bool IsFrog(const engine::Contact& contact);
/// Takes an effect from pool `key` and places it at `position`; skipped when there is no such
/// pool (the piece still does its work).
engine::GameObject* ShowPooledEffect(std::string_view key, engine::Vec3 position);
/// Plays a sound effect by its number on the protected channel, when sound is set up.
void PlayProtectedEffect(int soundType);
/// Plays one of the `variants` clips from `first` on (chosen at random) on the effect pool.
void PlayEffect(SoundType first, int variants = 1);
/// A short buzz, when the player has vibration on.
void BuzzIfAllowed();

}  // namespace moonhop
