// The conversions between kinds that take more than a line. They may move from, or convert, what they are given.
#pragma once

#include <initializer_list>
#include <span>

#include "foundation/values/agg.h"

// From PDF objects. The elements of a container stay PDF objects; any other object gives an empty one.

/// Void unless the object is a number.
CAgg::Payload ObjectToInteger(MoxObj object);
CAgg::Payload ObjectToDouble(MoxObj object);
/// None unless the object is a page of an open document.
PageReference ObjectToPage(MoxObj object);
PDDoc ObjectToDocument(MoxObj object);
PDColorValueRec ObjectToColor(MoxObj object);
PDTextSelectRangeRec ObjectToRange(MoxObj object);
Boxed<CAgg::Map> ObjectToMap(MoxObj object);
Boxed<CAgg::AtomMap> ObjectToAtomMap(MoxObj object);
Boxed<CAgg::Vector> ObjectToVector(MoxObj object);

// To PDF objects. A host error ends a dictionary or an array early.

/// Whether an object must be copied to be used in `doc`.
bool NeedsCopyFor(MoxObj object, MoxDoc doc);
MoxObj FixedArray(std::span<const KSFixed> numbers, MoxDoc doc);
MoxObj FloatArray(std::span<const double> numbers, MoxDoc doc);
MoxObj MapToObject(CAgg::Map& map, MoxDoc doc);
MoxObj AtomMapToObject(CAgg::AtomMap& map, MoxDoc doc);
MoxObj VectorToObject(CAgg::Vector& elements, MoxDoc doc);

// Vectors of numbers

Boxed<CAgg::Vector> FixedVector(std::span<const KSFixed> numbers);
/// The space's name, then the components. Empty for an unknown space.
Boxed<CAgg::Vector> ColorToVector(const PDColorValueRec& color);
PDColorValueRec VectorToColor(CAgg::Vector& elements);
/// Sets `fields` to the first elements, as far as there are any.
void ReadFixed(std::span<CAgg> elements, std::initializer_list<KSFixed*> fields);

// Texts

/// The rest of a stream, which may be null.
CEStr StreamToString(KSStm stream);
CEStr DoubleToString(double number);
