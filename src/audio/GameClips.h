#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

// Every sound effect, UI sound and voiced line the game names, made by our synthesiser when the
// clip is first mixed (headless runs only ever learn their lengths). Clip names: the UI sounds
// "se_0".."se_2", the effects by their SoundMgr name ("chaimu", "door", ...), the cat
// "CatVoice_0".."CatVoice_2", voiced lines "<line>_<language>" and "<line>_boy_<language>".
namespace vornet::clips {

// Language indices of the voiced lines: 0 Japanese, 1 Chinese, 2 English.
constexpr int kLanguageCount = 3;

std::vector<eng::ClipRef> UiSounds();
// The plain sound effects of the world; an unknown name logs a warning and gives null.
eng::ClipRef Effect(std::string_view name);
const std::vector<std::string>& EffectNames();
eng::ClipRef CatVoice(int index);  // 0 follow, 1 bye-bye, 2 stop
// The voiced line `line` ("ohayou", "bye", "fllowMe", ...) in every language, girl or boy.
std::vector<eng::ClipRef> VoiceLines(std::string_view line, bool boy);
const std::vector<std::string>& VoiceLineNames();
// The words each line says in a language, as the syllables the voice synthesiser speaks.
std::string_view LineText(std::string_view line, int language);

}  // namespace vornet::clips
