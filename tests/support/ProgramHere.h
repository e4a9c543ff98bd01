// The whole program run inside the test process on the headless host, as
// qv-headless runs it: in a start directory of its own, on a battle file when
// one is given, with an input script, for a number of frames, and a look at
// the program's state after every frame.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/BattleFile.h"
#include "app/BattleRun.h"
#include "app/ProgramMain.h"
#include "battle/Battle.h"
#include "fighter/ControlSources.h"
#include "fighter/CpuBrain.h"
#include "host/HeadlessHost.h"

namespace qvtest {

// Runs the program in `dir` for `frames` frames of the input script `keys`,
// on the battle file `battle` unless it is empty, calling `onFrame` after
// every frame. Returns the program's exit status; a battle file or an input
// script that does not parse fails the test and returns -1.
inline int RunProgramHere(const std::filesystem::path& dir, const std::string& battle, const std::string& keys,
                          uint32_t frames, std::function<void(uint32_t frame)> onFrame) {
  if (!battle.empty()) {
    BattleFile file;
    std::string error;
    if (!ParseBattleFile(battle, file, error)) {
      ADD_FAILURE() << "battle file: " << error;
      return -1;
    }
    InstallBattleRun(file);
  }
  std::vector<host::ScriptedKey> script;
  std::string error;
  if (!host::ParseInputScript(keys, script, error)) {
    ADD_FAILURE() << "input script: " << error;
    SetProgramEntry(nullptr);
    return -1;
  }
  const std::filesystem::path cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  static std::unique_ptr<host::HeadlessHost> installed;  // stays installed after the run, as the program left it
  auto fresh = std::make_unique<host::HeadlessHost>();
  fresh->SetEchoMessages(false);
  fresh->SetFrameLimit(frames);
  fresh->SetInput(std::move(script));
  fresh->SetFrameCallback(std::move(onFrame));
  host::Install(fresh.get());
  installed = std::move(fresh);
  const int status = ProgramMain();
  std::filesystem::current_path(cwd);
  // A battle file's run that ends before the title comes back leaves its own
  // steering and contacts installed: the program's own come back.
  SetProgramEntry(nullptr);
  SetHumanInputSource(nullptr);
  SetCpuControlSource(&g_CpuBrains);
  SetContactPhaseHook(nullptr);
  return status;
}

}  // namespace qvtest
