#pragma once
#include <string_view>

#include "src/audio/Synth.h"

namespace vornet::synth {

// A short synthetic spoken line: a pulse source through three vowel formants, with noise for
// the consonants. `syllables` are space-separated ("zao3 shang4 hao3"); the last vowel letter of
// each picks the formants, its first letters the consonant, and a trailing digit 1..4 the
// Mandarin tone (otherwise the pitch falls gently over the line). A boy's voice is lower, with
// longer formants.
double SpokenLength(std::string_view syllables);
Buffer Speak(std::string_view syllables, bool boy, std::uint32_t seed);

}  // namespace vornet::synth
