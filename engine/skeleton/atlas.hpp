#pragma once
// Texture atlases in the common text format: pages (one PNG each) holding named regions.
// The page pictures come from a loader the caller gives, so the drawing layer (or a sprite
// sheet standing in for an atlas file) decides what a page's image is.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::skeleton {

/// What a page loader hands back: the drawing layer derives its texture holder from this.
class PageImage {
 public:
  virtual ~PageImage() = default;
};

/// One page (one picture) of an atlas.
struct AtlasPage {
  std::string name;                    ///< the picture's file name, as the atlas names it
  int width = 0, height = 0;           ///< size in pixels of the 1x picture; regions use this space
  std::string format, filter, repeat;  ///< header values, kept as written
  std::shared_ptr<PageImage> image;    ///< set by the page loader; may stay empty (no drawing)
};

/// One named image inside a page.
struct AtlasRegion {
  std::string name;
  std::shared_ptr<const AtlasPage> page;
  int x = 0, y = 0;                           ///< top-left corner in the page, pixels, y down
  int width = 0, height = 0;                  ///< size as shown (before the page's rotation), pixels
  bool rotated = false;                       ///< stored turned 90° counter-clockwise in the page
  int originalWidth = 0, originalHeight = 0;  ///< untrimmed size
  int offsetX = 0, offsetY = 0;               ///< trimmed part inside the untrimmed image, from bottom-left
  int index = -1;                             ///< sequence number, -1 when none
  float u = 0, v = 0, u2 = 0, v2 = 0;         ///< texture coordinates of the stored rectangle (0..1)

  /// Derives u, v, u2, v2 from the rectangle, the rotation and the page size.
  void computeTextureCoordinates();
};

/// Loads the picture of a page that has just been read; returning null fails the atlas load.
using PageLoader = std::function<std::shared_ptr<PageImage>(const AtlasPage& page)>;

/// A set of pages and regions, read from text or built by hand.
class Atlas {
 public:
  /// Adds a page (its image already set, or empty); returns it for regions to point at.
  std::shared_ptr<AtlasPage> addPage(AtlasPage page);
  /// Adds a region; its page must be one of this atlas's. Computes its texture coordinates.
  void addRegion(AtlasRegion region);

  /// The first region of that name, or null; valid until the atlas changes or goes.
  const AtlasRegion* findRegion(std::string_view name) const;

  const std::vector<std::shared_ptr<AtlasPage>>& pages() const { return pages_; }
  const std::vector<AtlasRegion>& regions() const { return regions_; }

 private:
  std::vector<std::shared_ptr<AtlasPage>> pages_;
  std::vector<AtlasRegion> regions_;
};

/// Reads atlas text; `sourceName` (the file's path) prefixes every error message.
/// Calls `loadPage` once per page when given. Throws SkeletonError on malformed text.
Atlas readAtlas(std::string_view text, std::string_view sourceName, const PageLoader& loadPage = {});

}  // namespace engine::skeleton
