// The fixture of tests that export documents through the plug-in's save-as handlers.
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <string_view>
#include <vector>

#include "export/features/settings/settings.h"
#include "host/runtime/owned.h"
#include "sdk/conversion.h"
#include "tests/export/support/rtf_reader.h"
#include "tests/export/support/tagged_pdf.h"
#include "tests/support/documents.h"
#include "tests/support/host_test.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class ExportTest : public PlugInTest {
 protected:
  /// Those of the exports to come. They begin as the defaults.
  KSCab settings() const { return settings_.get(); }
  void KeepPageLayout();

  /// Where `Save` writes a file with this extension.
  std::string Target(std::string_view extension) const;
  KVConversionStatus Save(host::Document& document, std::string_view extension, KVConversionFlags flags = 0);

  /// The file of an export that must succeed. RTF comes without the line breaks that the writer puts in.
  std::string Export(const PdfBuilder& pdf, std::string_view extension = "rtf");
  RtfDocument ExportAndRead(const PdfBuilder& pdf) { return RtfDocument(Export(pdf)); }

  /// The texts of what the plug-in has reported so far.
  static std::vector<std::string> Reports();

 private:
  host::OwnedCab settings_{GetDefaultSettings()};
};

/// How often `part` occurs in `text`.
int CountOf(std::string_view text, std::string_view part);
