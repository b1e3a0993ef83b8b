// The viewer's entries, in the tables "KestView", "KestViewUserInterface" and "FeatHFT".
#pragma once

namespace host {

void ServeViewer();

// Its parts, each in the file of that name.
void ServeAlerts();
void ServeApplication();
void ServeConversions();
void ServeDialogWindows();
void ServeFeatures();
void ServeFolders();
void ServeIcons();
void ServeIdleTime();
void ServeMenubar();
void ServeNotifications();
void ServePreferences();
void ServeReflow();
void ServeSelection();
void ServeStatus();
void ServeViews();

}  // namespace host
