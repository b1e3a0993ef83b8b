#include "foundation/platform/window.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cstdlib>

namespace {

GtkWidget* gTopLevelWindow = nullptr;

GdkWindow* RealizedWindow(GtkWidget* widget) {
  gtk_widget_realize(widget);
  return GTK_IS_LAYOUT(widget) ? gtk_layout_get_bin_window(GTK_LAYOUT(widget)) : gtk_widget_get_window(widget);
}

}  // namespace

GtkWidget* mdGetTopLevelWindow() { return gTopLevelWindow; }

GtkWidget* mdInitUtils() {
  if (gTopLevelWindow != nullptr || gdk_display_get_default() == nullptr) return gTopLevelWindow;
  gTopLevelWindow = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWindow* window = GTK_WINDOW(gTopLevelWindow);
  gtk_window_set_position(window, GTK_WIN_POS_CENTER);
  gtk_window_set_default_size(window, 1, 1);
  gtk_window_set_decorated(window, std::getenv("KEST_PLUGIN_PARENTLESS_ROOT") != nullptr);
  gtk_widget_realize(gTopLevelWindow);
  return gTopLevelWindow;
}

Window gtk_widget_get_xwindow(GtkWidget* widget) { return GDK_WINDOW_XID(RealizedWindow(widget)); }

Display* gtk_widget_get_xdisplay(GtkWidget* widget) { return GDK_WINDOW_XDISPLAY(RealizedWindow(widget)); }

Screen* gtk_widget_get_xscreen(GtkWidget* widget) {
  XWindowAttributes attributes{};
  XGetWindowAttributes(gtk_widget_get_xdisplay(widget), gtk_widget_get_xwindow(widget), &attributes);
  return attributes.screen;
}
