#include "host/viewer/viewer.h"

namespace host {

void ServeViewer() {
  ServeAlerts();
  ServeApplication();
  ServeConversions();
  ServeFeatures();
  ServeFolders();
  ServeIcons();
  ServeIdleTime();
  ServeMenubar();
  ServeNotifications();
  ServePreferences();
  ServeReflow();
  ServeStatus();
  ServeViews();
}

}  // namespace host
