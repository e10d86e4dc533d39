#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

// Little-endian fields of the wire messages. The reader never reads past its bytes: every
// read says whether the field was there, and a message that runs short is malformed.
namespace torvak::net {

using Bytes = std::vector<std::uint8_t>;

// A message's bytes so far: its kind, with room for the rest.
inline Bytes startMessage(std::uint8_t kind, std::size_t expectedSize) {
  Bytes message;
  message.reserve(expectedSize);
  message.push_back(kind);
  return message;
}

class ByteWriter {
 public:
  explicit ByteWriter(Bytes& out) : out_(out) {}

  void u8(std::uint8_t value) { out_.push_back(value); }
  void u16(std::uint16_t value) {
    u8(static_cast<std::uint8_t>(value));
    u8(static_cast<std::uint8_t>(value >> 8));
  }
  void u32(std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) u8(static_cast<std::uint8_t>(value >> shift));
  }
  void u64(std::uint64_t value) {
    for (int shift = 0; shift < 64; shift += 8) u8(static_cast<std::uint8_t>(value >> shift));
  }
  void i64(std::int64_t value) { u64(static_cast<std::uint64_t>(value)); }
  void f64(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);  // the browser's library has no std::bit_cast
    u64(bits);
  }
  // 1 byte below 128, else 2 (up to 16383).
  void count(std::uint16_t value) {
    if (value < 0x80) {
      u8(static_cast<std::uint8_t>(value));
    } else {
      u8(static_cast<std::uint8_t>(0x80 | (value & 0x7F)));
      u8(static_cast<std::uint8_t>(value >> 7));
    }
  }
  void text(std::string_view bytes) {
    for (const char c : bytes) u8(static_cast<std::uint8_t>(c));
  }

 private:
  Bytes& out_;
};

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t remaining() const { return bytes_.size() - pos_; }
  bool atEnd() const { return pos_ == bytes_.size(); }

  bool u8(std::uint8_t& value) {
    if (remaining() < 1) return false;
    value = bytes_[pos_++];
    return true;
  }
  bool u16(std::uint16_t& value) {
    std::uint64_t wide = 0;
    if (!little(2, wide)) return false;
    value = static_cast<std::uint16_t>(wide);
    return true;
  }
  bool u32(std::uint32_t& value) {
    std::uint64_t wide = 0;
    if (!little(4, wide)) return false;
    value = static_cast<std::uint32_t>(wide);
    return true;
  }
  bool i64(std::int64_t& value) {
    std::uint64_t wide = 0;
    if (!little(8, wide)) return false;
    value = static_cast<std::int64_t>(wide);
    return true;
  }
  bool f64(double& value) {
    std::uint64_t wide = 0;
    if (!little(8, wide)) return false;
    std::memcpy(&value, &wide, sizeof value);
    return true;
  }
  bool count(std::uint16_t& value) {
    std::uint8_t low = 0;
    if (!u8(low)) return false;
    if (low < 0x80) {
      value = low;
      return true;
    }
    std::uint8_t high = 0;
    if (!u8(high) || high >= 0x80) return false;
    value = static_cast<std::uint16_t>((low & 0x7F) | (high << 7));
    return true;
  }
  // A view of the next `length` bytes, or an empty span when fewer are left (check remaining()).
  std::span<const std::uint8_t> take(std::size_t length) {
    if (remaining() < length) return {};
    auto part = bytes_.subspan(pos_, length);
    pos_ += length;
    return part;
  }

 private:
  bool little(int size, std::uint64_t& value) {
    if (remaining() < static_cast<std::size_t>(size)) return false;
    value = 0;
    for (int i = 0; i < size; ++i) value |= std::uint64_t{bytes_[pos_ + i]} << (8 * i);
    pos_ += static_cast<std::size_t>(size);
    return true;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

}  // namespace torvak::net
