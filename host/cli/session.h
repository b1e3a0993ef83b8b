// The running host of one command.
#pragma once

#include <list>
#include <string>

#include "host/cli/arguments.h"
#include "host/runtime/plug_in.h"
#include "host/stand_in.h"
#include "host/viewer/views.h"

namespace host {

/// The stand-in with both plug-ins loaded, and its alerts, progress and cancel button tied to the terminal.
class Session {
 public:
  explicit Session(const Arguments& arguments);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  ~Session();

  /// Shows the file that the first operand names, until the session ends.
  View& OpenInput();
  /// Throws `UsageError` when the input has no such page, counted from 1.
  void RequirePage(int page) const;

 private:
  const Arguments& arguments_;
  StandIn host_;
  std::list<PlugIn> plugIns_;
  View* view_ = nullptr;
};

/// Runs `work`, and raises its error again with `subject`, such as a file's name, in front of the message.
void Concerning(const std::string& subject, const std::function<void()>& work);

}  // namespace host
