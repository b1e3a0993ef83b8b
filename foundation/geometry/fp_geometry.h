// Points, rectangles and matrices in doubles. They convert as `FixedToFloat` and `FloatToFixed` do.
#pragma once

#include <cstdint>

#include "sdk/types.h"

/// Maps (x, y) to (a x + c y + h, b x + d y + v).
struct CFPMatrix {
  double a = 0;
  double b = 0;
  double c = 0;
  double d = 0;
  double h = 0;
  double v = 0;
};

struct CFPPoint {
  CFPPoint() = default;
  CFPPoint(double horizontal, double vertical) : h(horizontal), v(vertical) {}
  explicit CFPPoint(const KSFixedPoint& point);

  CFPPoint& operator=(const KSFixedPoint& point) { return *this = CFPPoint(point); }
  bool operator==(const CFPPoint&) const = default;

  void set(double horizontal, double vertical) { *this = CFPPoint(horizontal, vertical); }
  float hAsFloat() const { return static_cast<float>(h); }
  float vAsFloat() const { return static_cast<float>(v); }
  KSFixedPoint toFixedPoint() const;

  CFPPoint& offset(double dh, double dv);
  /// Turns anticlockwise about the origin. Raises `kErrGeneral` unless the angle is 0, 90, 180 or 270.
  void quickRotate(int16_t degrees);
  void transform(const CFPMatrix& matrix);
  double distanceTo(const CFPPoint& other) const;
  /// Whether the distance is below `tolerance`.
  bool isNear(const CFPPoint& other, double tolerance) const { return distanceTo(other) < tolerance; }
  /// Has the host snap the point, if the user wants that, and returns its answer. Raises for a null view.
  bool maybeSnapToGrid(KVPageView view, bool force);

  double h = 0;
  double v = 0;
};

/// A normal rectangle has `left <= right` and `bottom <= top`.
struct CFPRect {
  CFPRect() = default;
  CFPRect(double bottomSide, double leftSide, double rightSide, double topSide)
      : bottom(bottomSide), left(leftSide), right(rightSide), top(topSide) {}
  explicit CFPRect(const KSFixedRect& rect);

  CFPRect& operator=(const KSFixedRect& rect) { return *this = CFPRect(rect); }
  bool operator==(const CFPRect&) const = default;

  float bottomAsFloat() const { return static_cast<float>(bottom); }
  float leftAsFloat() const { return static_cast<float>(left); }
  float rightAsFloat() const { return static_cast<float>(right); }
  float topAsFloat() const { return static_cast<float>(top); }
  /// Never negative.
  double width() const;
  double height() const;
  void center(CFPPoint& result) const;
  KSFixedRect toFixedRect() const;
  KSFixedQuad toFixedQuad() const;

  CFPRect& offset(double dx, double dy);
  CFPRect& offsetH(double dx) { return offset(dx, 0); }
  CFPRect& offsetV(double dy) { return offset(0, dy); }
  CFPRect& inset(double dx, double dy) { return inset({dy, dx, dx, dy}); }
  CFPRect& outset(double dx, double dy) { return inset(-dx, -dy); }
  /// Each side moves by its own amount.
  CFPRect& inset(const CFPRect& amounts);
  CFPRect& outset(const CFPRect& amounts);
  /// The amounts by which `other` is inset to give this rectangle.
  void diff(const CFPRect& other, CFPRect& result) const;
  void normalize();
  void expandToPoint(const CFPPoint& point);
  /// As `CFPPoint::quickRotate`. A normal rectangle stays normal.
  void rotate(int16_t degrees);

  /// The edges count.
  bool contains(const CFPRect& other) const;
  bool contains(const CFPPoint& point) const;
  bool pointLiesOnTopSide(const CFPPoint& point, double tolerance) const;
  bool pointLiesOnBottomSide(const CFPPoint& point, double tolerance) const;
  bool pointLiesOnLeftSide(const CFPPoint& point, double tolerance) const;
  bool pointLiesOnRightSide(const CFPPoint& point, double tolerance) const;

  void unionWith(const CFPRect& other, CFPRect& result) const;
  /// True when the result has an area.
  bool intersect(const CFPRect& other, CFPRect& result) const;
  /// Moves a point outside to the nearest one inside. True when it moved.
  bool constrain(CFPPoint& point) const;
  /// Shortens a segment so that it ends inside. True when `to` moved. Raises `kErrGeneral` when `from` is outside.
  bool constrainRaySegment(const CFPPoint& from, CFPPoint& to) const;

  double bottom = 0;
  double left = 0;
  double right = 0;
  double top = 0;
};
