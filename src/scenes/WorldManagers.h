#pragma once

namespace eng {
class Scene;
}

namespace vornet {

class PositionMgr;

namespace scenes {

// The managers every scene with the town's systems needs before its level is built: the
// marker and object managers, the named objects the registry finds the later managers by (each
// part adds its component to its own object), and the place lists the level fills.
// With `callerMakesStudentMgr` the "StudentMgr" object is left to the caller, which gives it the
// spawner; otherwise it is made empty here.
PositionMgr* AddWorldManagers(eng::Scene& scene, bool callerMakesStudentMgr);

}  // namespace scenes
}  // namespace vornet
