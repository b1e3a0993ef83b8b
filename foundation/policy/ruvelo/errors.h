// Ruvelo's exceptions, which can compose a message and show it. Catch them by reference.
#pragma once

#include <cstdint>
#include <utility>

#include "foundation/files/path_name.h"
#include "foundation/memory/cmi_alloc.h"
#include "foundation/resources/message_ids.h"
#include "foundation/text/ks_text.h"

/// Making one asks nothing of the host, so that it can report that memory has run out.
class CErr : public CmiAlloc {
 public:
  /// What joins the parts of a message.
  enum errorStringType { kLines = 0, kOneLine = 1 };

  explicit CErr(StrIDS id) : id_(id) {}
  CErr(PDDoc doc, StrIDS id) : id_(id), doc_(doc) {}
  CErr(const CErr&) = default;
  CErr& operator=(const CErr&) = default;
  virtual ~CErr() = default;

  StrIDS getID() const { return id_; }
  /// The message that says what was being done; an id of 0 or less is none.
  void setContext(StrIDS context) { context_ = context; }

  /// Shows the full text as an error, over the document if there is one.
  virtual void alert() noexcept;
  virtual void alert(PDDoc doc) noexcept;
  virtual void alert(KVDoc view) noexcept;
  /// Shows a PDF text string in place of the full text.
  virtual void alert(const char* message) noexcept;

  /// A new text with the error's own message.
  [[nodiscard]] virtual KSText getErrorNewKSText(errorStringType type) const;
  /// The host's code, or 0 for an error that has none.
  virtual KSErrorCode getErrorCode() const { return 0; }

  /// Composes the full text: the context, then the error's own message.
  void createFullErrorText(errorStringType type);
  [[nodiscard]] KSText detachFullErrorKSText(errorStringType type);
  /// In the encoding of the user interface. The error owns the string.
  const char* getFullErrorString(errorStringType type);

 private:
  void show(const CKSText& message) const;

  StrIDS id_;
  StrIDS context_{};
  PDDoc doc_ = nullptr;
  CKSText fullText_{KSConstText{}};
  KVDoc view_ = nullptr;
};

class general_error : public CErr {
 public:
  explicit general_error(StrIDS id) : CErr(id) {}

  /// What follows the message.
  CKSText& extraText() { return extraText_; }
  KSText getErrorNewKSText(errorStringType type) const override;

 private:
  CKSText extraText_{KSConstText{}};
};

/// An error that the host raised.
class ksraise_error : public CErr {
 public:
  explicit ksraise_error(KSErrorCode code) : CErr(IDS_ErrKSRaise), code_(code) {}

  KSText getErrorNewKSText(errorStringType type) const override;
  KSErrorCode getErrorCode() const override { return code_; }

 private:
  KSErrorCode code_;
};

class internal_error : public CErr {
 public:
  /// `file` is null, or lives as long as the program.
  internal_error(PDDoc doc, int32_t line, const char* file) : CErr(doc, IDS_ErrInternal), line_(line), file_(file) {}

  KSText getErrorNewKSText(errorStringType type) const override;

 private:
  int32_t line_;
  const char* file_;
};

class file_error : public CErr {
 public:
  file_error(StrIDS id, CKSPathName path, KSErrorCode code) : CErr(id), path_(std::move(path)), code_(code) {}

  KSText getErrorNewKSText(errorStringType type) const override;
  KSErrorCode getErrorCode() const override { return code_; }

 private:
  CKSPathName path_;
  KSErrorCode code_;
};

/// An error that the host raised over a file.
class ksfileraise_error : public CErr {
 public:
  ksfileraise_error(StrIDS id, KSErrorCode code, CKSPathName path) : CErr(id), code_(code), path_(std::move(path)) {}

  KSText getErrorNewKSText(errorStringType type) const override;
  KSErrorCode getErrorCode() const override { return code_; }

 private:
  KSErrorCode code_;
  CKSPathName path_;
};

/// Throws `std::bad_alloc`.
extern "C" [[noreturn]] KX_EXPORT void ThrowTheCorrectThingBasedOnCPPError();

// These are called inside a catch block, and rethrow what it caught. "All" turns an exception that is no `CErr` into an
// `internal_error`, where "Known" lets it pass. "Handle" shows a `CErr`, and ends it.
extern "C" {

[[noreturn]] KX_EXPORT void CErr_ConvertKnownExceptions(int32_t line, const char* file, PDDoc doc);
[[noreturn]] KX_EXPORT void CErr_ConvertAllExceptions(int32_t line, const char* file, PDDoc doc);
KX_EXPORT void CErr_HandleKnownExceptions(int32_t line, const char* file, PDDoc doc);
KX_EXPORT void CErr_HandleAllExceptions(int32_t line, const char* file, PDDoc doc);
KX_EXPORT void CErr_HandleKnownExceptionsInContext(StrIDS context, int32_t line, const char* file);
KX_EXPORT void CErr_HandleAllExceptionsInContext(StrIDS context, int32_t line, const char* file);
[[noreturn]] KX_EXPORT void CErr_SetContextAndRethrow(StrIDS context, int32_t line, const char* file);

}  // extern "C"
