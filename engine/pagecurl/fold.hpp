#pragma once
// The geometry of a page turn, without any drawing: which pieces of a page show where once it is
// folded along a line, with the texture coordinates of the page point each piece shows.
//
// The page is a width × height box with its top-left corner at (0, 0), y downwards. The fold line
// passes through (edgeX · width, edgeY · height); `angle` turns it clockwise on screen from the
// vertical. Everything on the line's right-hand side when angle is 0 (the side its normal
// (cos angle, sin angle) points to) is lifted and laid over the near side; the rest lies flat.
// With a curl radius the lifted part first rolls round a cylinder of that radius whose axis lies
// on the fold line, so a soft rounded band shows along the fold instead of a sharp crease.
// Every piece is clipped to the page box: what would be folded past the page's edge is not shown.

#include <vector>

#include "engine/gfx/geometry.hpp"

namespace engine::pagecurl {

/// Where the page is folded: a point on the fold line in page units (0..1 spans the page, y down)
/// and the line's turn in degrees (0: vertical, with the right-hand side lifted). The default
/// lies along the page's right edge: nothing is lifted.
struct Fold {
  float edgeX = 1;
  float edgeY = 0.5f;
  float angle = 0;
};

/// The inputs of one layout.
struct FoldOptions {
  float width = 0, height = 0;  ///< page size, content units
  Fold fold{};
  float curlRadius = 0;   ///< radius of the rolled band along the fold, content units (0: a flat fold)
  float shadowWidth = 0;  ///< how far the shadow beyond the fold reaches, content units (0: none)
};

/// A corner of a piece. `uv` is the texture coordinate (0..1 over the page) of the page point
/// that lies there. `tone`: on page pieces the light on the paper (1 = fully lit, lower = shaded);
/// on shadow pieces the shadow's opacity (0..1).
struct PieceVertex {
  Point position;  ///< page coordinates, content units
  Point uv;
  float tone = 1;
};

/// One convex piece, its outline in order (either winding).
struct Piece {
  std::vector<PieceVertex> outline;
};

/// What a folded page shows, in the order it is drawn (bottom first).
struct FoldLayout {
  /// The page's front as seen from above: the flat part first, then the strips rising into the curl.
  std::vector<Piece> front;
  /// The soft shadow on what lies under the page just beyond the fold (tone = opacity).
  std::vector<Piece> shadow;
  /// The turned-over part showing the page's back: the strips of the curl, then the flat flap.
  std::vector<Piece> back;

  bool isEmpty() const { return front.empty() && shadow.empty() && back.empty(); }
};

/// Lays out the page for one fold. A page of no size or a fold with a non-finite number gives an
/// empty layout. Pure function; any thread.
FoldLayout layoutFold(const FoldOptions& options);

/// The area of a piece in content units² (0 for fewer than three corners).
float pieceArea(const Piece& piece);

}  // namespace engine::pagecurl
