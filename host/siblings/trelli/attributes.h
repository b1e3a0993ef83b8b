// The attributes of elements: those in the file, and those made up from the look of text.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "host/pdf/content/page_content.h"
#include "host/pdf/document.h"

namespace host::trelli {

/// What `TrelliAttr` points to.
struct Attribute {
  KSAtom name = kNoAtom;
  KSAtom owner = kNoAtom;
  Object value;
};

/// What `TrelliAttrList` points to.
using Attributes = std::vector<Attribute>;

/// The attributes in an attribute object or an array of them (ISO 32000-1, 14.7.5).
Attributes ReadAttributes(Object objects);

/// The last one of that name, or null. An owner of `kNoAtom` matches any.
const Attribute* Find(const Attributes& attributes, KSAtom name, KSAtom owner);

/// Some writers state an element's width and height in a unit of their own. This is the factor that turns them into
/// points, as the element's bounding box or else that of its content shows it; 1 for nearly all.
double SizeUnitOf(const Attributes& attributes, const Rect& contentBox);
void ScaleSizes(Attributes& attributes, double factor);

/// Where a block whose lines begin at its start indent stands on its page, and the start indent that it states (0 when
/// it states none).
struct IndentSample {
  int32_t page = -1;
  double indent = 0;
  Rect box;
};

/// The same for the indents of a document: the factor that turns them into points, as the places of its blocks show
/// it; 1 for nearly all, since ISO 32000 states them in points, and where the places do not plainly tell.
double IndentUnitOf(const std::vector<IndentSample>& samples);
void ScaleIndents(Attributes& attributes, double factor);

/// The "AutoTextStyle" attributes, one list for each style.
class StyleAttributes {
 public:
  std::shared_ptr<const Attributes> Of(const TextStyle& style);

 private:
  Attributes Make(const TextStyle& style);

  std::unique_ptr<Document> scratch_;  ///< Holds the values, so that the document stays as it is.
  std::map<TextStyle, std::shared_ptr<const Attributes>> lists_;
};

}  // namespace host::trelli
