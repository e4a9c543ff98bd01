// What the programs of stage objects ask of the layers above the data: the
// message window, music and fades, effects, map changes, story values and
// the demo flow, and the figures of the story characters. The Game fills it
// in at start-up; without one every request does nothing and every question
// answers "none".
#pragma once

#include <cstdint>

class GraphicFrame;
class TilePat;

class StageScriptHost {
 public:
  virtual ~StageScriptHost() = default;

  // ---- the map ---------------------------------------------------------------------
  // Rewrites a cell of the stage and raises the map-changed flag.
  virtual void SetMapCell(int32_t /*column*/, int32_t /*row*/, int32_t /*kind*/, int32_t /*height*/, int32_t /*slope*/) {}
  // Raises the map-changed flag after cells were edited in place.
  virtual void SetStageChanged() {}

  // ---- music, fades and effects -------------------------------------------------------
  virtual void PlayBgm(const char* /*name*/, int /*loop*/) {}  // force 0: a piece already playing goes on
  virtual void PauseBgm() {}
  virtual void StartBgmFade(uint8_t /*kind*/, int32_t /*length*/) {}  // 1 out, other in
  virtual void SetFade(uint8_t /*kind*/, int32_t /*frames*/, uint8_t /*colour*/) {}
  virtual void SpawnEffect(uint8_t /*kind*/, int32_t /*x*/, int32_t /*y*/) {}

  // ---- the message window ----------------------------------------------------------------
  virtual void SetMessageText(const char* /*text*/, int32_t /*speed*/) {}
  virtual void ClearMessageSurface() {}
  virtual void ResetMessageWindow() {}
  virtual void SetMessageWindowShown(int32_t /*shown*/) {}

  // ---- story and demo ----------------------------------------------------------------------
  // Writes story value `which` into ScriptVars[variable].
  virtual void GetStoryValue(int32_t /*variable*/, int32_t /*which*/) {}
  virtual void SetNextDemoFileName(const char* /*name*/) {}
  virtual void RequestDemoEnd() {}
  virtual int32_t GetMeanLevel() { return 0; }

  // ---- the depth-sorted draw list ------------------------------------------------------------
  virtual void AllocDrawList(uint8_t /*count*/) {}
  virtual void SetDrawObject(uint8_t /*k*/, int32_t /*objectIndex*/) {}

  // ---- the figures of actors in draw modes 2 to 5 ----------------------------------------------
  virtual const GraphicFrame* GetScriptFrames(int32_t /*set*/, int32_t /*frame*/) { return nullptr; }
  virtual const TilePat* GetScriptTiles(int32_t /*set*/) { return nullptr; }
  virtual int32_t GetScriptSurface(int32_t /*set*/) { return -1; }
  // Story character c's face row and built head icon (-1 none).
  virtual uint16_t GetStoryFace(int32_t /*c*/) { return 0; }
  virtual int32_t GetStoryHeadIcon(int32_t /*c*/) { return -1; }
};

// The host in force; never null (a host that does nothing stands in).
StageScriptHost& GetStageScriptHost();
// null puts the do-nothing host back.
void SetStageScriptHost(StageScriptHost* host);
