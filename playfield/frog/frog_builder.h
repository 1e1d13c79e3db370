#pragma once
#include <memory>
#include <vector>

#include "engine/core/template.h"

namespace engine {
class GameObject;
class SkeletonData;
}  // namespace engine

namespace moonhop {

class Frog;

/// Builds the frog: body, collider, rig with skins and faces, aim pointer and trail. The rig
/// and faces come from the animation archive; without them the frog still plays, unseen.
/// It lives under the play field, so it sleeps while the main menu is up.
Frog& BuildFrog(engine::GameObject* playField);
/// The frog's rig with every skin, from the animation archive; null when it is missing or bad.
std::shared_ptr<const engine::SkeletonData> LoadFrogSkeleton();
/// Pool templates of the special skins' custom trails, one per special skin in order.
std::vector<engine::Template> SpecialTrailTemplates();

}  // namespace moonhop
