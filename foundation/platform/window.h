// The platform layer's own window, and the X11 objects behind a widget. Only these need a display.
#pragma once

#include <X11/Xlib.h>

#include "sdk/entry.h"

using GtkWidget = struct _GtkWidget;

/// Null until `mdInitUtils` has made it.
GtkWidget* mdGetTopLevelWindow();

extern "C" {

/// Makes a hidden window, as a parent for dialogs. It lasts for the process. Null when the host has
/// opened no display.
KX_EXPORT GtkWidget* mdInitUtils();

// These realize the widget when it has no window yet.

/// For a layout, the window that it draws in.
KX_EXPORT Window gtk_widget_get_xwindow(GtkWidget* widget);
KX_EXPORT Display* gtk_widget_get_xdisplay(GtkWidget* widget);
KX_EXPORT Screen* gtk_widget_get_xscreen(GtkWidget* widget);

}  // extern "C"
