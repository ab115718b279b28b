#pragma once

namespace eng {
class Engine;
}

namespace vornet::scenes {

// "demo": a handful of objects that exercise the engine core (a spinner, a beacon with a
// delayed call and a routine, three tagged crates). Used by the tests and the README tour.
void RegisterDemoScene(eng::Engine& engine);

}  // namespace vornet::scenes
