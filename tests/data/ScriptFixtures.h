// A stage with a script loaded from text, a host that records what the
// programs ask of the game, and small maps to move over.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataDir.h"
#include "data/Stage.h"
#include "data/StageObject.h"
#include "data/StageScriptHost.h"
#include "platform/Screen.h"
#include "support/TestHost.h"

namespace qvtest {

struct RecordingScriptHost : StageScriptHost {
  std::vector<std::string> calls;
  int32_t meanLevel = 0;
  Stage* stage = nullptr;  // SetMapCell rewrites this stage's cells

  void Log(const std::string& s) { calls.push_back(s); }
  static std::string N(int32_t v) { return std::to_string(v); }

  void SetMapCell(int32_t c, int32_t r, int32_t k, int32_t h, int32_t s) override {
    Log("cell " + N(c) + " " + N(r) + " " + N(k) + " " + N(h) + " " + N(s));
    if (stage) stage->SetCellKind(c, r, k, h, s);
  }
  void SetStageChanged() override { Log("changed"); }
  void PlayBgm(const char* name, int loop) override { Log(std::string("bgm ") + name + " " + N(loop)); }
  void PauseBgm() override { Log("pause"); }
  void StartBgmFade(uint8_t kind, int32_t length) override { Log("bgmfade " + N(kind) + " " + N(length)); }
  void SetFade(uint8_t kind, int32_t frames, uint8_t colour) override {
    Log("fade " + N(kind) + " " + N(frames) + " " + N(colour));
  }
  void SpawnEffect(uint8_t kind, int32_t x, int32_t y) override { Log("effect " + N(kind) + " " + N(x) + " " + N(y)); }
  void SetMessageText(const char* text, int32_t speed) override { Log(std::string("text ") + text + " " + N(speed)); }
  void ClearMessageSurface() override { Log("clear"); }
  void ResetMessageWindow() override { Log("reset"); }
  void SetMessageWindowShown(int32_t shown) override { Log("shown " + N(shown)); }
  void GetStoryValue(int32_t v, int32_t which) override { Log("story " + N(v) + " " + N(which)); }
  void SetNextDemoFileName(const char* name) override { Log(std::string("next ") + name); }
  void RequestDemoEnd() override { Log("end"); }
  int32_t GetMeanLevel() override { return meanLevel; }
  void AllocDrawList(uint8_t n) override { Log("drawlist " + N(n)); }
  void SetDrawObject(uint8_t k, int32_t i) override { Log("drawobject " + N(k) + " " + N(i)); }
};

inline std::string Lines(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\r\n";
  return s;
}

class ScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessScreen();
    oldHost_ = &GetStageScriptHost();
    host_.stage = &stage_;
    SetStageScriptHost(&host_);
    base_ = g_Screen.GetPatternCount();
  }
  void TearDown() override {
    SetStageScriptHost(oldHost_);
    g_Screen.TruncatePat(base_);
  }
  // Loads the script text into the stage; the result of LoadScript.
  int Load(const std::string& text, const char* path = "Stage\\Stage01_Obj.txt") {
    dir_.Write(path, text);
    host_.calls.clear();
    return stage_.LoadScript(path);
  }
  // A program and one object of type 0 at (x, y, z) pixels whose home label is 0.
  StageObject& Program(const std::vector<std::string>& program, const std::string& put = "0 0 0 0 0") {
    std::vector<std::string> lines{"#MOVE"};
    lines.insert(lines.end(), program.begin(), program.end());
    lines.insert(lines.end(), {"#MOVEEND", "#PUT", put, "#PUTEND"});
    EXPECT_EQ(Load(Lines(lines)), 1);
    EXPECT_EQ(stage_.GetObjectCount(), 1);
    host_.calls.clear();
    return *stage_.GetObject(0);
  }
  // A flat map of `width` x `rows` cells at ground 0.
  void FlatMap(int32_t width, int32_t rows) { ASSERT_EQ(stage_.GetMap().Create(width, rows), 1); }

  RecordingScriptHost host_;
  StageScriptHost* oldHost_ = nullptr;
  DataDir dir_;
  Stage stage_;
  int32_t base_ = 0;
};

}  // namespace qvtest
