// Field conversions shared by the text data readers: the C library's decimal
// reading, the fixed-width Shift-JIS name fields and name matching.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class TextReader;

// Optional sign, then digits up to the first other byte (atoi). Overlong
// numbers wrap in 32 bits instead of being undefined; callers keep the low 8
// or 16 bits of the result as their field's width asks.
int32_t ParseDecimal(const char* text);
// Whether the whole text is such a number: an optional "-" (or "+" where the
// reader takes one), then one digit or more and nothing else. The readers
// take the leading digits of anything; this tells a damaged field apart.
bool IsDecimalText(const char* text, bool plus);

// True for the first byte of a Shift-JIS double-byte character.
constexpr bool IsSjisLeadByte(uint8_t c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Copies at most `maxBytes` bytes of text into out (which holds maxBytes + 1)
// and terminates it. A double-byte character that would be cut in half is
// left out whole, so the field never ends in a lone lead byte.
void CopyNameField(char* out, size_t maxBytes, const char* text);

// Equality without regard to the case of ASCII letters. Only single-byte
// characters fold: the second byte of a double-byte character is compared
// as it is, since many of them fall in the ASCII letter range.
bool EqualsNoCaseSjis(const char* a, const char* b);

// Notes `what` as the text's fault when it is the first one: the first fault
// found is the one a file is named with.
void NoteFirstFault(std::string* fault, const std::string& what);
// The same after the line the reader stands on. The line is counted out only then: counting from the
// start at every field would take long over a large file.
void NoteLineFault(const TextReader& reader, std::string* fault, const std::string& what);
// A token in double quotes, for a fault's text.
std::string Quoted(const std::string& token);

// Moves the reader past the line that begins with "#START" (any case), or to
// the start of a line beginning with "#END" when that comes first.
void SkipPastStartLine(TextReader& reader);
