#include "host/pdf/page.h"

#include "host/runtime/errors.h"
#include "host/runtime/live_handles.h"

namespace host {
namespace {

constexpr Rect kLetter{0, 0, 612, 792};
constexpr size_t kMostContentBytes = 64 << 20;

HandleCount gLivePages("pages");

}  // namespace

Page& Page::From(PDPage handle) {
  if (handle == nullptr) Raise(kErrBadParameter);
  return *reinterpret_cast<Page*>(handle);
}

PDPage Page::Acquire() {
  ++acquisitions_;
  gLivePages.Add(1);
  return Handle();
}

void Page::Release() {
  if (acquisitions_ == 0) Raise(kErrBadParameter);
  --acquisitions_;
  gLivePages.Add(-1);
}

std::vector<Object> Page::Annotations() const {
  std::vector<Object> annotations = dict_.Get("Annots").Elements();
  std::erase_if(annotations, [](Object annotation) { return !annotation.IsDict(); });
  return annotations;
}

std::string Page::Content() const {
  std::string content;
  for (const Object stream : dict_.Get("Contents").Elements()) {
    if (!stream.IsStream()) continue;
    const std::string data = stream.StreamData();
    if (content.size() + data.size() > kMostContentBytes) Fail("a page draws too much");
    content.append(data).append("\n");
  }
  return content;
}

Rect Page::MediaBox() const {
  const Rect box = dict_.GetInherited("MediaBox").AsRect().value_or(kLetter);
  return box.HasArea() ? box : kLetter;
}

Rect Page::CropBox() const {
  const Rect media = MediaBox();
  const Rect box = Intersection(dict_.GetInherited("CropBox").AsRect().value_or(media), media);
  return box.HasArea() ? box : media;
}

int32_t Page::Rotation() const { return ((dict_.GetInherited("Rotate").AsInteger() / 90) & 3) * 90; }

Matrix Page::DefaultMatrix() const {
  const Rect box = CropBox();
  switch (Rotation()) {
    case 90:
      return {0, -1, 1, 0, -box.y0, box.x1};
    case 180:
      return {-1, 0, 0, -1, box.x1, box.y1};
    case 270:
      return {0, 1, -1, 0, box.y1, -box.x0};
    default:
      return Matrix::Translation(-box.x0, -box.y0);
  }
}

Matrix Page::FlippedMatrix() const {
  const Matrix upright = DefaultMatrix();
  return upright.Then({.d = -1, .f = upright.Apply(CropBox()).Height()});
}

}  // namespace host
