#pragma once
// What a picture file says of itself before anything is decoded: PNG or JPEG, and its size in
// pixels. The loader decodes only these two, and only pictures of a size it can hold: a damaged
// or foreign header can claim 60000 × 60000 pixels in a few hundred bytes, and decoding that
// would take gigabytes. Pure; any thread.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace engine {

/// The largest picture the loader decodes: a side and the pixels in all (the largest asset, a
/// "@2x" sheet, is 4096 × 4096).
inline constexpr int kLargestPictureSide = 8192;
inline constexpr std::int64_t kMostPicturePixels = std::int64_t{8192} * 4096;

struct PictureHeader {
  enum class Format { png, jpeg, unknown };
  Format format = Format::unknown;
  int width = 0, height = 0;  ///< 0 when the header does not say (cut short, broken)
  /// PNG: every chunk lies inside the file, up to the closing IEND. The PNG decoder reads past the
  /// end of a file as if it went on, and a chunk claiming gigabytes there can keep it reading
  /// for ever. Always true for JPEG (its decoder ends a short file itself).
  bool chunksInside = true;
};

/// Reads the format, the size and (PNG) the chunk layout of a whole picture file.
PictureHeader readPictureHeader(std::span<const std::uint8_t> bytes);

/// Why a picture with this header is not decoded, or empty when it may be: not PNG or JPEG, no
/// size, larger than the limits above, or a PNG whose chunks run past its end.
std::string pictureRefusal(const PictureHeader& header);

}  // namespace engine
