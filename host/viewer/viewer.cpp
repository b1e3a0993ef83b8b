/*
 * Sets up the viewer's entries by calling the Serve function of its parts one after the other.
 */
#include "host/viewer/viewer.h"

namespace host {

void ServeViewer() {
  ServeAlerts();
  ServeApplication();
  ServeConversions();
  ServeDialogWindows();
  ServeFeatures();
  ServeFolders();
  ServeIcons();
  ServeIdleTime();
  ServeMenubar();
  ServeNotifications();
  ServePreferences();
  ServeReflow();
  ServeSelection();
  ServeStatus();
  ServeViews();
}

}  // namespace host
