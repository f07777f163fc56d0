#pragma once
// Pictures and shapes: Image (a picture file or texture), Sprite (a frame of a sheet),
// Rect (sharp or rounded; solid, gradient, picture or sheet-frame fill; stroke), Circle.

#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/display/object.hpp"
#include "engine/gfx/sheet.hpp"
#include "engine/gfx/texture.hpp"

namespace engine {

/// Direction of a two-colour linear gradient.
enum class GradientDirection { down, right };  ///< from top to bottom / from left to right

/// A fill: plain colour, two-colour gradient, a picture stretched over the shape, or a sheet frame.
struct SolidFill {
  Color color{1, 1, 1, 1};
};
struct GradientFill {
  Color from{1, 1, 1, 1}, to{0, 0, 0, 1};  ///< at the top (or left) edge, and at the far edge
  GradientDirection direction = GradientDirection::down;
};
struct PictureFill {
  TexturePtr texture;
};
struct FrameFill {
  SpriteSheetPtr sheet;
  int frame = 1;  ///< frame number from 1
};
using Paint = std::variant<SolidFill, GradientFill, PictureFill, FrameFill>;

/// A picture from a file or texture, shown at a size in content units; setFillColor tints it.
class Image : public DisplayObject {
 public:
  /// From an asset path ("images/bg.jpg"); size defaults to the picture's content size.
  /// A missing file gives an empty (size 0) image and a log line, never a crash.
  static std::shared_ptr<Image> create(std::string_view path);
  /// From an asset path at a given content size (stretched).
  static std::shared_ptr<Image> create(std::string_view path, float width, float height);
  /// From a texture (text, captures, web view); size defaults to its content size.
  static std::shared_ptr<Image> create(TexturePtr texture, float width = 0, float height = 0);
  Image() = default;

  /// Replaces the picture, keeping the size (0 × 0 takes the new texture's size).
  void setTexture(TexturePtr texture);
  const TexturePtr& texture() const { return texture_; }
  /// Multiplies the picture by a colour (1,1,1,1 = unchanged).
  void setFillColor(Color tint) { tint_ = tint; }
  const Color& fillColor() const { return tint_; }

  float width() const override { return w_; }
  float height() const override { return h_; }
  void setWidth(float w) override { w_ = w; }
  void setHeight(float h) override { h_ = h; }
  Bounds localBounds() const override { return anchoredBox(w_, h_); }
  void draw(DrawContext& context) const override;

 private:
  TexturePtr texture_;
  Color tint_{1, 1, 1, 1};
  float w_ = 0, h_ = 0;
};

/// One frame of a sprite sheet. A trimmed frame shows at its source size with the picture
/// placed inside it; setFillColor tints it.
class Sprite : public DisplayObject {
 public:
  /// Shows frame `frame` (from 1) of `sheet`; an invalid frame gives size 0 and a log line.
  static std::shared_ptr<Sprite> create(SpriteSheetPtr sheet, int frame);

  /// Switches the frame, resetting the size to the frame's shown size.
  void setFrame(int frame);
  int frame() const { return frame_; }
  const SpriteSheetPtr& sheet() const { return sheet_; }
  void setFillColor(Color tint) { tint_ = tint; }
  const Color& fillColor() const { return tint_; }

  float width() const override { return w_; }
  float height() const override { return h_; }
  void setWidth(float w) override { w_ = w; }
  void setHeight(float h) override { h_ = h; }
  Bounds localBounds() const override { return anchoredBox(w_, h_); }
  void draw(DrawContext& context) const override;

 private:
  SpriteSheetPtr sheet_;
  int frame_ = 0;
  Color tint_{1, 1, 1, 1};
  float w_ = 0, h_ = 0;
};

/// Shared fill and stroke of Rect and Circle.
class Shape : public DisplayObject {
 public:
  /// Fill with a plain colour, a gradient, a picture or a sheet frame.
  void setFill(Paint paint) { fill_ = std::move(paint); }
  void setFillColor(Color color) { fill_ = SolidFill{color}; }
  void setFillGradient(Color from, Color to, GradientDirection direction = GradientDirection::down) {
    fill_ = GradientFill{from, to, direction};
  }
  /// A picture file stretched over the shape; a missing file leaves the fill white and logs.
  void setFillPicture(std::string_view path);
  void setFillFrame(SpriteSheetPtr sheet, int frame) { fill_ = FrameFill{std::move(sheet), frame}; }
  const Paint& fill() const { return fill_; }
  /// Stroke drawn centred on the outline; width 0 = none.
  void setStrokeColor(Color color) { strokeColor_ = color; }
  const Color& strokeColor() const { return strokeColor_; }
  float strokeWidth = 0;
  /// The outline's box plus the outer half of the stroke (a ring of radius 60 and stroke 6 is 126 across).
  Bounds drawnBounds() const override;

 protected:
  /// Draws the outline polygon (local coordinates, closed) with the fill and stroke.
  void drawOutline(DrawContext& context, const std::vector<Point>& outline, const Bounds& box) const;

 private:
  Paint fill_ = SolidFill{};
  Color strokeColor_{0, 0, 0, 1};
};

/// A rectangle, with rounded corners when cornerRadius > 0.
class Rect : public Shape {
 public:
  static std::shared_ptr<Rect> create(float width, float height, float cornerRadius = 0);
  float cornerRadius = 0;

  float width() const override { return w_; }
  float height() const override { return h_; }
  void setWidth(float w) override { w_ = w; }
  void setHeight(float h) override { h_ = h; }
  Bounds localBounds() const override { return anchoredBox(w_, h_); }
  void draw(DrawContext& context) const override;

 private:
  float w_ = 0, h_ = 0;
};

/// A circle about its centre (anchors work on its 2r × 2r box).
class Circle : public Shape {
 public:
  static std::shared_ptr<Circle> create(float radius);
  float radius = 0;

  float width() const override { return 2 * radius; }
  float height() const override { return 2 * radius; }
  void setWidth(float w) override { radius = w / 2; }
  void setHeight(float h) override { radius = h / 2; }
  Bounds localBounds() const override { return anchoredBox(2 * radius, 2 * radius); }
  bool containsLocal(Point local) const override;
  void draw(DrawContext& context) const override;
  std::optional<double> getProperty(std::string_view name) const override;
  bool setProperty(std::string_view name, double value) override;
};

using ImagePtr = std::shared_ptr<Image>;
using SpritePtr = std::shared_ptr<Sprite>;
using RectPtr = std::shared_ptr<Rect>;
using CirclePtr = std::shared_ptr<Circle>;

}  // namespace engine
