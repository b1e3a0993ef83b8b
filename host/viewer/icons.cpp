/*
 * Reads the icon data that plug-ins pass in streams, and keeps it in `State` as one bundle for
 * each call, whose address serves as the handle.
 */
#include "host/viewer/icons.h"

#include <list>
#include <span>
#include <vector>

#include "host/runtime/host.h"
#include "host/runtime/owned.h"
#include "host/runtime/streams.h"
#include "host/runtime/table.h"
#include "host/viewer/viewer.h"

namespace host {
namespace {

struct IconBundles {
  // A list, because its elements never move: handles given out earlier stay valid as bundles are
  // added.
  std::list<_t_KVIconBundle> all;
};

KVIconBundle CreateIconBundle(KSBool wholeBundle, const KVIconDataRec* first, int32_t count) {
  if (first == nullptr || count <= 0) Raise(kErrBadParameter);
  const std::span entries(first, static_cast<size_t>(count));
  std::vector<OwnedStm> streams;
  // All streams are taken over before the first is read, so that each is released even if a read
  // raises halfway.
  for (const KVIconDataRec& entry : entries) streams.emplace_back(entry.data);
  _t_KVIconBundle bundle{.isWholeBundle = wholeBundle != 0};
  // If two entries name the same state, the later one replaces the earlier.
  for (const KVIconDataRec& entry : entries) bundle.pictures[entry.state] = ReadAll(entry.data);
  return &State<IconBundles>().all.emplace_back(std::move(bundle));
}

}  // namespace

void ServeIcons() { Table<KestViewTable>::Serve().Bind<KVAppCreateIconBundle>(&CreateIconBundle); }

}  // namespace host
