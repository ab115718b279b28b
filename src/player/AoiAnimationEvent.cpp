#include "src/player/AoiAnimationEvent.h"

#include "engine/anim/AnimationEvents.h"
#include "src/core/VariableMgr.h"
#include "src/player/TPSPlayer.h"

namespace vornet {

void AoiAnimationEvent::Awake() {
    auto& table = eng::anim::AnimationEventTable::On(gameObject());
    table.Add(this, "AnimationSit", &AoiAnimationEvent::AnimationSit);
    table.Add(this, "AnimationBed", &AoiAnimationEvent::AnimationBed);
    table.Add(this, "AnimationDokidoki", &AoiAnimationEvent::AnimationDokidoki);
    table.Add(this, "AnimDash", &AoiAnimationEvent::AnimDash);
}

void AoiAnimationEvent::Relay(std::string_view text, void (TPSPlayer::*start)(),
                              void (TPSPlayer::*end)()) {
    auto* player = dynamic_cast<TPSPlayer*>(VariableMgr::PlayerScript.get());
    if (!player) return;
    if (text == "start") (player->*start)();
    if (text == "end") (player->*end)();
}

void AoiAnimationEvent::AnimationSit(std::string_view text) {
    Relay(text, &TPSPlayer::AnimSit_Start, &TPSPlayer::AnimSit_End);
}
void AoiAnimationEvent::AnimationBed(std::string_view text) {
    Relay(text, &TPSPlayer::AnimBed_Start, &TPSPlayer::AnimBed_End);
}
void AoiAnimationEvent::AnimationDokidoki(std::string_view text) {
    Relay(text, &TPSPlayer::AnimDokidoki_Start, &TPSPlayer::AnimDokidoki_End);
}
void AoiAnimationEvent::AnimDash(std::string_view text) {
    Relay(text, &TPSPlayer::AnimDash_Start, &TPSPlayer::AnimDash_End);
}

}  // namespace vornet
