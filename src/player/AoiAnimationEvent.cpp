/*
 * Connects the event names carried by the animation clips to the player controller. Awake binds
 * the names to this component's methods, and from then on the clips drive everything: an event
 * arrives, the player is looked up in VariableMgr, and the matching TPSPlayer method runs. Paired
 * actions go through Relay, which chooses a start or an end method from the event's text, while
 * the single gestures go through Player(). Nothing is cached here, so an event that arrives when
 * there is no player has no effect.
 */
#include "src/player/AoiAnimationEvent.h"

#include "engine/anim/AnimationEvents.h"
#include "src/core/VariableMgr.h"
#include "src/player/TPSPlayer.h"

namespace vornet {

void AoiAnimationEvent::Awake() {
    // The strings must match the event names in the clips exactly, so renaming a method here is
    // harmless but renaming a string cuts the clip off from it.
    auto& table = eng::anim::AnimationEventTable::On(gameObject());
    table.Add(this, "AnimationSit", &AoiAnimationEvent::AnimationSit);
    table.Add(this, "AnimationBed", &AoiAnimationEvent::AnimationBed);
    table.Add(this, "AnimationDokidoki", &AoiAnimationEvent::AnimationDokidoki);
    table.Add(this, "AnimDash", &AoiAnimationEvent::AnimDash);
    table.Add(this, "OhayouAnimation", &AoiAnimationEvent::OhayouAnimation);
    table.Add(this, "FollowMeAnimation", &AoiAnimationEvent::FollowMeAnimation);
    table.Add(this, "StopAnimation", &AoiAnimationEvent::StopAnimation);
    table.Add(this, "ByeByeAnimation", &AoiAnimationEvent::ByeByeAnimation);
    table.Add(this, "AnimKiss", &AoiAnimationEvent::AnimKiss);
    table.Add(this, "PresentAnimation", &AoiAnimationEvent::PresentAnimation);
}

// Takes the two handlers as member pointers so that one text test serves each paired action. For
// example "start" from AnimationSit runs AnimSit_Start.
void AoiAnimationEvent::Relay(std::string_view text, void (TPSPlayer::*start)(),
                              void (TPSPlayer::*end)()) {
    // The registry holds a more general type, so the cast gives null both for an empty entry and
    // for a player script that is not a TPSPlayer.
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

namespace {
TPSPlayer* Player() {
    return dynamic_cast<TPSPlayer*>(VariableMgr::PlayerScript.get());
}
}  // namespace

void AoiAnimationEvent::OhayouAnimation() {
    if (TPSPlayer* p = Player()) p->AnimOhayou();
}
void AoiAnimationEvent::FollowMeAnimation() {
    if (TPSPlayer* p = Player()) p->AnimFollowMe();
}
void AoiAnimationEvent::StopAnimation() {
    if (TPSPlayer* p = Player()) p->AnimStop();
}
void AoiAnimationEvent::ByeByeAnimation() {
    if (TPSPlayer* p = Player()) p->AnimByeBye();
}
// The text goes on unread, so TPSPlayer::AnimKiss decides what it means; Relay's start and end
// rule does not apply.
void AoiAnimationEvent::AnimKiss(std::string_view text) {
    if (TPSPlayer* p = Player()) p->AnimKiss(text);
}
void AoiAnimationEvent::PresentAnimation(std::string_view text) {
    Relay(text, &TPSPlayer::Anim_Present_Start, &TPSPlayer::Anim_Present_End);
}

}  // namespace vornet
