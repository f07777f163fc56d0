/*
 * Draws a picture as a folded sheet. Setters only store the fold; the next draw or layout call
 * turns it into pieces through layoutFold, and draw turns those into triangles. Two caches sit in
 * between: the layout, keyed by its inputs, and the triangle lists, keyed by the layout's revision
 * and the box origin. Drags and named properties go through the same setters as direct calls. The
 * caches are filled inside const methods, so even const calls on one page must not overlap between
 * threads.
 */
#include "engine/pagecurl/page_curl.hpp"

#include <cmath>
#include <span>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/display/draw_context.hpp"
#include "engine/input/input.hpp"

namespace engine::pagecurl {

namespace {

// The back of the page: a soft warm paper with the picture showing faintly through it.
constexpr Color kPaper{0.98f, 0.96f, 0.90f, 1};
constexpr float kPictureThroughPaper = 0.3f;

// Appends convex pieces as triangle fans, offset to the page's box in local coordinates.
template <class Colour>
void addPieces(std::vector<LocalVertex>& vertices, std::vector<std::uint32_t>& indices,
               const std::vector<Piece>& pieces, Point origin, Colour colourOf) {
  for (const Piece& piece : pieces) {
    auto first = static_cast<std::uint32_t>(vertices.size());
    for (const PieceVertex& v : piece.outline)
      vertices.push_back(
          {v.position.x + origin.x, v.position.y + origin.y, v.uv.x, v.uv.y, colourOf(v.tone)});
    // A fan from the first corner is enough because the pieces are convex: four corners give (0,
    // 1, 2) and (0, 2, 3). The test adds to i instead of subtracting from the unsigned size, so an
    // empty outline yields no triangle rather than wrapping round.
    for (std::uint32_t i = 1; i + 1 < piece.outline.size(); ++i)
      indices.insert(indices.end(), {first, first + i, first + i + 1});
  }
}

}  // namespace

std::shared_ptr<PageCurl> PageCurl::create(const Bounds& rect, float grabStrip) {
  return std::make_shared<PageCurl>(rect, grabStrip);
}

// std::fmax prefers the number over a NaN, so a negative or NaN size becomes 0. An infinite strip
// would survive fmax, hence the isfinite test.
PageCurl::PageCurl(const Bounds& rect, float grabStrip)
    : w_(std::fmax(0.0f, rect.width())),
      h_(std::fmax(0.0f, rect.height())),
      grabStrip_(std::isfinite(grabStrip) ? std::fmax(0.0f, grabStrip) : 0) {
  anchorX = anchorY = 0;
  x = rect.xMin;
  y = rect.yMin;
  isHitTestable = grabStrip_ > 0;
  declareProperty(
      "edge_x", [this] { return fold_.edgeX; }, [this](double v) { setEdgeX(float(v)); });
  declareProperty(
      "edge_y", [this] { return fold_.edgeY; }, [this](double v) { setEdgeY(float(v)); });
  declareProperty(
      "angle", [this] { return fold_.angle; }, [this](double v) { setAngle(float(v)); });
}

bool PageCurl::setImage(std::string_view fileName, const std::filesystem::path& folder) {
  std::filesystem::path file = folder / fileName;
  // Dropped before the checks, so a failed load leaves no picture rather than the previous one.
  texture_ = nullptr;
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    log("page curl: no picture file " + file.string());
    return false;
  }
  Picture picture = loadPicture(file);
  if (picture.isEmpty()) {
    log("page curl: cannot read the picture " + file.string());
    return false;
  }
  texture_ = makeTexture(std::move(picture));
  return true;
}

void PageCurl::setImage(TexturePtr texture) {
  texture_ = std::move(texture);
}

void PageCurl::setEdgeX(float value) {
  if (std::isfinite(value)) fold_.edgeX = value;
}
void PageCurl::setEdgeY(float value) {
  if (std::isfinite(value)) fold_.edgeY = value;
}
void PageCurl::setAngle(float value) {
  if (std::isfinite(value)) fold_.angle = value;
}

FoldOptions PageCurl::foldOptions() const {
  // For a 400 × 600 page and a fraction of 0.06 the radius is 24 and the shadow max(36, 12) = 36.
  // With a fraction of 0 or less the radius is 0 and the shadow 12.
  float radius = std::fmax(0.0f, curlFraction) * std::fmin(w_, h_);
  // The shadow widens with the roll; a flat crease still casts a narrow one.
  float shadow = std::fmax(1.5f * radius, 0.03f * std::fmin(w_, h_));
  return {.width = w_, .height = h_, .fold = fold_, .curlRadius = radius, .shadowWidth = shadow};
}

void PageCurl::refreshLayout() const {
  FoldOptions wanted = foldOptions();
  const FoldOptions& had = laidOutFor_;
  // The options of an empty page can equal the default laidOutFor_, so laidOut_ is what forces the
  // first layout. Comparing every input is also how a changed width or curlFraction is noticed, as
  // neither marks the layout stale.
  bool same = laidOut_ && wanted.width == had.width && wanted.height == had.height &&
              wanted.fold.edgeX == had.fold.edgeX && wanted.fold.edgeY == had.fold.edgeY &&
              wanted.fold.angle == had.fold.angle && wanted.curlRadius == had.curlRadius &&
              wanted.shadowWidth == had.shadowWidth;
  if (same) return;
  layout_ = layoutFold(wanted);
  laidOutFor_ = wanted;
  laidOut_ = true;
  ++layoutRevision_;
}

const FoldLayout& PageCurl::layout() const {
  refreshLayout();
  return layout_;
}

bool PageCurl::containsLocal(Point local) const {
  Bounds box = localBounds();
  return grabStrip_ > 0 && box.contains(local) && local.x >= box.xMax - grabStrip_;
}

void PageCurl::draw(DrawContext& context) const {
  if (!texture_) return;
  refreshLayout();
  Bounds box = localBounds();
  Point origin{box.xMin, box.yMin};
  // refreshLayout has made the revision at least 1, so the initial builtRevision_ of 0 guarantees
  // a first build.
  if (builtRevision_ != layoutRevision_ || origin != builtOrigin_) {
    for (Triangles* t : {&front_, &shadow_, &paper_, &showThrough_}) {
      t->vertices.clear();
      t->indices.clear();
    }
    auto add = [&](Triangles& t, const std::vector<Piece>& pieces, auto colourOf) {
      addPieces(t.vertices, t.indices, pieces, origin, colourOf);
    };
    add(front_, layout_.front, [](float tone) { return Color{tone, tone, tone, 1}; });
    add(shadow_, layout_.shadow, [](float opacity) { return Color{0, 0, 0, opacity}; });
    add(paper_, layout_.back, [](float tone) {
      return Color{kPaper.r * tone, kPaper.g * tone, kPaper.b * tone, 1};
    });
    // The back pieces are used twice: opaque paper first, then the picture at low alpha over it.
    // In the other order the paper would hide the picture.
    add(showThrough_, layout_.back, [](float tone) { return Color{tone, tone, tone, kPictureThroughPaper}; });
    builtOrigin_ = origin;
    builtRevision_ = layoutRevision_;
  }
  // Bottom first: the flat page and its roll, the shadow on what it uncovered, then the back.
  auto emit = [&](const Triangles& t, const TexturePtr& texture) {
    if (!t.indices.empty()) context.emit(texture, t.vertices, t.indices);
  };
  emit(front_, texture_);
  emit(shadow_, nullptr);
  emit(paper_, nullptr);
  emit(showThrough_, texture_);
}

Subscription PageCurl::listenForDrags(Input& input) {
  if (grabStrip_ <= 0) return {};
  // The listener holds the page weakly, so listening does not keep it alive; an event that finds
  // it gone is reported as unhandled.
  std::weak_ptr<DisplayObject> weak = weak_from_this();
  return input.addTouchListener(shared_from_this(), [weak, &input](const TouchEvent& event) {
    auto self = std::dynamic_pointer_cast<PageCurl>(weak.lock());
    if (!self) return false;
    if (event.phase == TouchPhase::began) input.setFocus(self, event.id);
    if (input.focusOf(event.id) != self) return false;
    // The fold line runs through the finger, in page units.
    Bounds box = self->localBounds();
    Point local = self->contentToLocal(event.x, event.y);
    // With a box from 0 to 400 a finger at 300 gives edge_x 0.75. The result is not clamped, so a
    // finger left of the box gives a negative edge_x.
    if (box.width() > 0) self->setEdgeX((local.x - box.xMin) / box.width());
    if (box.height() > 0) self->setEdgeY((local.y - box.yMin) / box.height());
    if (event.phase == TouchPhase::ended || event.phase == TouchPhase::cancelled)
      input.setFocus(nullptr, event.id);
    return true;
  });
}

}  // namespace engine::pagecurl
