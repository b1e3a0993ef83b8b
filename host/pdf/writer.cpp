/*
 * Writes a document to a new file as one complete body with a single cross-reference table. The
 * trailer comes first in the work though last in the file: preparing it queues the objects it
 * refers to, and writing each of those queues more, until what can be reached is written. Objects
 * keep their numbers and generations. Offsets are noted as the bytes go out, so the table can
 * follow the last object.
 */
#include "host/pdf/writer.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "host/pdf/document.h"
#include "host/pdf/object_store.h"
#include "host/pdf/real_spellings.h"
#include "host/pdf/stream_data.h"
#include "host/runtime/errors.h"

namespace host {
namespace {

using mupdf::Call;
using mupdf::Context;
using mupdf::Own;
using NativeObject = mupdf::Owned<pdf_obj>;

constexpr int kFreeGeneration = 65535;

// Looks through nested arrays and dictionaries. A reference to a real does not count, since only
// the reference itself is printed.
bool HoldsReal(pdf_obj* value) {
  bool holds = !pdf_is_indirect(Context(), value) && pdf_is_real(Context(), value);
  ForEachChild(value, [&](pdf_obj* child) { holds = holds || HoldsReal(child); });
  return holds;
}

/// The library's own writer edits and renumbers the open document, and recurses along references. This one does not.
class Writer {
 public:
  Writer(Document& document, std::FILE* file, const SaveOptions& options)
      : store_(document.Store()), native_(store_.Native()), file_(file), options_(options) {}

  void WriteDocument() {
    // The version is held as ten times its value, so 17 becomes "1.7". The four bytes above 127 in
    // the comment line tell other programs that the file is binary.
    Write("%PDF-" + std::to_string(native_->version / 10) + "." + std::to_string(native_->version % 10) +
          "\n%\xE2\xE3\xCF\xD3\n");
    // Must precede the loop, as it puts the first objects in the queue.
    const NativeObject trailer = NewTrailer();
    // NOLINTNEXTLINE(modernize-loop-convert): writing an object queues those that it refers to.
    for (size_t i = 0; i < queue_.size(); ++i) WriteObject(queue_[i]);
    const int64_t tableOffset = position_;
    WriteCrossReferences();
    Call([&](fz_context* context) {
      // Only now is the highest object number known: the offsets grow while objects are written.
      pdf_dict_put_int(context, trailer.get(), PDF_NAME(Size), static_cast<int64_t>(offsets_.size()));
    });
    Write("trailer\n");
    WriteValue(trailer.get(), nullptr, 0);
    Write("\nstartxref\n" + std::to_string(tableOffset) + "\n%%EOF\n");
  }

 private:
  // States of an object's entry in `offsets_` before it has a real offset. Zero can mark a queued
  // object because the header occupies the start of the file.
  static constexpr int64_t kUnused = -1;
  static constexpr int64_t kQueued = 0;

  // Takes over just the entries that the new file needs; those that locate older cross-reference
  // data would be wrong in it. /ID and /Encrypt stay because encrypted data is copied under the
  // same key.
  NativeObject NewTrailer() {
    NativeObject trailer = Own([&](fz_context* context) { return pdf_new_dict(context, native_, 0); });
    for (pdf_obj* key : {PDF_NAME(Root), PDF_NAME(Info), PDF_NAME(ID), PDF_NAME(Encrypt)}) {
      PutPrepared(trailer.get(), key, pdf_dict_get(Context(), pdf_trailer(Context(), native_), key));
    }
    return trailer;
  }

  bool IsOmitted(pdf_obj* key) const {
    const std::string_view name = pdf_to_name(Context(), key);
    return std::ranges::any_of(options_.omittedKeyPrefixes,
                               [&](const std::string& prefix) { return name.starts_with(prefix); });
  }

  // Drops the entry if its key is omitted or its value comes out as null. Objects reached only
  // through a dropped entry are then never queued, and so are not written.
  void PutPrepared(pdf_obj* dict, pdf_obj* key, pdf_obj* value) {
    if (IsOmitted(key)) return;
    if (const NativeObject prepared = Prepare(value)) {
      Call([&](fz_context* context) { pdf_dict_put(context, dict, key, prepared.get()); });
    }
  }

  /// The value as it is to be written: without omitted entries and dangling references. Queues what it refers to.
  NativeObject Prepare(pdf_obj* value) {
    // Tested before the reference: one whose object is missing resolves to null, and must be
    // dropped instead of queued.
    if (pdf_is_null(Context(), value)) return nullptr;
    if (pdf_is_indirect(Context(), value)) return Enqueue(pdf_to_num(Context(), value));
    if (pdf_is_dict(Context(), value)) return PrepareDict(value, nullptr);
    if (!pdf_is_array(Context(), value)) return NativeObject(pdf_keep_obj(Context(), value));
    NativeObject array =
        Own([&](fz_context* context) { return pdf_new_array(context, native_, pdf_array_len(context, value)); });
    ForEachChild(value, [&](pdf_obj* child) {
      const NativeObject element = Prepare(child);
      // A null element is still pushed, because leaving it out would shift the elements after it:
      // [1 null 3] keeps its length of 3.
      Call([&](fz_context* context) { pdf_array_push(context, array.get(), element.get()); });
    });
    return array;
  }

  NativeObject PrepareDict(pdf_obj* source, pdf_obj* skippedKey) {
    const int count = pdf_dict_len(Context(), source);
    NativeObject dict = Own([&](fz_context* context) { return pdf_new_dict(context, native_, count); });
    for (int i = 0; i < count; ++i) {
      pdf_obj* const key = pdf_dict_get_key(Context(), source, i);
      // Comparing pointers is enough, as the library represents the names it knows by fixed
      // constants. A null `skippedKey` matches no key.
      if (key != skippedKey) PutPrepared(dict.get(), key, pdf_dict_get_val(Context(), source, i));
    }
    return dict;
  }

  // Returns a new reference to the object, and queues it on the first call for its number. Later
  // calls find the entry changed, so an object is written once and circular references come to an
  // end.
  NativeObject Enqueue(int number) {
    const auto index = static_cast<size_t>(number);
    if (index >= offsets_.size()) offsets_.resize(index + 1, kUnused);
    if (offsets_[index] == kUnused) {
      offsets_[index] = kQueued;
      queue_.push_back(number);
    }
    const int generation = store_.Generation(number);
    return Own([&](fz_context* context) { return pdf_new_indirect(context, native_, number, generation); });
  }

  void WriteObject(int number) {
    // Noted before the first byte of the object, since the table must point at its number.
    offsets_[static_cast<size_t>(number)] = position_;
    Write(std::to_string(number) + " " + std::to_string(store_.Generation(number)) + " obj\n");
    // The entry has an offset by now, so this only makes the reference and does not queue the
    // object again.
    const NativeObject reference = Enqueue(number);
    pdf_obj* const value = pdf_resolve_indirect_chain(Context(), reference.get());
    if (pdf_is_dict(Context(), value) && pdf_is_stream(Context(), reference.get())) {
      WriteStream(reference.get(), number);
    } else {
      pdf_obj* const encryption = pdf_dict_get(Context(), pdf_trailer(Context(), native_), PDF_NAME(Encrypt));
      // A reader needs this dictionary to work out the key, so its strings must stay unencrypted.
      const bool isEncryptionDict = number == pdf_to_num(Context(), encryption);
      WriteValue(Prepare(value).get(), isEncryptionDict ? nullptr : native_->crypt, number);
    }
    Write("\nendobj\n");
  }

  /// Data from the file is copied as it stands: the object keeps its number, and so its key.
  void WriteStream(pdf_obj* reference, int number) {
    // /Length is left out and set again below, since the size may change. This also keeps a
    // separate object that held the old length from being queued for its sake.
    const NativeObject dict = PrepareDict(reference, PDF_NAME(Length));
    std::string data = ReadStreamData(reference, MoxOpenMode::kRaw);
    // Data set in memory is plain, so it gets the compression and encryption that data from the
    // file already has. Compression comes first, because a reader decrypts before it applies the
    // filters.
    if (HasDataInMemory(reference)) {
      if (pdf_dict_get(Context(), dict.get(), PDF_NAME(Filter)) == nullptr) {
        data = Deflate(data);
        Call([&](fz_context* context) { pdf_dict_put(context, dict.get(), PDF_NAME(Filter), PDF_NAME(FlateDecode)); });
      }
      if (native_->crypt != nullptr) data = Encrypt(data, number);
    }
    // Set only after encryption, which can make the data longer.
    Call([&](fz_context* context) {
      pdf_dict_put_int(context, dict.get(), PDF_NAME(Length), static_cast<int64_t>(data.size()));
    });
    WriteValue(dict.get(), native_->crypt, number);
    Write("\nstream\n");
    Write(data);
    Write("\nendstream");
  }

  // The key depends on the object's number and generation, so both must be those under which the
  // object is written.
  std::string Encrypt(std::string_view data, int number) const {
    const auto append = [](fz_context* context, void* buffer, const unsigned char* bytes, size_t count) {
      fz_append_data(context, static_cast<fz_buffer*>(buffer), bytes, count);
    };
    const int generation = store_.Generation(number);
    const auto buffer = Own([&](fz_context* context) { return fz_new_buffer(context, data.size()); });
    Call([&](fz_context* context) {
      pdf_encrypt_data(context, native_->crypt, number, generation, append, buffer.get(),
                       reinterpret_cast<const unsigned char*>(data.data()), data.size());
    });
    return std::string(mupdf::Bytes(*buffer));
  }

  // Learns the spellings in this object's source just before they are used. Objects without reals
  // skip that reading.
  void WriteValue(pdf_obj* value, pdf_crypt* crypt, int number) {
    if (HoldsReal(value)) spellings_.Learn(number);
    WriteWithSpellings(value, crypt, number);
  }

  // Prints a part without reals in one go, and descends only where a real lies. A real whose value
  // has a known spelling is written with those digits, for instance 0.123456789, which single
  // precision cannot hold in full; others are printed by the library.
  void WriteWithSpellings(pdf_obj* value, pdf_crypt* crypt, int number) {
    if (!HoldsReal(value)) return Print(value, crypt, number);
    if (pdf_is_real(Context(), value)) {
      const std::string* spelling = spellings_.Find(pdf_to_real(Context(), value));
      return spelling != nullptr ? Write(*spelling) : Print(value, crypt, number);
    }
    const bool isDict = pdf_is_dict(Context(), value);
    Write(isDict ? "<<" : "[");
    int index = 0;
    ForEachChild(value, [&](pdf_obj* child) {
      // `index` keeps step with the children to find each one's key. A key starts with a slash,
      // which already separates it from the value before it, so only arrays need a space between
      // entries: "<</A 1/B 2.5>>" but "[1 2.5]".
      if (isDict) Print(pdf_dict_get_key(Context(), value, index), crypt, number);
      if (isDict || index > 0) Write(" ");
      WriteWithSpellings(child, crypt, number);
      ++index;
    });
    Write(isDict ? ">>" : "]");
  }

  void Print(pdf_obj* value, pdf_crypt* crypt, int number) {
    const int generation = store_.Generation(number);
    Call([&](fz_context* context) {
      // The buffer is shared by successive calls, so the previous text has to go first.
      fz_clear_buffer(context, text_.get());
      pdf_print_encrypted_obj(context, textOutput_.get(), value, /*tight=*/1, /*ascii=*/0, crypt, number, generation);
    });
    Write(mupdf::Bytes(*text_));
  }

  // Covers the numbers from 0 without gaps, as the single section header promises. Numbers that
  // were never reached become free entries.
  void WriteCrossReferences() {
    Write("xref\n0 " + std::to_string(offsets_.size()) + "\n");
    for (size_t number = 0; number < offsets_.size(); ++number) {
      const bool used = offsets_[number] != kUnused;
      char line[48];
      // The format fixes an entry at 20 bytes, hence the padding and the space before the line
      // break. Offset 1234 with generation 0 gives "0000001234 00000 n".
      std::snprintf(line, sizeof line, "%010lld %05d %c \n", used ? static_cast<long long>(offsets_[number]) : 0,
                    used ? store_.Generation(static_cast<int>(number)) : kFreeGeneration, used ? 'n' : 'f');
      Write(line);
    }
  }

  // Everything must be written through here, because the offsets in the table rest on this count
  // of bytes.
  void Write(std::string_view bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) Raise(SystemErrorCode(errno));
    position_ += static_cast<int64_t>(bytes.size());
  }

  const ObjectStore& store_;
  pdf_document* native_;
  std::FILE* file_;
  const SaveOptions& options_;
  RealSpellings spellings_{native_};
  int64_t position_ = 0;
  // Starts with the entry for object 0, which the format reserves as the head of the free list.
  std::vector<int64_t> offsets_{kUnused};  ///< By object number.
  std::vector<int> queue_;
  mupdf::Owned<fz_buffer> text_ = Own([](fz_context* context) { return fz_new_buffer(context, BUFSIZ); });
  // Declared after `text_`, which it writes to: it is built later and destroyed earlier.
  mupdf::Owned<fz_output> textOutput_ =
      Own([this](fz_context* context) { return fz_new_output_with_buffer(context, text_.get()); });
};

}  // namespace

// Raises if a step fails, and tells the document of the copy only after the file is closed without
// error.
void SaveCopy(Document& document, const std::string& path, const SaveOptions& options) {
  // Opening for writing empties the file, which the open document may still read from. The
  // comparison recognises the same file under another path. A target that does not exist yet sets
  // the error code and counts as different.
  if (std::error_code absent; std::filesystem::equivalent(document.Path(), path, absent)) {
    Fail("A document cannot be saved over its own file.");
  }
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wbe"), &std::fclose);
  if (!file) Raise(SystemErrorCode(errno));
  Writer(document, file.get(), options).WriteDocument();
  // Closed by hand, since buffered bytes may fail to reach the disk only now, and the pointer's
  // deleter would ignore that.
  if (std::fclose(file.release()) != 0) Raise(SystemErrorCode(errno));
  document.NoteCopyAt(path);
}

}  // namespace host
