#include "foundation/policy/ruvelo/errors.h"

#include <optional>

#include "foundation/alerts/alert.h"
#include "foundation/text/mi_string.h"

namespace {

const char* Separator(CErr::errorStringType type) { return type == CErr::kLines ? "\n" : " "; }

/// The message of `id` and the separator; nothing for an id of 0 or less.
CKSText Heading(StrIDS id, CErr::errorStringType type) {
  CKSText text;
  if (id > 0) (text += id) += Separator(type);
  return text;
}

/// Empty when the host has none.
CKSText HostMessage(KSErrorCode code) {
  char message[512] = "";
  miGuarded([&] { KSGetErrorString(code, message, sizeof message); });
  return CKSText(message, CKSText::kInterface);
}

void AppendPath(CKSText& text, const CKSPathName& path, CErr::errorStringType type) {
  text += Separator(type);
  text += IDS_FILE_COLON;
  text += CKSTextEnclose(path.getNewKSText(CKSPathName::kDisplayString));
}

template <typename Show>
void ShowOrNote(Show show) noexcept {
  bool shown = false;
  miIgnoreErrors([&] {
    show();
    shown = true;
  });
  if (!shown) miIgnoreErrors([] { KVAlertNote("CErr::alert error"); });
}

/// Rethrows the current exception through `convert`, and shows the `CErr` that comes of it.
template <typename Convert>
void Handle(Convert convert, int32_t line, const char* file, PDDoc doc, std::optional<StrIDS> context) {
  try {
    convert(line, file, doc);
  } catch (CErr& error) {
    if (context) error.setContext(*context);
    error.alert();
  }
}

}  // namespace

void CErr::show(const CKSText& message) const {
  if (doc_ != nullptr) {
    CAlert::Error(doc_, message.get(), nullptr, CAlert::kBorrowed);
  } else {
    CAlert::Error(view_, message.get(), nullptr, CAlert::kBorrowed);
  }
}

void CErr::alert() noexcept {
  ShowOrNote([&] {
    createFullErrorText(kLines);
    show(fullText_);
  });
}

void CErr::alert(PDDoc doc) noexcept {
  doc_ = doc;
  alert();
}

void CErr::alert(KVDoc view) noexcept {
  view_ = view;
  alert();
}

void CErr::alert(const char* message) noexcept {
  ShowOrNote([&] { show(CKSText(message)); });
}

KSText CErr::getErrorNewKSText(errorStringType /*type*/) const { return CKSText(id_).detach(); }

void CErr::createFullErrorText(errorStringType type) {
  fullText_ = Heading(context_, type);
  fullText_ += CKSTextEnclose(getErrorNewKSText(type));
}

KSText CErr::detachFullErrorKSText(errorStringType type) {
  createFullErrorText(type);
  return fullText_.detach();
}

const char* CErr::getFullErrorString(errorStringType type) {
  createFullErrorText(type);
  return fullText_.isEmpty() ? "" : fullText_.getString(nullptr, CKSText::kInterface);
}

KSText general_error::getErrorNewKSText(errorStringType /*type*/) const {
  CKSText text;
  if (getID() > 0) text += getID();
  return (text += extraText_).detach();
}

KSText ksraise_error::getErrorNewKSText(errorStringType type) const {
  return (Heading(getID(), type) += HostMessage(code_)).detach();
}

KSText internal_error::getErrorNewKSText(errorStringType type) const {
  CKSText text = Heading(getID(), type);
  text += "(";
  if (file_ != nullptr) {
    const char* slash = miStrrchr(file_, '/');
    (text += slash != nullptr ? slash + 1 : file_) += " ";
  }
  CKSText line(IDS_Line);
  line.replace("%dNUM%", CKSText(line_));
  return ((text += line) += ")").detach();
}

KSText file_error::getErrorNewKSText(errorStringType type) const {
  CKSText text(getID());
  AppendPath(text, path_, type);
  return text.detach();
}

KSText ksfileraise_error::getErrorNewKSText(errorStringType type) const {
  CKSText text = HostMessage(code_);
  if (text.isEmpty()) text = IDS_ErrUnknown;
  AppendPath(text += IDS_ErrFile, path_, type);
  return text.detach();
}

void CErr_ConvertKnownExceptions(int32_t /*line*/, const char* /*file*/, PDDoc /*doc*/) { throw; }

void CErr_ConvertAllExceptions(int32_t line, const char* file, PDDoc doc) {
  try {
    throw;
  } catch (const CErr&) {
    throw;
  } catch (...) {
    throw internal_error(doc, line, file);
  }
}

void CErr_HandleKnownExceptions(int32_t line, const char* file, PDDoc doc) {
  Handle(CErr_ConvertKnownExceptions, line, file, doc, std::nullopt);
}

void CErr_HandleAllExceptions(int32_t line, const char* file, PDDoc doc) {
  Handle(CErr_ConvertAllExceptions, line, file, doc, std::nullopt);
}

void CErr_HandleKnownExceptionsInContext(StrIDS context, int32_t line, const char* file) {
  Handle(CErr_ConvertKnownExceptions, line, file, nullptr, context);
}

void CErr_HandleAllExceptionsInContext(StrIDS context, int32_t line, const char* file) {
  Handle(CErr_ConvertAllExceptions, line, file, nullptr, context);
}

void CErr_SetContextAndRethrow(StrIDS context, int32_t line, const char* file) {
  try {
    CErr_ConvertAllExceptions(line, file, nullptr);
  } catch (CErr& error) {
    error.setContext(context);
    throw;
  }
}
