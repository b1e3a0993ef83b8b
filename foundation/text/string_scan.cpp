/*
 * Replaces, counts and extracts parts of strings in single passes from left to right. The
 * byte-wise searches share `MatchesAt`, and both replacing functions share `CopyReplacing`, which
 * also has a mode for whole units. Nothing here checks the size of a destination except `miSnarf`,
 * while `miSnarfEntry` allocates its own result. The two extracting functions tell the caller
 * where to go on, one by a pointer and the other by a position.
 */
#include "foundation/text/string_scan.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "foundation/memory/host_memory.h"
#include "foundation/text/characters.h"
#include "foundation/text/mi_string.h"
#include "foundation/text/ucs_string.h"
#include "sdk/kest_support.h"

namespace {

bool MatchesAt(const char* here, std::string_view pattern) {
  // An empty pattern must be refused, because comparing 0 bytes succeeds everywhere and
  // `CopyReplacing` would then never advance.
  return !pattern.empty() && miStrncmp(here, pattern.data(), pattern.size()) == 0;
}

/// Writes the source with its matches replaced, and returns the end of what it wrote.
char* CopyReplacing(char* destination, const char* source, std::string_view find, std::string_view replacement,
                    bool byUnits) {
  const size_t step = byUnits ? 2 : 1;
  std::string_view rest(source, byUnits ? miUCSStrlen(source) : std::strlen(source));
  while (rest.size() >= step) {
    // Units are tested only at whole steps, so the bytes 41 00 are not found across the two units
    // 00 41 00 42.
    const bool matches = byUnits ? !find.empty() && rest.starts_with(find) : MatchesAt(rest.data(), find);
    const std::string_view written = matches ? replacement : rest.substr(0, step);
    destination = std::copy(written.begin(), written.end(), destination);
    // A pattern with a zero byte inside can match at the end of the source while being longer than
    // what is left, hence the limit.
    rest.remove_prefix(std::min(matches ? find.size() : step, rest.size()));
  }
  return destination;
}

char Unescaped(char escaped) { return escaped == 'n' ? '\n' : escaped == 'r' ? '\r' : escaped; }

}  // namespace

void miSubstituteDots(char* path) {
  const bool absolute = *path == '/';
  char* const root = absolute ? path + 1 : path;
  char* floor = root;  // What lies before it cannot be climbed out of.
  char* end = root;
  std::string_view rest(root);
  for (size_t slash = 0; (slash = rest.find('/')) != std::string_view::npos; rest.remove_prefix(slash + 1)) {
    const std::string_view folder = rest.substr(0, slash + 1);
    const bool isHere = folder == "./";
    const bool isUp = folder == "../";
    // In "/a/../b" the folder "a/" is taken back and "/b" remains. In "a/../../b" the second "../"
    // has nothing left to take back, so the result is "../b".
    if (isUp && end > floor) {
      --end;
      while (end > floor && end[-1] != '/') --end;
    } else if (!(isHere && end > path) && !(isUp && absolute)) {
      std::memmove(end, folder.data(), folder.size());
      end += folder.size();
      // A kept "./" or "../" becomes part of the floor, so that a later "../" does not remove it.
      if (isHere || isUp) floor = end;
    }
  }
  // The last part is copied as it stands, with the terminator, so a final ".." without a slash is
  // not resolved.
  std::memmove(end, rest.data(), rest.size() + 1);
}

char* miReplaceStr(char* destination, const char* source, const char* find, const char* replacement) {
  *CopyReplacing(destination, source, miStringView(find), miStringView(replacement), false) = '\0';
  return destination;
}

char* miReplaceStrEx(char* destination, const char* source, const char* find, size_t findLength,
                     const char* replacement, size_t replacementLength) {
  const std::string_view with(replacement, replacement != nullptr ? replacementLength : 0);
  PutBigEndianUnit(CopyReplacing(destination, source, {find, findLength}, with, miHasUnicodeMark(source)), 0);
  return destination;
}

int32_t miCountStr(const char* s, const char* pattern) {
  const std::string_view wanted = miStringView(pattern);
  int32_t count = 0;
  for (std::string_view rest(s); !rest.empty();) {
    const bool matches = MatchesAt(rest.data(), wanted);
    if (matches) ++count;
    // A match is skipped whole: "aaaa" holds "aa" twice, not three times.
    rest.remove_prefix(matches ? std::min(wanted.size(), rest.size()) : 1);
  }
  return count;
}

const char* miSnarf(const char* source, const char* startMark, const char* endMark, char* destination, size_t maximum) {
  if (maximum == 0) return nullptr;
  *destination = '\0';
  if (source == nullptr) return nullptr;
  if (const std::string_view start = miStringView(startMark); !start.empty()) {
    while (*source != '\0' && !MatchesAt(source, start)) ++source;
    if (*source == '\0') return nullptr;
    // `strnlen` keeps the step from passing the terminator of the source.
    source += strnlen(source, start.size());
  }
  const std::string_view end = miStringView(endMark);
  if (end.empty()) {
    miStrncpy(destination, source, maximum);
    return source + std::min(maximum, miStrlen(source));
  }
  for (size_t room = maximum - 1; room > 0 && *source != '\0' && !MatchesAt(source, end); --room) {
    *destination++ = *source++;
  }
  *destination = '\0';
  // From "<B>hi</B>x" with the marks "<b>" and "</b>", "hi" is copied and the result points at
  // "x". When room runs out first, it points at the first byte not copied.
  return MatchesAt(source, end) ? source + strnlen(source, end.size()) : source;
}

char* miSnarfEntry(const char* line, int32_t* position, bool keepEscapes) {
  // The position is not checked, so it must lie within the line or at its terminator, where the
  // entry is empty.
  const char* next = line + *position;
  while (miIsspace(*next)) ++next;
  // No step writes more bytes than it reads, so the length of the rest is enough.
  auto* const entry = static_cast<char*>(KSSureMalloc(std::strlen(next) + 1));
  char* end = entry;
  for (bool quoted = false; *next != '\0';) {
    const char byte = *next++;
    if (byte == ',' && !quoted) break;
    if (byte == '"') {
      quoted = !quoted;
    } else if (byte != '\\' || *next == '\0') {
      *end++ = byte;
    } else if (keepEscapes && *next != ',') {
      *end++ = byte;
      *end++ = *next++;
    } else {
      *end++ = Unescaped(*next++);
    }
  }
  while (end > entry + 1 && miIsspace(end[-1])) --end;
  *end = '\0';
  *position = static_cast<int32_t>(next - line);
  // If the block cannot be shrunk, the larger one is returned.
  void* shrunk = KSRealloc(entry, static_cast<size_t>(end - entry) + 1);
  return shrunk != nullptr ? static_cast<char*>(shrunk) : entry;
}
