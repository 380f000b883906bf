#pragma once
// The real battle scene on a fresh store in a scratch directory, after a
// second of play: what the frame benchmarks measure.
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/Game.h"

namespace {

/// A battle scene on a fresh store in a scratch directory.
struct BattleGame {
  BattleGame() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tapblade-render-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir = pattern;
    tb::GameOptions o;
    o.dataDir = dir;
    o.seeded = true;
    o.seed = 1;
    o.echoLog = false;
    o.systemLanguage = "Korean";
    std::string error;
    if (!game.Start(o, error)) throw std::runtime_error(error);
    for (int i = 0; i < 60; ++i) game.RunFrame();
  }
  ~BattleGame() {
    game.Stop();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::string dir;
  tb::Game game;
};

}  // namespace
