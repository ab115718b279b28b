#pragma once
#include "engine/core/Core.h"

namespace vornet {

// The main camera's orbit around a look-at point carried by the player: distance, yaw and
// tilt, eased toward the requested values, pulled in 0.05 in front of whatever stands between
// the point and the camera (worked out again every frame), and optionally kept behind the
// player's heading. Lives on "MainCamera" with OrbitCamKeys, OrbitCamMouse and CameraMode.
class OrbitCam : public eng::Component {
  public:
    bool bAutoFollow = false;  // the follow-behind offset returns to 0 by itself
    eng::Handle<eng::GameObject> Target;
    float Distance = 16.0f;
    float Rotation = 0.0f;  // yaw, degrees
    float Tilt = 45.0f;     // pitch, degrees, positive from above
    bool Smoothing = true;  // ease toward the requested values; pad turning is off meanwhile
    float ZoomDampening = 5.0f, RotationDampening = 5.0f, TiltDampening = 5.0f;
    float MinDistance = 2.0f, MaxDistance = 32.0f;
    float MinRotation = -180.0f, MaxRotation = 180.0f;
    float MinTilt = -15.0f, MaxTilt = 85.0f;
    bool CollisionDetection = true;
    float CameraRadius = 0.5f;
    bool AutoSetIgnoreLayers = false;
    unsigned CollisionIgnoreLayerMask = 0;
    bool FollowBehind = false;
    float FollowRotationOffset = 0.0f;
    float _currDistance = 16.0f, _currRotation = 0.0f, _currTilt = 45.0f;

    // The object whose heading follow-behind keeps to (the player); none: the target's.
    eng::Handle<eng::GameObject> Player;
    // Whether the player holds the gun while on foot: pad turning then turns the player.
    bool (*playerAimsGun)(const eng::GameObject& player) = nullptr;

    // The obstacle pull-in in front of a hit, in units.
    static constexpr float kWallGap = 0.05f;
    static constexpr float kFollowDegreesPerSecond = 80.0f;

    void ForceFollowBehind();
    void SnapTo(float distance, float rotation, float tilt);
    // The obstacle check and the camera placement (each frame, and after all frame updates).
    void CheckObstacles();
    void Place();

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void Inspect(eng::Inspector& in) const override;

  private:
    bool AimsGun() const;
};

}  // namespace vornet
