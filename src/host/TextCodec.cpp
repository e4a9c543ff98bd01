/*
 * Converts text piece by piece through iconv and a fixed buffer, and carries on past bytes it
 * cannot convert.
 */
#include "host/TextCodec.h"

#include <iconv.h>

#include <cerrno>

namespace host {

std::string SjisToUtf8(std::string_view sjis) {
  iconv_t cd = iconv_open("UTF-8", "CP932");
  // Without a converter the text goes back unconverted.
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(sjis);
  std::string out;
  std::string in(sjis);
  char* inp = in.data();
  size_t inLeft = in.size();
  char buffer[256];
  while (inLeft > 0) {
    char* outp = buffer;
    size_t outLeft = sizeof buffer;
    size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
    out.append(buffer, static_cast<size_t>(outp - buffer));
    // E2BIG only means that the buffer is full: the next pass continues where inp stopped.
    if (r == static_cast<size_t>(-1) && errno != E2BIG) {
      out += '?';  // an invalid or cut-off sequence: skip one byte
      ++inp;
      --inLeft;
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace host
