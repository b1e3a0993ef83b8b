/*
 * Gives each distinct name a number and turns the number back into the name. The names sit in a
 * deque and a map finds their numbers; Atom alone adds to both, so the two stay in step. Nothing
 * is removed, which is why a number or a name's text stays good once handed out.
 */
#include "host/runtime/atoms.h"

#include <deque>
#include <string>
#include <unordered_map>

#include "host/runtime/errors.h"
#include "host/runtime/services.h"
#include "host/runtime/table.h"
#include "sdk/core.h"

namespace host {
namespace {

/// Ends a name for those who read it as 16-bit units too, whatever its length.
constexpr std::string_view kPadding{"\0\0\0", 3};

/// The padded name of atom n is item n - 1.
std::deque<std::string> gNames;
std::unordered_map<std::string_view, KSAtom> gAtoms;

KSAtom FromString(const char* name) {
  if (name == nullptr) Raise(kErrBadParameter);
  return Atom(name);
}

KSBool ExistsForString(const char* name, KSAtom* atom) {
  const auto found = name != nullptr ? gAtoms.find(name) : gAtoms.end();
  if (found == gAtoms.end()) return false;
  if (atom != nullptr) *atom = found->second;
  return true;
}

}  // namespace

KSAtom Atom(std::string_view name) {
  if (const auto found = gAtoms.find(name); found != gAtoms.end()) return found->second;
  // The number about to be given is size + 1; it must stay below kNoAtom.
  if (gNames.size() + 1 >= kNoAtom) Fail("There are too many different names.");
  gNames.emplace_back(name).append(kPadding);
  const auto atom = static_cast<KSAtom>(gNames.size());
  // The key views the stored name, which a deque does not move when it grows at its end.
  gAtoms.emplace(AtomName(atom), atom);
  return atom;
}

std::string_view AtomName(KSAtom atom) {
  const std::string_view padded = atom >= 1 && atom <= gNames.size() ? gNames[atom - 1] : kPadding;
  return padded.substr(0, padded.size() - kPadding.size());
}

void ServeAtoms() {
  const auto table = Table<CoreTable>::Serve();
  table.Bind<KSAtomFromString>(&FromString);
  table.Bind<KSAtomExistsForString>(&ExistsForString);
  table.Bind<KSAtomGetString>([](KSAtom atom) { return AtomName(atom).data(); });
}

}  // namespace host
