// Every loader of the game's data files reports a file it cannot read with
// the file's name, and never lets an exception out: a directory in the
// file's place, an I/O error (reading /proc/self/mem at its start fails with
// EIO, as a failing disk does).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "ScratchDir.h"
#include "engine/Layout.h"
#include "engine/SceneObject.h"
#include "platform/GameData.h"
#include "platform/Localization.h"

namespace tb::test {
namespace {

struct Loader {
  const char* name;
  const char* file;  ///< The file the loader reads inside the scratch directory.
  std::function<bool(const ScratchDir&, std::string&)> load;
};

const Loader kLoaders[] = {
    {"game data", "gamedata.json",
     [](const ScratchDir& d, std::string& e) { return GameData().Load(d.File("gamedata.json"), e); }},
    {"layout", "00_root.json",
     [](const ScratchDir& d, std::string& e) {
       SceneObject root("Root");
       return Layout::LoadInto(d.File("00_root.json"), root, e);
     }},
    {"layout directory", "00_root.json",
     [](const ScratchDir& d, std::string& e) {
       SceneObject root("Root");
       return Layout::LoadDirectoryInto(d.Path(), root, e);
     }},
    {"localisation", "localization.tsv",
     [](const ScratchDir& d, std::string& e) { return Localization().Load(d.Path(), "Localization", e); }},
};

struct Fault {
  const char* name;
  std::function<void(const std::string& path)> make;
  const char* mentions;
};

const Fault kFaults[] = {
    {"a directory in its place", [](const std::string& p) { std::filesystem::create_directory(p); },
     "it is a directory"},
    {"an I/O error", [](const std::string& p) { std::filesystem::create_symlink("/proc/self/mem", p); },
     "Input/output error"},
};

TEST(LoaderFileErrors, AFileThatCannotBeReadIsReportedByName) {
  for (const Loader& loader : kLoaders) {
    for (const Fault& fault : kFaults) {
      SCOPED_TRACE(std::string(loader.name) + ", " + fault.name);
      ScratchDir dir;
      fault.make(dir.File(loader.file));
      std::string error;
      bool ok = true;
      EXPECT_NO_THROW(ok = loader.load(dir, error));
      EXPECT_FALSE(ok);
      EXPECT_NE(error.find("cannot read " + dir.File(loader.file)), std::string::npos) << error;
      EXPECT_NE(error.find(fault.mentions), std::string::npos) << error;
    }
  }
}

}  // namespace
}  // namespace tb::test
