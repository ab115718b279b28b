/*
 * Turns the command line into one run of the game: a model report, a scenario script, a console
 * session, an interactive window or a headless frame loop. The options are parsed first, then the
 * asset roots are set, the engine and a frame driver are built, the game is registered and a scene
 * is opened, each step relying on the one before. The exit code is 2 for a bad command line, asset
 * folder or scene name and 3 when the window does not open; reports, scripts and console sessions
 * return their own.
 */
#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdlib>
#include <iostream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Resources.h"
#include "src/app/Console.h"
#include "src/app/HeadlessDriver.h"
#include "src/app/ModelInfo.h"
#include "src/app/Register.h"
#include "src/app/WindowedDriver.h"
#include "src/scenes/ModelViewScene.h"

int main(int argc, char** argv) {
    CLI::App app{"Vornet Simulator"};
    bool headless = false;
    float dt = 1.0f / 60.0f;
    unsigned seed = 1;
    std::string dataDir, script, scene, assets, modelInfo;
    // The window's size in pixels; phones are tried on the desktop with their own sizes.
    int windowWidth = 1280, windowHeight = 720;
    float dpi = 0.0f;
    bool repl = false, verbose = false;
    long long frames = 0;
    app.add_flag("--headless", headless, "run without a window, with null audio and fixed frames");
    app.add_option("--dt", dt, "frame length in seconds for headless and script runs")
        ->check(CLI::Validator(
            [](std::string& text) {
                // CLI::Range lets "nan" through (every comparison with it is false).
                char* end = nullptr;
                // Text left after the number is refused, so `0.01x` fails. An empty text reads as
                // 0 and fails the lower bound. The validator accepts by returning an empty string.
                const double v = std::strtod(text.c_str(), &end);
                if (*end || !std::isfinite(v) || v < 0.0001 || v > 1.0)
                    return std::string("must be a number from 0.0001 to 1");
                return std::string();
            },
            "0.0001..1"));
    app.add_option("--seed", seed, "seed of the game's randomness");
    app.add_option("--data-dir", dataDir, "folder for the settings and preference stores");
    app.add_option("--script", script, "run a scenario script and exit with its result");
    app.add_flag("--repl", repl, "read console commands from standard input");
    app.add_option("--scene", scene, "open this scene instead of the start scene");
    app.add_option("--assets", assets, "asset folder (default: found next to the program)");
    app.add_option("--frames", frames, "headless: stop after this many frames");
    app.add_flag("--verbose", verbose, "headless: print info log lines too");
    app.add_option_function<std::string>(
           "--window",
           [&](const std::string& text) {
               // The throw happens inside app.parse, so a bad size ends in the same handler as any
               // other usage error.
               if (!vornet::ParseWindowSize(text, windowWidth, windowHeight))
                   throw CLI::ValidationError("--window", "must be WIDTHxHEIGHT, e.g. 2400x1080");
           },
           "window size in pixels, WIDTHxHEIGHT (default 1280x720)")
        ->type_name("WxH");
    app.add_option("--dpi", dpi, "count the window as this many dots per inch (a phone's screen)")
        ->check(CLI::Range(20.0f, 2000.0f));
    app.add_option("--model-info", modelInfo, "print a glTF model's report as JSON and exit");
    std::string modelFile;
    app.add_option("--model", modelFile, "the model file the model-view scene shows");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // A bad command line is a usage error like a script error: exit 2 (0 for --help).
        return app.exit(e) == 0 ? 0 : 2;
    }
    // Answered before the asset folder is looked for, so a report needs neither assets nor a
    // window.
    if (!modelInfo.empty()) return vornet::PrintModelInfo(modelInfo, std::cout, std::cerr);

    auto assetRoot = eng::assets::LocateRoot(assets);
    if (!assetRoot) {
        std::cerr << "no asset folder: " << (assets.empty() ? "none next to the program" : assets)
                  << " (give one with --assets DIR or VORNET_ASSETS)\n";
        return 2;
    }
    // The roots are set before the engine exists, so whatever loads from here on finds them. The
    // generated root is optional and its absence does not stop the run.
    eng::assets::SetRoot(*assetRoot);
    if (auto generated = eng::assets::LocateGeneratedRoot())
        eng::assets::SetGeneratedRoot(*generated);
    if (headless && !verbose) eng::log::SetConsoleLevel(eng::log::Level::Warning);

    // Locals are destroyed in reverse order, so the console and the driver go before the engine
    // they were given. Keep the engine declared first.
    eng::Engine engine(eng::EngineConfig{headless, seed});
    // No data folder means nothing is kept after the run; the stores say so when they open.
    vornet::Game ctx{engine, eng::platform::DataFolder(dataDir).value_or(std::filesystem::path{}),
                     headless, nullptr};

    std::unique_ptr<vornet::FrameDriver> driver;
    // Borrowed from the driver, and null in a headless run; the end of main uses it to choose
    // between the window's own loop and the counted one.
    vornet::WindowedDriver* window = nullptr;
    if (headless) {
        driver = std::make_unique<vornet::HeadlessDriver>(engine, dt);
    } else {
        auto w = std::make_unique<vornet::WindowedDriver>(engine, dt);
        if (!w->Open("Vornet Simulator", windowWidth, windowHeight, dpi)) return 3;
        // Taken before the move, which leaves `w` empty.
        window = w.get();
        driver = std::move(w);
    }
    vornet::Console console(engine, *driver);
    // Must be set before RegisterGame receives ctx. In a run without a script or REPL it stays
    // null.
    if (!script.empty() || repl) ctx.console = &console;
    vornet::RegisterGame(ctx);
    if (!modelFile.empty()) vornet::scenes::RegisterModelViewScene(engine, modelFile);

    // Checked only after registration, when the game's scenes and the model-view scene are known
    // by name.
    if (!scene.empty() && !engine.scenes().Has(scene)) {
        std::cerr << "no scene named '" << scene << "'\n";
        return 2;
    }
    // Scripts open their scene themselves; everything else starts where a player would.
    if (script.empty() && !repl)
        engine.OpenSceneNow(scene.empty() ? vornet::StartScene(ctx) : scene);
    else if (!scene.empty())
        engine.OpenSceneNow(scene);

    // A script wins when both --script and --repl are given.
    if (!script.empty()) return console.RunScript(script, std::cout, std::cerr);
    if (repl) return console.RunRepl(std::cin, std::cout);
    if (window) {
        window->RunInteractive();
        return 0;
    }
    // A frame count of 0 runs until something asks to quit. With `--frames 3`, i takes 0, 1 and 2,
    // and a quit request can end the loop sooner.
    for (long long i = 0; (frames == 0 || i < frames) && !engine.quitRequested(); ++i)
        driver->Frame();
    return 0;
}
