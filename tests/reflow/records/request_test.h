// The fixture of tests that ask Reflow for pages as the viewer does.
#pragma once

#include <gmock/gmock.h>

#include <map>
#include <string>
#include <vector>

#include "host/viewer/reflow.h"
#include "tests/support/documents.h"
#include "tests/support/host_test.h"

inline constexpr std::string_view kProse = "The quick brown fox jumps over the lazy dog, and then does it all again";

/// A document whose page has one paragraph. `pageEntries` stand in the page's dictionary.
PdfBuilder OneParagraph(std::string_view pageEntries = "", std::string_view moreContent = "");

std::vector<double> Numbers(host::Object array);

/// Each indirect object in use, by its identity, with all that it holds. The order of keys does not show.
std::map<uint64_t, std::string> DescribeObjects(host::Document& document);

class RequestTest : public PlugInTest {
 protected:
  void Show(const PdfBuilder& pdf) {
    view_ = &ShowPdf(pdf);
    stored_ = DescribeObjects(document());
  }

  host::View& view() const { return *view_; }
  host::Document& document() const { return view_->document; }
  host::Page& page(int32_t number = 0) const { return document().PageAt(number); }

  host::ReflowOutcome Reflow(double width, int32_t number = 0) const { return host::ReflowPage(*view_, number, width); }

  testing::AssertionResult Reflows(double width, int32_t number = 0) const {
    const host::ReflowOutcome outcome = Reflow(width, number);
    return testing::AssertionResult(outcome.reflowed) << outcome.reason;
  }

  /// Whether all objects are as they were when the document was opened, and it is not marked as modified.
  testing::AssertionResult IsAsStored() const {
    if (document().IsModified()) return testing::AssertionFailure() << "it is marked as modified";
    for (const auto& [id, now] : DescribeObjects(document())) {
      const std::string was = stored_.contains(id) ? stored_.at(id) : "not there";
      if (now != was) return testing::AssertionFailure() << now << "\nwas\n" << was;
    }
    return testing::AssertionSuccess();
  }

 private:
  host::View* view_ = nullptr;
  std::map<uint64_t, std::string> stored_;
};
