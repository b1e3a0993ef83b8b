#include "host/cli/terminal.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>

#include "host/runtime/errors.h"

namespace host {
namespace {

constexpr int64_t kBarWidth = 30;
constexpr const char* kEraseLine = "\r\x1B[K";

volatile std::sig_atomic_t gInterrupted = 0;
bool gBarIsDrawn = false;

void EraseBar() {
  if (gBarIsDrawn) std::fputs(kEraseLine, stderr);
  gBarIsDrawn = false;
}

}  // namespace

void Say(std::string_view message) {
  EraseBar();
  // A message may quote the document, which must not get to control the terminal.
  std::string line(message);
  std::ranges::replace_if(
      line, [](unsigned char byte) { return byte < ' '; }, ' ');
  std::fprintf(stderr, "kxhost: %s\n", line.c_str());
}

void Print(std::string_view text) {
  EraseBar();
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    Raise(SystemErrorCode(errno));
  }
}

void ShowProgress(const Progress& progress) {
  static const bool isTerminal = isatty(STDERR_FILENO) != 0;
  if (!isTerminal || !progress.running || progress.duration <= 0) return EraseBar();
  std::string bar(kBarWidth * std::clamp(progress.value, 0, progress.duration) / progress.duration, '#');
  bar.resize(kBarWidth, ' ');
  std::fprintf(stderr, "%s[%s] %s", kEraseLine, bar.c_str(), progress.text.c_str());
  gBarIsDrawn = true;
}

void CatchInterrupts() {
  struct sigaction action {};
  action.sa_handler = [](int /*signal*/) { gInterrupted = 1; };
  action.sa_flags = static_cast<int>(SA_RESETHAND | SA_RESTART);
  for (const int signal : {SIGINT, SIGTERM}) sigaction(signal, &action, nullptr);
  // A file that grows too large is then a failed write, after which the command cleans up.
  std::signal(SIGXFSZ, SIG_IGN);
}

bool WasInterrupted() { return gInterrupted != 0; }

void StopIfInterrupted() {
  if (WasInterrupted()) Raise(kErrCancelled);
}

}  // namespace host
