// Pages of pictures: lettering that a printer drew as a picture for each glyph, sheets of photographs, and scans.
#pragma once

#include "host/pdf/geometry.h"
#include "tests/support/pdf_builder.h"

/// The frame of `LetteredDrawing`'s page.
inline constexpr host::Rect kLetteredFrame{36, 72, 576, 720};

/// An engineering drawing in a frame, with a title block, lettered in lines of words by `letters` stencil pictures of 7
/// by 10 pixels, each 5 by 7 points large.
PdfBuilder LetteredDrawing(int letters);

/// A sheet of `count` photographs of 40 by 30 points, 10 points apart, in rows of 42; with a frame around them when
/// `framed`.
PdfBuilder PhotographSheet(int count, bool framed);

/// Pages that a scanner made of a letter: each a grey picture as large as the page, of lines of type.
PdfBuilder ScannedPages(int count);
