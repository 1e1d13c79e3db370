#pragma once

namespace moonhop {

class PlayStateMachine;
class ProgressStore;
class CourseBuilder;
class PlayFlowPort;
struct ProgressPorts;

/// The parts of the running game, one at a time, for code that needs one of them and not the
/// whole game manager. Each is the game manager's own, and null (empty ports) while no game
/// scene has made one.
namespace game {
PlayStateMachine* State();
const ProgressStore* Progress();
const CourseBuilder* Course();
PlayFlowPort* Flow();
ProgressPorts Ports();
}  // namespace game

}  // namespace moonhop
