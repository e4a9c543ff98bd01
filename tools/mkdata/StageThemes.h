// What the stage scripts need to know of a generated stage: its look and
// its map.
#pragma once

class StageMap;

namespace mkdata {

class DataWriter;

enum Theme { STREET, HARBOUR, DOJO, ROOFTOP, FOREST, ICEFIELD, FACTORY, CASTLE, BEACH, SHRINE, CAVE, MARKET };

struct StageScene {
  int number = 0;
  Theme theme = STREET;
  int scrollY = 0;
  const StageMap* map = nullptr;
};

// "Stage\Stage%02d_Obj.txt" with its sprite sheet "Stage\Stage%02d_Obj.bmp".
void WriteStageScript(DataWriter& out, const StageScene& scene);

}  // namespace mkdata
