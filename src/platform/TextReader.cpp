#include "platform/TextReader.h"

#include <cstring>
#include <limits>
#include <new>
#include <string>

#include "host/AsciiCase.h"
#include "host/Files.h"
#include "host/Host.h"

namespace {

int32_t CopyToken(char* buffer, size_t capacity, const char* from, uint32_t length) {
  if (capacity == 0) return 1;
  size_t n = length < capacity - 1 ? length : capacity - 1;
  if (n) std::memcpy(buffer, from, n);
  buffer[n] = '\0';
  return 1;
}

int32_t NoToken(char* buffer, size_t capacity) {
  if (capacity) buffer[0] = '\0';
  return 0;
}

}  // namespace

void TextReader::Free() {
  delete[] data_;
  data_ = nullptr;
  size_ = 0;
  position_ = 0;
  lineHasToken_ = 0;
}

int32_t TextReader::Open(const char* fileName) {
  Free();
  if (!fileName) return 0;
  host::File file;
  if (!file.Open(fileName)) return 0;
  const int64_t size = file.Size();
  if (size > MAX_FILE_BYTES) {
    // The caller would take it for a missing file.
    host::ReportFileProblemOnce(fileName, "a text file larger than " + std::to_string(MAX_FILE_BYTES >> 20) +
                                          " MiB, refused unread");
    return 0;
  }
  if (size < 0) return 0;
  char* data = new (std::nothrow) char[size ? static_cast<size_t>(size) : 1];
  if (!data) return 0;
  if (size && file.Read(data, static_cast<size_t>(size)) != static_cast<size_t>(size)) {
    delete[] data;
    return 0;
  }
  data_ = data;
  size_ = static_cast<uint32_t>(size);
  return 1;
}

int32_t TextReader::OpenMemory(const void* bytes, size_t count) {
  Free();
  if (count > std::numeric_limits<uint32_t>::max() || (count && !bytes)) return 0;
  char* data = new (std::nothrow) char[count ? count : 1];
  if (!data) return 0;
  if (count) std::memcpy(data, bytes, count);
  data_ = data;
  size_ = static_cast<uint32_t>(count);
  return 1;
}

int32_t TextReader::GetToken(char* buffer, size_t capacity) {
  if (!data_) return NoToken(buffer, capacity);
  uint32_t length = 0;
  uint32_t start = position_;
  for (;;) {
    if (position_ >= size_) {
      if (length > 0) return CopyToken(buffer, capacity, data_ + start, length);
      return NoToken(buffer, capacity);
    }
    char c = data_[position_];
    if (c == '\t') c = ' ';

    if (c == '/') {
      if (lineHasToken_ && length == 0) {
        // The comment ends a line that already gave its tokens: report its end.
        SkipLine();
        lineHasToken_ = 0;
        return CopyToken(buffer, capacity, "n", 1);
      }
      // A token that runs into a comment is dropped with it.
      if (!SkipLine()) return NoToken(buffer, capacity);
      length = 0;
      start = position_;
      continue;
    }
    if (c == '\r' || c == '\n') {
      // The token goes first; the line end is reported by the next call.
      if (lineHasToken_ && length > 0) return CopyToken(buffer, capacity, data_ + start, length);
      ++position_;
      if (lineHasToken_) {
        lineHasToken_ = 0;
        return CopyToken(buffer, capacity, "n", 1);
      }
      length = 0;
      start = position_;
      continue;
    }
    if (c == ',') {
      ++position_;
      return CopyToken(buffer, capacity, data_ + start, length);
    }
    if (c == ' ') {
      ++position_;
      if (length > 0) return CopyToken(buffer, capacity, data_ + start, length);
      start = position_;
      continue;
    }
    ++length;
    ++position_;
    lineHasToken_ = 1;
  }
}

int32_t TextReader::SkipLine() {
  // The flag goes even when no line feed is left, so that a comment on the
  // last line ends the data for good instead of reporting a line end later.
  lineHasToken_ = 0;
  if (!data_ || position_ >= size_) return 0;
  const void* lf = std::memchr(data_ + position_, '\n', size_ - position_);
  if (!lf) return 0;
  position_ = static_cast<uint32_t>(static_cast<const char*>(lf) - data_) + 1;
  return 1;
}

void TextReader::Rewind() {
  position_ = 0;
  lineHasToken_ = 0;
}

void TextReader::Seek(uint32_t position) {
  if (position >= size_) {
    Rewind();
    return;
  }
  position_ = position;
  lineHasToken_ = 0;
}

void TextReader::BackToLineStart() {
  uint32_t p = position_ <= size_ ? position_ : size_;
  while (p > 0 && data_[p - 1] != '\r' && data_[p - 1] != '\n') --p;
  position_ = p;
  lineHasToken_ = 0;
}

int32_t TextReader::FindTag(const char* tag) {
  if (!tag) return 0;
  char token[TOKEN_BUFFER];
  while (GetToken(token)) {
    if (host::EqualsNoCase(token, tag)) {
      BackToLineStart();
      return 1;
    }
    if (!SkipLine()) return 0;
  }
  return 0;
}

int32_t TextReader::CountLines(const char* startTag, const char* endTag) {
  if (!endTag) return -1;
  const uint32_t savedPosition = position_;
  const int32_t savedLineFlag = lineHasToken_;
  if (startTag) {
    if (!FindTag(startTag)) return -1;
    SkipLine();
  }
  int32_t count = -1;
  int32_t lines = 0;
  char token[TOKEN_BUFFER];
  while (GetToken(token)) {
    if (host::EqualsNoCase(token, endTag)) {
      count = lines;
      break;
    }
    ++lines;
    if (!SkipLine()) break;
  }
  // The reader is handed back where it was, whatever the count.
  position_ = savedPosition;
  lineHasToken_ = savedLineFlag;
  return count;
}

uint32_t TextReader::FindChar(char c) const {
  for (uint32_t i = position_; i < size_; ++i) {
    if (data_[i] == c) return i;
  }
  return position_;
}

int32_t TextReader::ToInt(const char* text) {
  if (!text) return 0;
  const size_t n = std::strlen(text);
  size_t i = 0;
  bool negative = false;
  if (n > 0 && text[0] == '-') {
    negative = true;
    i = 1;
  }
  if (i >= n) return 0;
  // The sum of every byte's distance from "0" times its power of ten, taken
  // modulo 2^32 so that a long token wraps instead of overflowing. Summed from
  // the first byte on (times ten per byte), every place stays a true power of
  // ten however long the token.
  uint32_t result = 0;
  for (; i < n; ++i) {
    const uint32_t digit = static_cast<uint32_t>(static_cast<unsigned char>(text[i])) - static_cast<uint32_t>('0');
    result = result * 10u + digit;
  }
  if (negative) result = 0u - result;
  return static_cast<int32_t>(result);
}

uint32_t TextReader::LineOf(uint32_t position, uint32_t from, uint32_t fromLine) const {
  const uint32_t end = position < size_ ? position : size_;
  uint32_t line = fromLine;
  for (uint32_t i = from; i < end; ++i)
    if (data_[i] == '\n' || (data_[i] == '\r' && (i + 1 >= size_ || data_[i + 1] != '\n'))) ++line;
  return line;
}
