#include <cstdint>
#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "src/app/Console.h"
#include "src/app/commands/Commands.h"
#include "src/platform/Game.h"

namespace vornet {

// `expect-sound NAME`: a sound effect or music track named NAME (or NAME followed by "_" and
// more, such as a voiced line's language entry) started since the last `mark`.
// `sounds`: the most recent sounds as {name, position (null when not positional), time}.
void RegisterAudioCommands(Console& console, Game& ctx) {
    eng::Engine& engine = ctx.engine;
    auto mark = std::make_shared<std::uint64_t>(0);
    console.OnMark([&engine, mark] {
        if (auto* a = engine.GetSystem<eng::AudioSystem>()) *mark = a->lastSeq();
    });
    console.RegisterCommand("expect-sound", [&engine, mark](const auto& args, std::string_view) {
        if (args.size() != 1) return Console::Result::Error("usage: expect-sound NAME");
        auto* a = engine.GetSystem<eng::AudioSystem>();
        if (!a) return Console::Result::Error("no audio system in this run");
        if (a->PlayedSince(*mark, args[0])) return Console::Result::Ok();
        return Console::Result::Fail("expect-sound \"" + args[0] +
                                     "\": not played since the last mark");
    });
    console.RegisterPath("sounds", [&engine](const auto& arg) -> std::optional<Console::Json> {
        if (arg) return std::nullopt;
        Console::Json out = Console::Json::array();
        auto* a = engine.GetSystem<eng::AudioSystem>();
        if (!a) return out;
        const auto& played = a->played();
        const std::size_t keep = 50;
        for (std::size_t i = played.size() > keep ? played.size() - keep : 0; i < played.size();
             ++i) {
            const auto& p = played[i];
            Console::Json pos = nullptr;
            if (p.position)
                pos = Console::Json::array({p.position->x, p.position->y, p.position->z});
            out.push_back({{"name", p.name}, {"position", pos}, {"time", p.time}});
        }
        return out;
    });
}

}  // namespace vornet
