// Running content through the library's processor onto a device. Private to this folder.
#pragma once

#include "host/pdf/mupdf.h"

namespace host {

class Page;

/// Sets a device and a processor up as the library does for a page of its own. The colour spaces that the page names
/// as its defaults (/DefaultGray, /DefaultRGB and /DefaultCMYK among its resources), and the document's output intent,
/// stand in for the device's, on the device and in the processor: shadings, images and soft masks look them up. A page
/// that is a transparency group draws into a group of its own.
class PageRunner {
 public:
  /// `resources` are those of the content to run. `matrix` maps the page's space to the device's. `cookie` may be
  /// null; the processor then stops at the first fault in the content.
  PageRunner(const Page& page, Object resources, fz_device& device, const fz_matrix& matrix, fz_cookie* cookie);
  PageRunner(const PageRunner&) = delete;
  PageRunner& operator=(const PageRunner&) = delete;
  ~PageRunner();

  /// Its operators may be wrapped before `Begin`.
  pdf_processor& Processor() { return *processor_; }

  // Both are bodies of `mupdf::Try`; the content runs between them.

  /// Opens the page's group.
  void Begin(fz_context* context);
  /// Closes the processor, which draws what it has held back, and then the group.
  void End(fz_context* context);

 private:
  fz_device& device_;
  fz_rect pageArea_;
  /// The page's group, when it is a transparency group; its colour space may be null.
  bool isGroup_ = false;
  bool knockout_ = false;
  mupdf::Owned<fz_colorspace> groupSpace_;
  bool groupOpen_ = false;
  mupdf::Owned<fz_default_colorspaces> defaults_;
  mupdf::Owned<pdf_processor> processor_;
};

}  // namespace host
