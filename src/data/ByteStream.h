// Little-endian field readers and writers over byte buffers, shared by the
// game's binary file readers and the data generator's writers. A reader never
// reads past its data: a field that does not fit fails and leaves the cursor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// Copies fields out of a borrowed buffer and builds new buffers in a vector the writer owns. The
// reader's fields all go through Bytes, which checks the length before it copies or moves on, so
// pos_ stays within size_ and Remaining cannot wrap below zero. The buffer handed to the reader
// must outlive it. The writer splits wide values into single U8 calls, low byte first, so the two
// sides agree whatever the machine's own byte order.
class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size) : data_(data), size_(data ? size : 0) {}
  explicit ByteReader(const std::vector<uint8_t>& bytes) : ByteReader(bytes.data(), bytes.size()) {}

  size_t Position() const { return pos_; }
  size_t Size() const { return size_; }
  size_t Remaining() const { return size_ - pos_; }

  bool Seek(size_t pos) {
    if (pos > size_) return false;
    pos_ = pos;
    return true;
  }
  // The length is compared before the sum is made, so a huge n cannot wrap pos_ + n round to a
  // valid position.
  bool Skip(size_t n) { return n <= Remaining() && Seek(pos_ + n); }
  bool Bytes(void* out, size_t n) {
    if (n > Remaining()) return false;
    if (n) std::memcpy(out, data_ + pos_, n);
    pos_ += n;
    return true;
  }
  bool U8(uint8_t& v) { return Bytes(&v, 1); }
  bool S8(int8_t& v) {
    uint8_t b;
    if (!U8(b)) return false;
    v = static_cast<int8_t>(b);
    return true;
  }
  bool U16(uint16_t& v) {
    uint8_t b[2];
    if (!Bytes(b, 2)) return false;
    // Bytes 0x34 0x12 give 0x34 | 0x1200 = 0x1234.
    v = static_cast<uint16_t>(b[0] | (b[1] << 8));
    return true;
  }
  bool I32(int32_t& v) {
    uint8_t b[4];
    if (!Bytes(b, 4)) return false;
    // Each byte is widened to unsigned first: a top byte of 0x80 or more shifted by 24 would not
    // fit a signed int.
    v = static_cast<int32_t>(static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                             (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24));
    return true;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

class ByteWriter {
 public:
  void U8(uint32_t v) { bytes_.push_back(static_cast<uint8_t>(v)); }
  void S8(int32_t v) { U8(static_cast<uint32_t>(v) & 0xFF); }
  void U16(uint32_t v) {
    U8(v & 0xFF);
    U8((v >> 8) & 0xFF);
  }
  void I32(int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    U16(u & 0xFFFF);
    U16(u >> 16);
  }
  void Bytes(const void* data, size_t n) {
    if (n == 0) return;
    const size_t at = bytes_.size();
    bytes_.resize(at + n);
    std::memcpy(bytes_.data() + at, data, n);
  }
  void Zeros(size_t n) { bytes_.resize(bytes_.size() + n, 0); }

  const std::vector<uint8_t>& Data() const { return bytes_; }
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};
