#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"

namespace vornet {

// A music loop described as data (assets/BGM/<track name>.json): tempo, key and mode, a chord
// progression by scale degree, and how the lead, pad, bass and drums play over it. The lead's
// melody is composed from its seed, so each track keeps its own tune; the loop is rendered by
// our synthesiser the first time it is mixed.
struct MusicScore {
    struct Lead {
        std::string instrument = "piano";
        int octave = 0;
        double density = 0.6;
        unsigned seed = 1;
        double volume = 0.45;
    };
    struct Pad {
        std::string instrument = "pad";
        double volume = 0.2;
    };
    struct Bass {
        std::string style = "root";
        double volume = 0.35;
    };
    struct Drums {
        std::string kick, snare, hat;  // 16 steps per bar: 'x' hit, '.' rest
        double volume = 0.35;
    };

    double tempo = 100;
    int bars = 16;
    int root = 60;  // MIDI note of the key
    std::string mode = "major";
    std::vector<int> progression{0, 3, 4, 0};  // scale degrees, one per bar, repeating
    Lead lead;
    std::optional<Pad> pad;
    std::optional<Bass> bass;
    std::optional<Drums> drums;

    double length() const { return bars * 4.0 * 60.0 / tempo; }

    // Refuses (with the reason in `error`) a score whose numbers are out of range.
    static std::optional<MusicScore> Parse(const nlohmann::ordered_json& j, std::string& error);
    std::vector<float> Render() const;
};

// Every score of a resource folder as a clip named after its file.
std::vector<std::pair<std::string, eng::ClipRef>> LoadMusicFolder(std::string_view folder);

}  // namespace vornet
