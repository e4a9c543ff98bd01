// A stage description ("Stage\Stage%02d_data.txt") from any bytes: the name
// and help text are whole, terminated texts or none.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "data/StageInfo.h"
#include "platform/TextReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TextReader reader;
  reader.OpenMemory(data, size);
  StageInfo info;
  info.LoadFrom(reader);
  if (info.GetName() && std::strlen(info.GetName()) > size) __builtin_trap();
  if (info.GetHelp() && std::strlen(info.GetHelp()) > size) __builtin_trap();
  return 0;
}
