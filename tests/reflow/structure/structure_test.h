// The fixture of the tests that read structure elements.
#pragma once

#include <map>
#include <string>

#include "reflow/content/errors/error_families.h"
#include "reflow/engine/structure/role_map.h"
#include "sdk/core.h"
#include "tests/support/documents.h"
#include "tests/support/host_test.h"

class StructureTest : public FoundationTest {
 protected:
  ~StructureTest() override { DestroyRoleMapData(); }

  /// Opens a document with these indirect dictionaries. In their entries, "@x" refers to the one named 'x'.
  void Build(const std::map<char, std::string>& dicts) {
    PdfBuilder pdf;
    std::map<char, PdfBuilder::Ref> refs;
    for (const auto& [name, entries] : dicts) refs[name] = pdf.Reserve();
    for (auto [name, entries] : dicts) {
      for (size_t at = 0; (at = entries.find('@')) != std::string::npos;) entries.replace(at, 2, refs[entries[at + 1]]);
      pdf.Set(refs[name], "<< " + entries + " >>");
    }
    pdf.AddPage("");
    host::Document& document = OpenPdf(pdf);
    for (const auto& [name, ref] : refs) objects_[name] = ObjectAt(document, ref);
  }

  host::Object At(char name) const { return objects_.at(name); }

  /// '?' for any other object.
  char NameOf(MoxObj object) const {
    for (const auto& [name, known] : objects_) {
      if (known == host::Object(object)) return name;
    }
    return '?';
  }

  static KSAtom Atom(const char* name) { return KSAtomFromString(name); }

  static KSErrorCode CodeOf(NotMarkedPDFErrors error) {
    return RaisedBy([error] { RAISE_NotMarkedPDF(error); });
  }

 private:
  std::map<char, host::Object> objects_;
};
