#include "reflow/content/streams/page_content.h"

#include <algorithm>
#include <span>

#include "foundation/atoms.h"
#include "foundation/holders.h"
#include "foundation/text/mox_bytes.h"
#include "reflow/content/objects/mox_access.h"
#include "reflow/content/streams/memory_istream.h"
#include "sdk/kest_support.h"
#include "sdk/kest_view.h"
#include "sdk/pd_model.h"

namespace {

constexpr size_t kMaxContentLength = 99'999'999;

void AppendDecoded(miString& content, MoxObj stream) {
  if (MoxObjGetType(stream) != MoxType::kStream) return;
  // A token never continues from one stream into the next (ISO 32000-1, 7.8.2).
  if (!content.empty()) content += '\n';
  content += miMoxStreamBytes(stream, kMaxContentLength);
  if (content.size() > kMaxContentLength) miThrowOutOfMemory();
}

/// All that `stream` reads, in one pass; more than a content stream may hold is too much.
miString ReadContent(_t_istream& stream) {
  constexpr size_t kFirstReach = size_t{64} << 10;
  stream.Seek(0);
  miString bytes;
  size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) bytes.resize(std::min(std::max(2 * bytes.size(), kFirstReach), kMaxContentLength + 1));
    const int32_t read = stream.Read(std::span(bytes).subspan(filled));
    if (read <= 0) break;
    filled += static_cast<size_t>(read);
    if (filled > kMaxContentLength) miThrowOutOfMemory();
  }
  bytes.resize(filled);
  return bytes;
}

MoxObj NewContentStream(MoxDoc doc, _t_istream& stream) {
  const miString bytes = ReadContent(stream);
  const auto length = static_cast<int32_t>(bytes.size());
  const ScopedStm source(KSMemStmRdOpen(bytes.data(), bytes.size()));
  const MoxObj attributes = MoxNewDict(doc, false, 1);
  MoxDictPutInt(attributes, Length_K, length);
  const MoxObj content = MoxNewStream(doc, true, source.get(), 0, false, attributes, MoxNewNull(), length);
  MoxObjDestroy(attributes);
  return content;
}

void WarnViewOf(PDPage page) {
  KVDoc active = KVAppGetActiveDoc();
  if (active == nullptr || KVDocGetPDDoc(active) != PDPageGetDoc(page)) return;
  KVPageView view = KVDocGetPageView(active);
  if (view != nullptr && KVPageViewGetPageNum(view) == PDPageGetNumber(page)) KVPageViewWillChangeContent(view);
}

}  // namespace

std::unique_ptr<_t_istream> PageIStreamOpen(PDPage page) {
  return ContentsIStreamOpen(MoxDictGet(PDPageGetMoxObj(page), Contents_K));
}

std::unique_ptr<_t_istream> ContentsIStreamOpen(MoxObj contents) {
  miString bytes;
  if (MoxIsArray(contents)) {
    for (int32_t i = 0, count = MoxArrayLength(contents); i < count; ++i)
      AppendDecoded(bytes, MoxArrayGet(contents, i));
  } else {
    AppendDecoded(bytes, contents);
  }
  return std::make_unique<MemoryIStream>(std::move(bytes));
}

void PDPage_IStreamToPageContent(PDPage page, _t_istream& stream) {
  const MoxObj content = NewContentStream(PDDocGetMoxDoc(PDPageGetDoc(page)), stream);
  const KSErrorCode error = miTry([&] {
    WarnViewOf(page);
    MoxDictPut(PDPageGetMoxObj(page), Contents_K, content);
  });
  if (error == 0) return;
  MoxObjDestroy(content);
  miRaise(error);
}
