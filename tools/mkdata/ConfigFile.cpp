// The "QV.ini" of a first start: a window at zoom 2 instead of full screen.
#include "mkdata/Generators.h"
#include "mkdata/SjisText.h"

namespace mkdata {

void WriteDefaultConfig(DataWriter& out) {
  SjisText ini;
  ini.Line("[DirectDrawConfig]").Line("FullScreen = 0").Line("BackGroundRun = 0").Line("VsyncWait = 0").Line("Zoom = 2");
  out.WriteText("QV.ini", ini.Str());
}

}  // namespace mkdata
