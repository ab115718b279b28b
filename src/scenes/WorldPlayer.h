#pragma once

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

namespace vornet {

class TPSPlayer;
class WorldSeams;

namespace scenes {

// The player of the town and the main camera that follows it: the player object (tag
// "Player") with its capsule, rigid body, model holder, look collider and camera look-at
// point, and "MainCamera" with the follow camera, its presets and the fly-over debug view.
TPSPlayer* BuildPlayer(eng::Scene& scene);

// Turns the main camera into the street walker's view of the "town-street" scene: the follow
// camera and the fly-over stay off.
void UseStreetView(eng::GameObject& camera);

// How the school day sees the player die and revives it.
void AddPlayerSeams(WorldSeams& seams);

}  // namespace scenes
}  // namespace vornet
