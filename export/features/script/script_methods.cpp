#include "export/features/script/script_methods.h"

#include <optional>
#include <span>
#include <string_view>

#include "export/core/conversion/output_file.h"
#include "export/core/run/host_errors.h"
#include "export/core/writer/markup.h"
#include "export/core/writer/write_stream.h"
#include "export/features/clipboard/clipboard_client.h"
#include "foundation/atoms.h"
#include "foundation/callback.h"
#include "foundation/files/path_name.h"
#include "foundation/holders.h"
#include "foundation/smart_page.h"
#include "foundation/text/mi_string.h"
#include "foundation/util/rounding.h"
#include "sdk/feat.h"
#include "sdk/jestel.h"
#include "sdk/kest_view.h"

namespace {

/// One call of either method.
struct Call {
  JLContext context;
  JLObject object;
  JLArguments arguments;
  JLValue result;

  bool Fail(JLError error, const char* detail) const {
    JLSignalError(context, object, arguments, error, detail);
    return false;
  }
};

bool IsAccessText(const char* text) {
  const HostBlock<char> expected(KVAppGetStringPref(kPlugInName, kScriptAccessTextKey));
  return !miStrEmpty(expected.get()) && miStrcmp(text, expected.get()) == 0;
}

bool IsBareName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

const char* FileNameIn(std::span<const JLParameterRec> parameters) { return JLValueToString(parameters[1].value); }

/// The file's name is the second of `parameters`, and the access text the last.
bool Admit(const Call& call, std::span<JLParameterRec> parameters) {
  if (!HFTIsValid(gJLHFT)) return false;
  if (JLContextHasState(call.context, "Dead")) return call.Fail(JLError::kDeadObject, nullptr);
  JLError error = JLError::kNone;
  const char* detail = nullptr;
  if (!JLParseArguments(call.arguments, parameters.data(), static_cast<int32_t>(parameters.size()), &error, &detail)) {
    return call.Fail(error, detail);
  }
  if (!IsAccessText(JLValueToString(parameters.back().value))) return call.Fail(JLError::kBadArgument, "Feat");
  return IsBareName(FileNameIn(parameters)) || call.Fail(JLError::kBadArgument, "cFileName");
}

/// Without an area, that of all the page's content. Empty when nothing can be copied.
miString CopyFromPageInView(std::optional<KSFixedRect> area) {
  KVDoc view = KVAppGetActiveDoc();
  KVPageView pageView = view != nullptr ? KVDocGetPageView(view) : nullptr;
  PDDoc doc = pageView != nullptr ? KVDocGetPDDoc(view) : nullptr;
  if (doc == nullptr) return {};
  const int32_t pageNumber = KVPageViewGetPageNum(pageView);
  if (!area) PDPageGetBBox(CSmartPDPage(doc, pageNumber), &area.emplace());

  // The new selection may get the handle of one whose document has been closed.
  ForgetCopiedText();
  PDTextSelect selection = PDDocCreateTextSelect(doc, pageNumber, &*area);
  const int32_t length = RTFTextSelectGetRTFContents(selection, nullptr, 0);
  if (length <= 0) return {};
  miString rtf(size_t{1} + length, '\0');  // The file gets the terminator too.
  return RTFTextSelectGetRTFContents(selection, rtf.data(), length + 1) == length ? rtf : miString();
}

CKSPathName OutputPath(const char* fileName) {
  KSFileSys fileSys = nullptr;
  KSPathName folder = FeatAcquireOutputPath(&fileSys);
  CKSPathName path;
  path.put(folder, fileSys);
  if (folder != nullptr) path.set(FolderPathName_K, folder, fileName);
  return path;
}

bool JSSaveClipboardToFile(std::optional<KSFixedRect> area, const CKSPathName& path) {
  const miString rtf = path.path() != nullptr ? CopyFromPageInView(area) : miString();
  if (rtf.empty()) return false;
  OutputFile file;
  const KSErrorCode error = CatchError([&] {
    file.Open(path.path(), path.fileSys());
    WriteAll(file.stream(), rtf);
    file.Close();
  });
  file.Abandon();
  if (error != 0 && file.WasOpened()) path.rmFile();
  return error == 0;
}

/// `manner` is how the result names the method.
bool Save(const Call& call, const char* fileName, std::optional<KSFixedRect> area, const char* manner) {
  return RaiseErrors([&] {
    if (!JSSaveClipboardToFile(area, OutputPath(fileName))) return false;
    JLValueSetString(call.result, Markup("Save Clipboard (", manner, ") for file ", fileName, " succeeded").c_str());
    return true;
  });
}

KSBool JSSaveClipboardPage(JLContext context, JLObject object, JLArguments arguments, JLValue result) {
  const Call call{context, object, arguments, result};
  JLParameterRec parameters[] = {{"cInFileName"}, {"cFileName"}, {"Feat"}};
  return Admit(call, parameters) && Save(call, FileNameIn(parameters), std::nullopt, "whole page");
}

KSBool JSSaveClipboardWithBBox(JLContext context, JLObject object, JLArguments arguments, JLValue result) {
  const Call call{context, object, arguments, result};
  constexpr JLType kNumber = JLType::kNumber;
  JLParameterRec parameters[] = {{"cInFileName"},   {"cFileName"},      {"top", kNumber}, {"bottom", kNumber},
                                 {"left", kNumber}, {"right", kNumber}, {"Feat"}};
  if (!Admit(call, parameters)) return false;

  const auto edge = [&](size_t index) { return SaturateToInt32(int64_t{parameters[index].number} * kFixedOne); };
  const KSFixedRect area{.left = edge(4), .top = edge(2), .right = edge(5), .bottom = edge(3)};
  return Save(call, FileNameIn(parameters), area, "rect based");
}

void FeatJSDocCreateProc(JLContext /*context*/, JLObject object) {
  if (!HFTIsValid(gJLHFT)) return;
  JLObjectAddMethod(object, "SaveClipboardWithBBox", &JSSaveClipboardWithBBox);
  JLObjectAddMethod(object, "SaveClipboardPage", &JSSaveClipboardPage);
}

}  // namespace

void _FeatJSInit() {
  if (!HFTIsValid(gFeatHFT) || !HFTIsValid(gJLHFT)) return;
  JLRegisterCreateProc(miCreateCallback(&FeatJSDocCreateProc), "Doc", 0);
}

void _FeatJSTerm() {}
