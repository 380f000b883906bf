// tapblade: the front ends over one game. With no command the game plays in
// its window on the player's own data directory (`console` plays it at a
// prompt instead); `script` runs a scenario headless, or replays a recorded play.
#include <clocale>
#include <cstdio>
#include <locale.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string_view>
#include <thread>

#include <CLI/CLI.hpp>

#include "app/Game.h"
#include "app/Recording.h"
#include "app/ScenarioRunner.h"
#include "app/Simulator.h"
#include "app/TempDataDir.h"
#include "platform/Log.h"
#include "platform/StartTrace.h"
#include "sync/SaveFile.h"
#ifdef TAPBLADE_HAS_RENDER
#include "render/RenderModule.h"
#ifdef TAPBLADE_RENDER_MODULE
#include <dlfcn.h>
#endif
#endif

namespace {

#ifdef TAPBLADE_HAS_RENDER
/// The drawing code (the window, screenshots, the simulator's plot), loaded
/// the first time something draws; null with `error` set when it cannot be.
const tb::RenderEntry* Render(std::string& error) {
#ifdef TAPBLADE_RENDER_MODULE
  static std::string failure;
  static const tb::RenderEntry* entry = [] () -> const tb::RenderEntry* {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    const std::string module = (ec ? fs::path(".") : exe.parent_path()).string() + "/tapblade-render.so";
    void* lib = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
      const char* why = dlerror();
      failure = "cannot load the drawing code " + module + ": " + (why ? why : "unknown error");
      return nullptr;
    }
    using EntryFn = const tb::RenderEntry* (*)();
    auto fn = reinterpret_cast<EntryFn>(dlsym(lib, "tapblade_render_entry"));
    if (!fn) failure = module + " is not tapblade's drawing code (no tapblade_render_entry)";
    return fn ? fn() : nullptr;
  }();
  if (!entry) error = failure;
  return entry;
#else
  (void)error;
  return tapblade_render_entry();
#endif
}
#endif

/// The exit code of a replay refused because another version recorded it.
constexpr int kOtherVersion = 3;

/// The whole of a scenario file (or standard input); false when it cannot be read.
bool ReadScript(const std::string& file, std::string& text) {
  std::ifstream fileIn;
  if (file != "-") {
    fileIn.open(file, std::ios::binary);
    if (!fileIn) return false;
  }
  std::istream& in = file == "-" ? std::cin : fileIn;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

/// The exit code once a recorded play is over: a recording that could not be
/// written whole is a failure, whatever the play's own code.
int FinishRecording(tb::Recorder& recorder, tb::Game& game, int code) {
  if (recorder.Finish(game)) return code;
  std::cerr << "tapblade: the recording " << recorder.file() << " could not be written whole\n";
  return code == 0 ? 1 : code;
}

/// TAPBLADE_PRESENT_EVERY_FRAME=1 makes a script's and the simulator's every
/// frame present, as the window's do (the lazy gate must give the same outputs:
/// a ctest runs every scenario both ways).
bool PresentEveryFrameAsked() {
  const char* v = std::getenv("TAPBLADE_PRESENT_EVERY_FRAME");
  return v && *v && std::string_view(v) != "0";
}

/// Opens the recording file of `--record`; false with a message on standard error.
bool OpenRecording(const std::string& recordFile, tb::Recorder& recorder) {
  std::string error;
  if (recorder.Open(recordFile, error)) return true;
  std::cerr << "tapblade: " << error << "\n";
  return false;
}

int RunScript(const std::string& file, tb::GameOptions options, const std::string& recordFile) {
  tb::TempDataDir temp;
  // A scenario must not depend on the machine's locale: its device speaks Korean unless told otherwise.
  if (options.systemLanguage.empty()) options.systemLanguage = "Korean";
  if (options.dataDir.empty()) {
    if (temp.path().empty()) {
      std::cerr << "tapblade: cannot make a temporary data directory\n";
      return 2;
    }
    options.dataDir = temp.path();
    options.disposableStore = true;  // removed with the directory when the script ends
  }
  std::string text;
  if (!ReadScript(file, text)) {
    std::cerr << "tapblade: cannot read " << file << "\n";
    return 2;
  }
  // A recorded play says how its game started: the seed, the date, the store.
  const bool replay = tb::RecordingHeader::Opens(text);
  tb::RecordingHeader header;
  int headerLines = 0;
  std::string error;
  if (replay && !header.Parse(text, headerLines, error)) {
    std::cerr << file << ":" << error << "\n";
    return 2;
  }
  if (replay && header.version != TAPBLADE_VERSION) {
    std::cerr << "tapblade: " << file << " was recorded by tapblade " << header.version << " and this is tapblade "
              << TAPBLADE_VERSION << ": another version plays another game, so it is not replayed\n";
    return kOtherVersion;
  }
  if (replay && !recordFile.empty()) {
    std::cerr << "tapblade: a replay is not recorded again (--record with a recording)\n";
    return 2;
  }
  tb::Recorder recorder;
  if (!recordFile.empty() && !OpenRecording(recordFile, recorder)) return 2;
  tb::Game game;
  const bool started = replay                  ? tb::StartReplay(game, options, header, error)
                       : !recordFile.empty()   ? tb::StartRecorded(game, options, recorder, error)
                                               : game.Start(options, error);
  if (!started) {
    std::cerr << "tapblade: " << error << "\n";
    return 2;
  }
  tb::ScenarioRunner runner(game, std::cout, std::cerr);
  runner.SetPresentEveryFrame(PresentEveryFrameAsked());
#ifdef TAPBLADE_HAS_RENDER
  runner.SetScreenshot([](tb::Scene& scene, const std::string& file, std::string& error) {
    const tb::RenderEntry* render = Render(error);
    return render && render->renderScreenshot(scene, file, error);
  });
#endif
  if (!recordFile.empty()) runner.SetRecorder(&recorder);
  std::istringstream in(text);
  // The header's lines were read: the body's line numbers go on from them.
  for (int i = 0; i < headerLines; ++i) in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  return FinishRecording(recorder, game, runner.Run(in, file, headerLines));
}

/// The game played as a console: the scenario commands typed at a prompt,
/// on the player's own store.
int RunConsole(tb::GameOptions options, const std::string& recordFile) {
  tb::Recorder recorder;
  if (!recordFile.empty() && !OpenRecording(recordFile, recorder)) return 2;
  tb::Game game;
  std::string error;
  if (!(recordFile.empty() ? game.Start(options, error) : tb::StartRecorded(game, options, recorder, error))) {
    std::cerr << "tapblade: " << error << "\n";
    return 2;
  }
  std::cout << "tapblade " << TAPBLADE_VERSION << " — console play on " << game.options().dataDir
            << "\nType scenario commands (docs/SCENARIOS.md), e.g. 'get gold', 'advance 1'; Ctrl-D quits.\n";
  tb::ScenarioRunner runner(game, std::cout, std::cerr);
  runner.SetInteractive(true);
  runner.SetPresentEveryFrame(PresentEveryFrameAsked());
  if (!recordFile.empty()) runner.SetRecorder(&recorder);
  runner.PrintHelp();
  // A console has no browser: it names the link the game would open.
  runner.SetFrameListener([](const tb::FrameResult& r) {
    for (const std::string& url : r.openUrls) std::cerr << "tapblade: the game opens " << url << "\n";
  });
  for (std::string line; (std::cout << "> ").flush(), std::getline(std::cin, line);) runner.RunLine(line);
  std::cout << "\n";
  return FinishRecording(recorder, game, 0);
}

/// `save export FILE` and `save import FILE`: the cloud save text to and from
/// a file, on the player's store, with no scene built.
int RunSave(const std::string& action, const std::string& file, tb::GameOptions options) {
  options.buildScene = false;
  tb::Game game;
  std::string error;
  if (!game.Start(options, error)) {
    std::cerr << "tapblade: " << error << "\n";
    return 2;
  }
  if (action == "export") {
    if (!tb::SaveFile::Export(file, error)) {
      std::cerr << "tapblade: cannot export: " << error << "\n";
      return 1;
    }
    std::cout << "exported the save text to " << file << "\n";
    return 0;
  }
  std::string backup;
  if (!tb::SaveFile::Import(file, game.options().dataDir + "/backups", backup, error)) {
    std::cerr << "tapblade: nothing imported: " << error << "\n";
    return 1;
  }
  std::cout << "imported the save text from " << file << "; the store before it is in " << backup << "\n";
  return 0;
}

/// `dump`: every stored key of the player's store, as JSON (what a backup holds), on standard output.
int RunDump(tb::GameOptions options) {
  options.buildScene = false;
  options.echoLog = false;
  tb::Game game;
  std::string error;
  if (!game.Start(options, error)) {
    std::cerr << "tapblade: " << error << "\n";
    return 2;
  }
  std::cout << tb::SaveFile::StoreDump();
  return 0;
}

/// `sim`: the balance simulator; its report on standard output, its progress on standard error.
int RunSim(tb::SimOptions sim, const tb::GameOptions& options) {
  sim.gameDataDir = options.gameDataDir;
  sim.seed = options.seed;
  sim.presentEveryFrame = PresentEveryFrameAsked();
  std::string error;
  if (!tb::Simulator::Check(sim, error)) {
    std::cerr << "tapblade sim: " << error << "\n";
    return 2;
  }
  tb::Simulator simulator;
#ifdef TAPBLADE_HAS_RENDER
  simulator.SetPlot([](const std::vector<tb::SimSample>& samples, const std::string& file, std::string& error) {
    const tb::RenderEntry* render = Render(error);
    return render && render->drawSimPlot(samples, file, error);
  });
#endif
  tb::SimResult result;
  if (!simulator.Run(sim, result, std::cerr, error)) {
    std::cerr << "tapblade sim: " << error << "\n";
    return 1;
  }
  tb::Simulator::Report(sim, result, std::cout);
  return 0;
}

#ifdef TAPBLADE_HAS_RENDER
/// The game in its window, on the player's own store.
int RunGameWindow(tb::GameOptions options, tb::WindowOptions window, const std::string& recordFile) {
  tb::StartMark("main");
  // The window opens on the title scene, whose touch loads the battle.
  if (options.firstScene.empty()) options.firstScene = "Title";
  options.keepLayouts = false;  // each scene is built about once: a kept copy would only take memory
  tb::Recorder recorder;
  if (!recordFile.empty() && !OpenRecording(recordFile, recorder)) return 2;
  // The game starts on a helper thread while this one loads the drawing code
  // (tens of libraries), which starts decoding the pictures on helpers of its
  // own, and opens the display and the window: SDL's video stays on this thread.
#ifdef __GLIBC__
  // glibc would give each helper thread a heap of its own, which keeps what
  // the thread freed (the game's start, the decoded pictures: 6-9 MB
  // measured): the few threads that allocate share one heap instead.
  mallopt(M_ARENA_MAX, 1);
#endif
  tb::Game game;
  std::string error;
  bool started = false;
  std::thread starting([&] {
    // SDL sets the process's locale to the environment's for a moment while the
    // display opens: this thread keeps the C locale, so no number is read or
    // written with another decimal point meanwhile.
    locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    if (c) uselocale(c);
    started = recordFile.empty() ? game.Start(options, error) : tb::StartRecorded(game, options, recorder, error);
    if (c) {
      uselocale(LC_GLOBAL_LOCALE);
      freelocale(c);
    }
    tb::StartMark("game started");
  });
  std::string renderError;
  const tb::RenderEntry* render = Render(renderError);
  tb::StartMark("drawing code loaded");
  tb::PictureLoader* pictures = render ? render->startPictures(window.assetsDir) : nullptr;
  tb::OpenedWindow* opened = render ? render->openWindow(window) : nullptr;
  starting.join();
  tb::StartMark("game started, waited for");
  if (!render) {
    std::cerr << "tapblade: " << renderError << "\n";
    return 2;
  }
  if (!started) {
    render->closeWindow(opened);
    render->stopPictures(pictures);
    std::cerr << "tapblade: " << error << "\n";
    return 2;
  }
  if (!recordFile.empty()) {
    window.recorder = &recorder;
    tb::LogLine("recording the play to " + recordFile);
  }
  window.pictures = pictures;
  window.opened = opened;  // the window closes it
  const int code = render->runWindow(game, window);
  render->stopPictures(pictures);
  return FinishRecording(recorder, game, code);
}
#endif

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"tapblade: an idle tap-to-attack RPG"};
  tb::GameOptions options;
  app.add_option("--data-dir", options.dataDir, "The player's data directory (store, log)");
  app.add_option("--game-data", options.gameDataDir, "The game's data/ directory");
  app.add_flag("--dev", options.dev, "Show the developer panel");
  app.add_option("--system-language", options.systemLanguage, "The device's language: Korean or English")
      ->check(CLI::IsMember({"Korean", "English"}));
  std::string firstScene;
  app.add_option("--scene", firstScene, "The scene to open in: Title (the window's default) or Main")
      ->check(CLI::IsMember({"Title", "Main"}));
  unsigned long long seed = 0;
  auto* seedOpt = app.add_option("--seed", seed, "Seed of the random draws");
  std::string recordFile;
  auto* recordOpt = app.add_option("--record", recordFile,
                                   "Write the play (the window's, a script's or the console's) to FILE as a "
                                   "recording that 'script FILE' replays");

  std::string scriptFile;
  auto* script = app.add_subcommand("script", "Run a scenario headless (FILE, or - for standard input)");
  script->add_option("file", scriptFile, "Scenario file")->required();
  script->fallthrough();

  std::string saveAction, saveFile;
  auto* save = app.add_subcommand("save", "The cloud save text to a file (export) or from one (import), on the player's store");
  save->add_option("action", saveAction, "export or import")->required()->check(CLI::IsMember({"export", "import"}));
  save->add_option("file", saveFile, "The save text's file")->required();
  save->fallthrough();

  tb::SimOptions simOptions;
  auto* sim = app.add_subcommand("sim", "The balance simulator: H game hours of a scripted player, headless, with a report");
  sim->add_option("--hours", simOptions.hours, "Game hours to play (above 0, at most 1000)")->required();
  sim->add_option("--strategy", simOptions.strategy, "The scripted player: tap, auto or full")->required();
  sim->add_option("--csv", simOptions.csvFile, "Write one row per game minute to FILE");
  sim->add_option("--plot", simOptions.plotFile, "Draw stage, gold and gems against time into FILE (PNG)");
  sim->add_flag("!--no-progress", simOptions.progress, "No progress bar on standard error");
  sim->add_flag("--trace", simOptions.trace, "Every tap of the scripted player on standard error");
  sim->fallthrough();

  auto* dump = app.add_subcommand("dump", "Every stored key of the player's store as JSON, on standard output");
  dump->fallthrough();

  auto* console = app.add_subcommand("console", "Play at a prompt with the scenario commands, on the player's store");
  console->fallthrough();
#ifdef TAPBLADE_HAS_RENDER
  tb::WindowOptions window;
  auto* shotOpt = app.add_option("--screenshot", window.screenshotFile, "Write the window's frame to FILE (PNG) and quit");
  app.add_option("--after", window.screenshotAfter, "Seconds of game time before --screenshot")
      ->check(CLI::NonNegativeNumber)
      ->needs(shotOpt);
#endif

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e);
    // The simulator's bad arguments exit with 2, as every other bad input of the tools does.
    return code != 0 && sim->parsed() ? 2 : code;
  }
  options.firstScene = firstScene;
  if (*seedOpt) {
    options.seed = seed;
    options.seeded = true;
  }
  if (*recordOpt && (*save || *sim || *dump)) {
    std::cerr << "tapblade: --record records the window, a script or the console\n";
    return 2;
  }
  if (*script) return RunScript(scriptFile, options, recordFile);
  if (*save) return RunSave(saveAction, saveFile, options);
  if (*sim) return RunSim(simOptions, options);
  if (*dump) return RunDump(options);
  // A player's game draws its own numbers; a script keeps the fixed default.
  options.entropySeed = true;
#ifdef TAPBLADE_HAS_RENDER
  if (!*console) return RunGameWindow(options, window, recordFile);
#endif
  return RunConsole(options, recordFile);
}
