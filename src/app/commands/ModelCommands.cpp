// `model info FILE`: the same report as `vornet --model-info FILE`, as the command's value
// (the REPL answers it; a script reads nothing from it but fails on a bad model).
#include "src/app/Console.h"
#include "src/app/ModelInfo.h"
#include "src/app/commands/Commands.h"

namespace vornet {

void RegisterModelCommands(Console& console, Game&) {
    console.RegisterCommand("model", [](const auto& args, std::string_view) {
        if (args.size() != 2 || args[0] != "info")
            return Console::Result::Error("usage: model info FILE");
        std::string error;
        auto report = ModelInfo(args[1], error);
        if (!report) return Console::Result::Fail(error);
        return Console::Result::Ok(std::move(*report));
    });
}

}  // namespace vornet
