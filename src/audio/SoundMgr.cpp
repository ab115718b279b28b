/*
 * Fills the clip fields at Awake, hands the finished set to the audio system to be rendered ahead,
 * and turns later requests into one-shot sources at a world position. A voiced request passes
 * through Voice, which chooses the list by gender, then PlayEntry, which chooses the entry by
 * language, and ends in PlayAt, where the range is looked up. The switch, gender and language are
 * read from SaveData on each call, so a change applies from the next sound.
 */
#include "src/audio/SoundMgr.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Core.h"
#include "src/audio/GameClips.h"
#include "src/core/SaveData.h"

namespace vornet {

void SoundMgr::Awake() {
    const std::pair<Clip*, const char*> plain[] = {
        {&Clip_Camera, "Camera"}, {&Clip_Phone, "Phone"},     {&Clip_Drink, "Drink"},
        {&Clip_horu, "horu"},     {&Clip_umeru, "umeru"},     {&Clip_fireplace, "fireplace"},
        {&Clip_toilet, "toilet"}, {&Clip_door, "door"},       {&Clip_doorclose, "doorclose"},
        {&Clip_gun, "gun"},       {&Clip_shimeru, "shimeru"}, {&Clip_akeru, "akeru"},
        {&Clip_taiko, "taiko"},   {&Clip_chaimu, "chaimu"},   {&Clip_kiduku, "kiduku"},
        {&Clip_jump, "jump"},     {&Clip_hit, "hit"},         {&Clip_attack, "attack"}};
    for (auto [field, name] : plain)
        if (!*field) *field = clips::Effect(name);
    // Filled only when wholly empty: a scene that sets a single entry keeps a list of one, and
    // PlayEntry then clamps indices 1 and 2 to it.
    if (Clip_CatVoice.empty())
        for (int i = 0; i < 3; ++i)
            Clip_CatVoice.push_back(clips::CatVoice(i));
    const std::tuple<ClipList*, ClipList*, const char*> voiced[] = {
        {&Clip_pick, &Clip_pick_boy, "pick"},       {&Clip_fllowMe, &Clip_fllowMe_boy, "fllowMe"},
        {&Clip_fire, &Clip_fire_boy, "fire"},       {&Clip_go, &Clip_go_boy, "go"},
        {&Clip_ohayou, &Clip_ohayou_boy, "ohayou"}, {&Clip_bye, &Clip_bye_boy, "bye"},
        {&Clip_stop, &Clip_stop_boy, "stop"},       {&Clip_call, &Clip_call_boy, "call"},
        {&Clip_club, &Clip_club_boy, "club"}};
    std::vector<eng::ClipRef> all;
    // Collected after the fill, so clips set by the scene are made ready too.
    for (auto [field, name] : plain)
        all.push_back(*field);
    all.insert(all.end(), Clip_CatVoice.begin(), Clip_CatVoice.end());
    for (auto [girl, boy, line] : voiced) {
        if (girl->empty()) *girl = clips::VoiceLines(line, false);
        if (boy->empty()) *boy = clips::VoiceLines(line, true);
        all.insert(all.end(), girl->begin(), girl->end());
        all.insert(all.end(), boy->begin(), boy->end());
    }
    // Windowed runs: made ready in the background, so the first door does not wait for its clip.
    if (auto* audio = engine().GetSystem<eng::AudioSystem>())
        audio->PrerenderInBackground(std::move(all));
}

eng::SoundRange SoundMgr::RangeOf(const Clip& clip) const {
    // Sounds meant for the whole school grounds carry far; everything else is a sound of the
    // room or the street it is made in (the engine's 1 to 50 m).
    if (clip == Clip_chaimu) return kChimeRange;
    // The clip is compared with the fields, so a scene's own drum or shot gets the wide range as
    // well.
    if (clip == Clip_taiko || clip == Clip_gun) return kLoudRange;
    return {};
}

void SoundMgr::PlayAt(const Clip& clip, glm::vec3 pos) {
    // Tested before the clip, so a muted game logs no warnings about missing ones.
    if (SaveData::bSeOffFlag) return;
    if (!clip) {
        eng::log::Warn("SoundMgr: a sound without a clip was asked for");
        return;
    }
    eng::AudioSource::PlayClipAtPoint(scene(), clip, pos, 1.0f, RangeOf(clip));
}

void SoundMgr::PlayEntry(const ClipList& list, int index, glm::vec3 pos) {
    if (SaveData::bSeOffFlag) return;
    if (list.empty()) {
        eng::log::Warn("SoundMgr: empty clip list");
        return;
    }
    // A language without a recorded line still speaks: index 5 in a list of 3 plays entry 2, and
    // -1 plays entry 0.
    if (index < 0 || index >= int(list.size())) {
        eng::log::Warn("index error: clip {} of {}", index, list.size());
        index = std::clamp(index, 0, int(list.size()) - 1);
    }
    PlayAt(list[std::size_t(index)], pos);
}

void SoundMgr::Voice(const ClipList& girl, const ClipList& boy, glm::vec3 pos, bool otherGender) {
    const bool boyPlayer = SaveData::GenderNo == 1;
    // The inequality flips the choice: a boy player with otherGender set gets the girl's list. Any
    // GenderNo but 1 counts as a girl.
    PlayEntry(boyPlayer != otherGender ? boy : girl, SaveData::LanguageNo, pos);
}

void SoundMgr::Inspect(eng::Inspector& in) const {
    in.Field("bSeOffFlag", SaveData::bSeOffFlag);
    in.Field("GenderNo", SaveData::GenderNo);
    in.Field("LanguageNo", SaveData::LanguageNo);
}

}  // namespace vornet
