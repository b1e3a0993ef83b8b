// The widgets of a page's form fields, placed among its text where each stands, as a tagged form holds them.
#pragma once

#include <string>
#include <vector>

#include "host/pdf/page.h"
#include "host/siblings/tagwright/page_layout.h"

namespace host::tagwright {

/// The widget annotation of a form field that the page shows.
struct FieldWidget {
  Object annotation;
  Rect box;  ///< In user space.
};

/// The page's widgets that are shown on screen, in the order of its annotations.
std::vector<FieldWidget> FieldWidgetsOf(const Page& page);

/// Gives each widget a block of its own among those of `layout`, in reading order: within the paragraph whose line it
/// stands on, before the text right of it; in the table cell that holds it; or else where it stands among the
/// paragraphs, as one of its own.
void PlaceFieldWidgets(const PageContent& content, const std::vector<FieldWidget>& widgets, Layout& layout);

/// What the widget shows of its field's value: the text of a text field, the option that a choice field shows, and a
/// ballot box, checked or not, for a button.
std::u16string ShownValueOf(Object widget);

}  // namespace host::tagwright
