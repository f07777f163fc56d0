#pragma once
// The page turn: a picture laid over a rectangle like a sheet of paper and folded along a line.
//
// The fold is set by three numbers, readable and writable by name so that tweens animate them
// like x or alpha: "edge_x", "edge_y" (a point on the fold line in page units, 0..1 across the
// page, y downwards) and "angle" (degrees, clockwise on screen from a vertical fold). The side
// that lies to the right of a vertical fold is lifted, rolled over and laid back across the page
// showing its paper-white back; a soft shadow falls on what it uncovers. Nothing is drawn outside
// the rectangle. So at edge_x 1.1, edge_y 0.5, angle −30 the page covers its rectangle with its
// top-right corner turned, and at edge_x −0.5, angle 0 it is turned away and nothing shows.
//
// It takes no touches unless it has a grab strip: then a finger that goes down in the strip along
// its right edge drags the fold (see listenForDrags). To cover a whole scene, add it last to the
// scene's view (above its interface group); remove it with removeSelf.

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/subscription.hpp"
#include "engine/display/draw_context.hpp"
#include "engine/display/object.hpp"
#include "engine/gfx/texture.hpp"
#include "engine/pagecurl/fold.hpp"

namespace engine {
class Input;
}

namespace engine::pagecurl {

/// A page over a rectangle, folded along a line. Event thread only.
class PageCurl : public DisplayObject {
 public:
  /// A page over `rect` (left, top, right, bottom in its parent's coordinates; it is placed there
  /// with its anchor at the top-left corner), with a grab strip `grabStrip` content units wide
  /// along its right edge (0: it cannot be dragged and takes no touches). Starts lying flat
  /// (edge_x 1, edge_y 0.5, angle 0) and without a picture.
  static std::shared_ptr<PageCurl> create(const Bounds& rect, float grabStrip = 0);
  PageCurl(const Bounds& rect, float grabStrip);

  /// Shows the picture file `fileName` of `folder`, stretched over the rectangle whatever its
  /// pixel density. Read once, now (no texture cache: the file may be rewritten between turns).
  /// A missing or unreadable file: false, one log line, and the page draws nothing.
  bool setImage(std::string_view fileName, const std::filesystem::path& folder);
  /// Shows a texture (nullptr: nothing is drawn).
  void setImage(TexturePtr texture);
  const TexturePtr& image() const { return texture_; }

  /// The fold: a point on the line in page units and the line's turn in degrees. Non-finite
  /// values are ignored. Also the properties "edge_x", "edge_y" and "angle".
  float edgeX() const { return fold_.edgeX; }
  float edgeY() const { return fold_.edgeY; }
  float angle() const { return fold_.angle; }
  void setEdgeX(float value);
  void setEdgeY(float value);
  void setAngle(float value);
  const Fold& fold() const { return fold_; }

  /// Radius of the rolled band along the fold as a fraction of the page's shorter side (0: a flat
  /// crease). The shadow reaches one and a half times as far again beyond it.
  float curlFraction = 0.06f;

  /// Width of the grab strip along the right edge, content units (0: none).
  float grabStrip() const { return grabStrip_; }
  /// Lets a finger that goes down in the grab strip drag the fold: the fold line follows the
  /// finger, keeping its angle, until the finger lifts. Does nothing (an inactive handle) when the
  /// page has no grab strip. The listener ends with the page or with the returned handle.
  Subscription listenForDrags(Input& input);

  /// What the page shows for its current fold, in page coordinates (0,0 at the top-left corner).
  const FoldLayout& layout() const;

  float width() const override { return w_; }
  float height() const override { return h_; }
  void setWidth(float w) override { w_ = w; }
  void setHeight(float h) override { h_ = h; }
  Bounds localBounds() const override { return anchoredBox(w_, h_); }
  /// Only the grab strip is touchable (and only when isHitTestable, which a strip turns on).
  bool containsLocal(Point local) const override;
  void draw(DrawContext& context) const override;

 private:
  struct Triangles {
    std::vector<LocalVertex> vertices;
    std::vector<std::uint32_t> indices;
  };
  FoldOptions foldOptions() const;
  // Brings the layout up to the fold and size (counting each new layout).
  void refreshLayout() const;

  TexturePtr texture_;
  Fold fold_{};
  float w_ = 0, h_ = 0;
  float grabStrip_ = 0;
  mutable FoldLayout layout_;
  mutable FoldOptions laidOutFor_{};
  mutable bool laidOut_ = false;
  mutable unsigned long layoutRevision_ = 0;
  // The layout as triangles, rebuilt only when the layout or the box's origin changed.
  mutable Triangles front_, shadow_, paper_, showThrough_;
  mutable Point builtOrigin_{};
  mutable unsigned long builtRevision_ = 0;
};

using PageCurlPtr = std::shared_ptr<PageCurl>;

}  // namespace engine::pagecurl
