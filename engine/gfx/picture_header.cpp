#include "engine/gfx/picture_header.hpp"

#include <algorithm>
#include <array>

namespace engine {
namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::uint32_t bigEndian32(std::span<const std::uint8_t> b, std::size_t at) {
  return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 | std::uint32_t{b[at + 2]} << 8 | b[at + 3];
}
int bigEndian16(std::span<const std::uint8_t> b, std::size_t at) {
  return b[at] << 8 | b[at + 1];
}
int clampedSide(std::uint32_t side) {
  return side > 0x7fffffffu ? 0x7fffffff : static_cast<int>(side);
}

bool isChunk(std::span<const std::uint8_t> b, std::size_t at, const char (&type)[5]) {
  return b[at] == type[0] && b[at + 1] == type[1] && b[at + 2] == type[2] && b[at + 3] == type[3];
}

// Each chunk is its length, its type, its data and a check sum; the last one is IEND.
bool chunksEndInside(std::span<const std::uint8_t> b) {
  std::size_t at = kPngSignature.size();
  while (at + 12 <= b.size()) {
    const std::uint64_t length = bigEndian32(b, at);
    if (length > 0x7fffffffu || at + 12 + length > b.size()) return false;
    if (isChunk(b, at + 4, "IEND")) return true;
    at += 12 + static_cast<std::size_t>(length);
  }
  return false;
}

// PNG: the signature, then the IHDR chunk with width and height (the decoder takes no other first).
PictureHeader readPng(std::span<const std::uint8_t> b) {
  PictureHeader header{.format = PictureHeader::Format::png};
  if (b.size() >= 24 && isChunk(b, 12, "IHDR")) {
    header.width = clampedSide(bigEndian32(b, 16));
    header.height = clampedSide(bigEndian32(b, 20));
  }
  header.chunksInside = chunksEndInside(b);
  return header;
}

// JPEG: the segments after the start marker up to the first frame header (SOF0 to SOF15 but the
// table markers DHT, JPG and DAC), which holds the height and width the decoder will use.
PictureHeader readJpeg(std::span<const std::uint8_t> b) {
  PictureHeader header{.format = PictureHeader::Format::jpeg};
  std::size_t at = 2;
  while (at + 1 < b.size()) {
    if (b[at] != 0xff) return header;
    const std::uint8_t marker = b[at + 1];
    if (marker == 0xff) {  // fill byte before a marker
      ++at;
      continue;
    }
    at += 2;
    if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) continue;  // markers without a segment
    if (marker == 0xd9 || marker == 0xda || at + 2 > b.size()) return header;  // no frame header first
    const int length = bigEndian16(b, at);
    if (length < 2) return header;
    const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    if (frame) {
      if (length >= 7 && at + 7 <= b.size()) {
        header.height = bigEndian16(b, at + 3);
        header.width = bigEndian16(b, at + 5);
      }
      return header;
    }
    at += static_cast<std::size_t>(length);
  }
  return header;
}

}  // namespace

PictureHeader readPictureHeader(std::span<const std::uint8_t> bytes) {
  if (bytes.size() >= kPngSignature.size() && std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin()))
    return readPng(bytes);
  if (bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff) return readJpeg(bytes);
  return {};
}

std::string pictureRefusal(const PictureHeader& header) {
  if (header.format == PictureHeader::Format::unknown) return "not a PNG or JPEG file";
  if (header.width <= 0 || header.height <= 0) return "its header gives no picture size";
  if (header.width > kLargestPictureSide || header.height > kLargestPictureSide ||
      std::int64_t{header.width} * header.height > kMostPicturePixels)
    return "it claims " + std::to_string(header.width) + " x " + std::to_string(header.height) +
           " pixels, more than the " + std::to_string(kLargestPictureSide) + " a side and " +
           std::to_string(kMostPicturePixels / 1'000'000) + " million in all that pictures may have";
  if (!header.chunksInside) return "its chunks run past its end (cut short or damaged)";
  return {};
}

}  // namespace engine
