// The digits with which a file has written its real numbers. Private to this folder.
#pragma once

#include <set>
#include <string>
#include <unordered_map>

#include "host/pdf/mupdf.h"

namespace host {

/// The library holds a real in single precision. Other readers hold more, and would draw a page whose boxes and widths
/// were written from that a little differently.
class RealSpellings {
 public:
  explicit RealSpellings(pdf_document* document) : document_(document) {}

  /// Reads the object's source, as far as it has one that can be read.
  void Learn(int number);
  /// The latest spelling learnt for `value`, or null.
  const std::string* Find(float value) const;

 private:
  void LearnFrom(fz_stream* source);

  pdf_document* document_;
  std::unordered_map<float, std::string> spellings_;
  std::set<int64_t> objectStreamsRead_;
};

}  // namespace host
