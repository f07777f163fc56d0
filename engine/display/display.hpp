#pragma once
// The display tree in one include: DisplayObject, Group, Image, Sprite, Rect, Circle, the draw
// context for custom objects, and the colours and boxes they use.

#include "engine/display/draw_context.hpp"
#include "engine/display/group.hpp"
#include "engine/display/object.hpp"
#include "engine/display/shapes.hpp"
#include "engine/gfx/geometry.hpp"
