#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace vornet {

// Every positional sound effect of the world: each operation plays its clip once at a world
// position through a temporary positional source. The sound-effect switch silences them all.
class SoundMgr : public eng::Component {
  public:
    using Clip = eng::ClipRef;
    using ClipList = std::vector<eng::ClipRef>;

    Clip Clip_Camera, Clip_Phone, Clip_Drink, Clip_horu, Clip_umeru, Clip_fireplace, Clip_toilet,
        Clip_door, Clip_doorclose, Clip_gun, Clip_shimeru, Clip_akeru, Clip_taiko, Clip_chaimu,
        Clip_kiduku, Clip_jump, Clip_hit, Clip_attack;
    ClipList Clip_CatVoice;  // 0 follow, 1 bye-bye, 2 stop
    // Voiced lines of a girl player, each indexed by the language number.
    ClipList Clip_pick, Clip_fllowMe, Clip_fire, Clip_go, Clip_ohayou, Clip_bye, Clip_stop,
        Clip_call, Clip_club;
    // The same lines of a boy player.
    ClipList Clip_pick_boy, Clip_fllowMe_boy, Clip_fire_boy, Clip_go_boy, Clip_ohayou_boy,
        Clip_bye_boy, Clip_stop_boy, Clip_call_boy, Clip_club_boy;

    // Fills every clip the scene has not set with the game's own synthesised one.
    void Awake() override;

    // The school chime is heard across the whole grounds: at full volume within 40 m of its
    // speaker and still at a third of it 120 m away (the far side of the gathering ground).
    static constexpr eng::SoundRange kChimeRange{40.0f, 400.0f};
    // A drum or a shot carries across a street and a field.
    static constexpr eng::SoundRange kLoudRange{10.0f, 200.0f};
    eng::SoundRange RangeOf(const Clip& clip) const;

    void CameraShot(glm::vec3 pos) { PlayAt(Clip_Camera, pos); }
    void Phone(glm::vec3 pos) { PlayAt(Clip_Phone, pos); }
    void Drink(glm::vec3 pos) { PlayAt(Clip_Drink, pos); }
    void Horu(glm::vec3 pos) { PlayAt(Clip_horu, pos); }
    void Umeru(glm::vec3 pos) { PlayAt(Clip_umeru, pos); }
    void fireplace(glm::vec3 pos) { PlayAt(Clip_fireplace, pos); }
    void toilet(glm::vec3 pos) { PlayAt(Clip_toilet, pos); }
    void door(glm::vec3 pos) { PlayAt(Clip_door, pos); }
    void doorclose(glm::vec3 pos) { PlayAt(Clip_doorclose, pos); }
    void akeru(glm::vec3 pos) { PlayAt(Clip_akeru, pos); }
    void shimeru(glm::vec3 pos) { PlayAt(Clip_shimeru, pos); }
    void gun(glm::vec3 pos) { PlayAt(Clip_gun, pos); }
    void taiko(glm::vec3 pos) { PlayAt(Clip_taiko, pos); }
    void chaimu(glm::vec3 pos) { PlayAt(Clip_chaimu, pos); }
    void kiduku(glm::vec3 pos) { PlayAt(Clip_kiduku, pos); }
    void jump(glm::vec3 pos) { PlayAt(Clip_jump, pos); }
    void hit(glm::vec3 pos) { PlayAt(Clip_hit, pos); }
    void attack(glm::vec3 pos) { PlayAt(Clip_attack, pos); }
    void CatVoiceFollow(glm::vec3 pos) { PlayEntry(Clip_CatVoice, 0, pos); }
    void CatVoiceByebye(glm::vec3 pos) { PlayEntry(Clip_CatVoice, 1, pos); }
    void CatVoiceStop(glm::vec3 pos) { PlayEntry(Clip_CatVoice, 2, pos); }

    void Player_Pick(glm::vec3 pos) { Voice(Clip_pick, Clip_pick_boy, pos, false); }
    void fllowMe(glm::vec3 pos) { Voice(Clip_fllowMe, Clip_fllowMe_boy, pos, false); }
    void stop(glm::vec3 pos) { Voice(Clip_stop, Clip_stop_boy, pos, false); }
    void bye(glm::vec3 pos) { Voice(Clip_bye, Clip_bye_boy, pos, false); }
    void ohayou(glm::vec3 pos) { Voice(Clip_ohayou, Clip_ohayou_boy, pos, false); }
    void fire(glm::vec3 pos) { Voice(Clip_fire, Clip_fire_boy, pos, false); }
    void go(glm::vec3 pos) { Voice(Clip_go, Clip_go_boy, pos, false); }
    void club(glm::vec3 pos) { Voice(Clip_club, Clip_club_boy, pos, false); }
    void call(glm::vec3 pos) { Voice(Clip_call, Clip_call_boy, pos, false); }
    // The line of the other gender.
    void bye2(glm::vec3 pos) { Voice(Clip_bye, Clip_bye_boy, pos, true); }
    void ohayou2(glm::vec3 pos) { Voice(Clip_ohayou, Clip_ohayou_boy, pos, true); }
    void PlayVoice(const ClipList& list, int index, glm::vec3 pos) { PlayEntry(list, index, pos); }

    void Inspect(eng::Inspector& in) const override;

  private:
    void PlayAt(const Clip& clip, glm::vec3 pos);
    void PlayEntry(const ClipList& list, int index, glm::vec3 pos);
    void Voice(const ClipList& girl, const ClipList& boy, glm::vec3 pos, bool otherGender);
};

}  // namespace vornet
