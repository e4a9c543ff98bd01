// The whole program run on the headless host as qv-headless runs it, in a
// child process (ChildProcess.h): in a start directory of its own, on a
// battle file when one is given, with an input script, for a number of
// frames, with a look at the program's state after every frame. What the
// look finds comes back as the child's findings.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/BattleFile.h"
#include "app/BattleRun.h"
#include "app/ProgramMain.h"
#include "host/HeadlessHost.h"
#include "support/ChildProcess.h"

namespace qvtest {

struct ProgramRun {
  int status = -1;    // the program's exit status
  Findings findings;  // what `report` wrote, to be taken in its order
};

// Runs the program in `dir` for `frames` frames of the input script `keys`,
// on the battle file `battle` unless it is empty. In the child `onFrame`
// runs after every frame and `report` once the program has ended; it must
// not use the test macros. False, with the reason in `error`, when the
// files do not parse or the child did not end normally.
inline bool RunProgramInChild(const std::filesystem::path& dir, const std::string& battle, const std::string& keys,
                              uint32_t frames, const std::function<void(uint32_t frame)>& onFrame,
                              const std::function<std::string()>& report, ProgramRun& run, std::string& error) {
  BattleFile file;
  if (!battle.empty() && !ParseBattleFile(battle, file, error)) {
    error = "battle file: " + error;
    return false;
  }
  std::vector<host::ScriptedKey> script;
  if (!host::ParseInputScript(keys, script, error)) {
    error = "input script: " + error;
    return false;
  }
  std::string bytes;
  const bool ran = RunInChildProcess(
      [&] {
        if (!battle.empty()) InstallBattleRun(file);
        std::filesystem::current_path(dir);
        host::HeadlessHost headless;
        headless.SetEchoMessages(false);
        headless.SetFrameLimit(frames);
        headless.SetInput(std::move(script));
        headless.SetFrameCallback(onFrame);
        host::Install(&headless);
        const int status = ProgramMain();
        return Findings().Put(status).Bytes() + report();
      },
      bytes, error);
  if (!ran) return false;
  run.findings = Findings(std::move(bytes));
  run.status = run.findings.Take<int>();
  return true;
}

}  // namespace qvtest
