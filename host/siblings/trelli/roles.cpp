/*
 * Sorts structure types into the kinds that decide how an element's text flows. The constructor
 * fills a table of standard types; `RoleOf` follows a type through the document's role map until
 * it meets one in that table, and remembers the answer, even when there is none.
 */
#include "host/siblings/trelli/roles.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "host/runtime/atoms.h"

namespace host::trelli {
namespace {

// Bounds the walk through a role map that leads in a circle.
constexpr int kLongestChain = 32;

}  // namespace

bool GroupsBlocks(const Role& role) {
  constexpr std::string_view kGroupingTypes[] = {"Document", "Part", "Art", "Sect", "Div", "BlockQuote"};
  return role.kind == RoleKind::kBlock && std::ranges::count(kGroupingTypes, AtomName(role.standardType)) > 0;
}

RoleMap::RoleMap(Object map) : map_(map) {
  const auto define = [&](RoleKind kind, std::initializer_list<const char*> types) {
    for (const char* type : types) standard_[Atom(type)] = {Atom(type), kind};
  };
  define(RoleKind::kBlock, {"Document", "Part", "Art",   "Sect", "Div", "BlockQuote", "Caption", "TOC",   "TOCI",
                            "Index",    "P",    "H",     "H1",   "H2",  "H3",         "H4",      "H5",    "H6",
                            "L",        "LI",   "Table", "TR",   "TH",  "TD",         "THead",   "TBody", "TFoot"});
  define(RoleKind::kInline, {"Private", "Lbl", "Span", "Quote", "Note", "Reference", "BibEntry", "Code", "Link",
                             "Annot", "Ruby", "RB", "RT", "RP", "Warichu", "WT", "WP", "Formula", "Form"});
  define(RoleKind::kListBody, {"LBody"});
  define(RoleKind::kFigure, {"Figure"});
  define(RoleKind::kTransparent, {"NonStruct"});
  // Div and BlockQuote stay unmarked although `GroupsBlocks` accepts them: text right inside them
  // is on lines of its own.
  for (const char* type : {"Document", "Part", "Art", "Sect", "TOC"}) standard_[Atom(type)].onlyGroups = true;
}

Role RoleMap::RoleOf(KSAtom type) {
  const auto [entry, isNew] = known_.try_emplace(type);
  // A standard type may itself be mapped to another (ISO 32000-1, 14.7.3).
  for (int step = 0; isNew && step < kLongestChain && type != kNoAtom; ++step) {
    const auto found = standard_.find(type);
    if (found != standard_.end()) entry->second = found->second;
    // With H1 mapped to P, step 0 stores H1, then step 1 replaces it with P and stops. If H1 leads
    // to no other standard type, H1 stands.
    if (found != standard_.end() && step > 0) break;
    type = map_.Get(type).AsAtom();
  }
  return entry->second;
}

}  // namespace host::trelli
