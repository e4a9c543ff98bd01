// The tokenizer every text data file of the game is read through.
//
// A token is a run of bytes other than blank (tab counts as blank), ",", "/",
// CR and LF. "," ends a token and yields the empty token when none is pending;
// "/" starts a comment to the end of the line. The end of a line that produced
// a token is reported once as the one-byte token "n". Shift-JIS passes through
// as bytes: no second byte equals a separator.
#pragma once

#include <cstddef>
#include <cstdint>

class TextReader {
 public:
  TextReader() = default;
  ~TextReader() { Free(); }
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  // Reads the whole file (a game path); 1 on success, 0 when it cannot be
  // opened or read, the old data freed either way. A file larger than
  // MAX_FILE_BYTES is refused unread, and said so with its name.
  int32_t Open(const char* fileName);
  // Takes a copy of text already in memory, as Open would have read it.
  int32_t OpenMemory(const void* bytes, size_t count);
  void Free();

  // The next token into buffer (capacity bytes, NUL included); 1, or 0 at the
  // end of the data. A token longer than the buffer is cut to capacity - 1
  // bytes and the rest of it skipped, so the tokens after it stay in step.
  int32_t GetToken(char* buffer, size_t capacity);
  template <size_t N>
  int32_t GetToken(char (&buffer)[N]) {
    return GetToken(buffer, N);
  }

  int32_t SkipLine();
  void Rewind();
  void Seek(uint32_t position);
  void BackToLineStart();
  int32_t FindTag(const char* tag);
  int32_t CountLines(const char* startTag, const char* endTag);
  uint32_t FindChar(char c) const;
  // The line, from 1, that the byte at `position` stands on, for naming a
  // line of the file (CR LF, a lone CR and a lone LF each end one). Counted
  // on from `from`, a place before it known to stand on line `fromLine`.
  uint32_t LineOf(uint32_t position, uint32_t from = 0, uint32_t fromLine = 1) const;

  // The tokenizer's own number reader: every byte adds its distance from "0"
  // times its decimal place, so "1a" is 10 + 49. It wraps in 32 bits.
  static int32_t ToInt(const char* text);

  uint32_t Position() const { return position_; }
  uint32_t Size() const { return size_; }
  bool HasData() const { return data_ != nullptr; }

  // Tokens are copied into buffers of this size throughout the game.
  static constexpr size_t TOKEN_BUFFER = 256;
  // The game's texts hold a few kilobytes; a file far past that is no text
  // of the game's, and reading it whole would stall the program for minutes.
  static constexpr int64_t MAX_FILE_BYTES = int64_t{4} << 20;  // 4 MiB

 private:
  char* data_ = nullptr;
  uint32_t size_ = 0;
  uint32_t position_ = 0;
  int32_t lineHasToken_ = 0;
};
