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
// `expect-no-sound NAME`: the reverse. `sounds`: every recorded sound (the audio system keeps
// the last 512), oldest first, as {name, position (null when not positional), time};
// `sounds[I]` is one of them.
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
    console.RegisterCommand("expect-no-sound", [&engine, mark](const auto& args, std::string_view) {
        if (args.size() != 1) return Console::Result::Error("usage: expect-no-sound NAME");
        auto* a = engine.GetSystem<eng::AudioSystem>();
        if (!a) return Console::Result::Error("no audio system in this run");
        if (!a->PlayedSince(*mark, args[0])) return Console::Result::Ok();
        return Console::Result::Fail("expect-no-sound \"" + args[0] +
                                     "\": played since the last mark");
    });
    console.RegisterPath("sounds", [&engine](const auto& arg) -> std::optional<Console::Json> {
        // `sounds[I]` is entry I of the list (0 the oldest), null past its end.
        std::optional<std::size_t> index;
        if (arg) {
            if (arg->empty() || arg->size() > 4 ||
                arg->find_first_not_of("0123456789") != std::string::npos)
                return std::nullopt;
            index = std::stoul(*arg);
        }
        Console::Json out = Console::Json::array();
        auto* a = engine.GetSystem<eng::AudioSystem>();
        if (!a) return index ? Console::Json() : out;
        for (const auto& p : a->played()) {
            Console::Json pos = nullptr;
            if (p.position)
                pos = Console::Json::array({p.position->x, p.position->y, p.position->z});
            out.push_back({{"name", p.name}, {"position", pos}, {"time", p.time}});
        }
        if (index) return *index < out.size() ? out[*index] : Console::Json();
        return out;
    });
}

}  // namespace vornet
