// A stage script from any bytes, loaded onto a small map and its objects
// ticked and drawn for a few hundred frames: no read outside the tables, no
// hang (a program that never stops is halted) and no undefined arithmetic.
#include <cstddef>
#include <cstdint>

#include "FuzzScreen.h"
#include "data/ScriptVars.h"
#include "data/Stage.h"
#include "data/StageObject.h"
#include "platform/FrameLoop.h"
#include "platform/TextReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Screen& screen = fuzz::FuzzScreen();
  const int32_t base = screen.GetPatternCount();
  static Stage* stage = [] {
    auto* s = new Stage;
    s->GetMap().Create(40, 12);
    s->GetMap().AllocTraps(2);
    for (int c = 10; c < 14; ++c) s->GetMap().GetCell(c, 4)->SetHeight(6);
    s->GetMap().GetCell(20, 5)->SetKind(11);
    return s;
  }();
  TextReader reader;
  reader.OpenMemory(data, size);
  for (int32_t& v : ScriptVars) v = 0;
  stage->LoadScriptFrom(reader);
  for (int t = 0; t < 300; ++t) {
    ++g_FrameCount;
    stage->UpdateObjects();
    if (t % 50 == 0) {
      stage->Draw();
      for (int32_t i = 0; i < stage->GetObjectCount(); ++i) stage->GetObject(i)->Draw(base);
    }
  }
  HitInfo contact;
  for (int32_t i = 0; i < stage->GetObjectCount(); ++i) stage->GetObject(i)->OnHit(0, contact);
  stage->FreeObjects();
  screen.TruncatePat(base);
  return 0;
}
