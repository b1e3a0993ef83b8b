/*
 * Flattens the content of a page into lines of text that a test can compare. The lines come in a
 * fixed order: runs, glyphs, drawings, then the text, each kind in the order of its container. A
 * field that is added, dropped or moved here changes the lines of both readings alike.
 */
#include "tests/support/exact_fields.h"

void AddFields(FieldLines& lines, const host::Drawing& drawing) {
  // Of an image, only its presence is written, as 1 or 0, since a pointer would differ between two
  // equal readings.
  lines.Add("drawing", static_cast<int>(drawing.kind), drawing.box.x0, drawing.box.y0, drawing.box.x1, drawing.box.y1,
            drawing.rectilinear, drawing.rounded, drawing.closed, drawing.filled, drawing.white,
            drawing.marking.sequence.stream, drawing.marking.sequence.mcid, drawing.marking.artifact, drawing.operation,
            drawing.image.get() != nullptr);
}

std::vector<std::string> ExactFieldsOf(const host::PageContent& content) {
  FieldLines lines;
  for (const host::TextRun& run : content.runs) {
    const host::TextStyle& style = run.style;
    lines.Add("run", style.face, style.size, style.color, style.bold, style.italic, style.baselineShift,
              run.marking.sequence.stream, run.marking.sequence.mcid, run.marking.artifact, run.direction.x,
              run.direction.y, run.em, run.ascent, run.descent, run.amidRightToLeft, run.firstGlyph, run.endGlyph);
  }
  for (const host::Glyph& glyph : content.glyphs) {
    lines.Add("glyph", glyph.start, glyph.end, glyph.baseline, glyph.run, glyph.textStart, glyph.textLength,
              glyph.absorbed, glyph.opensShowing, glyph.operation, glyph.codeEnd);
  }
  for (const host::Drawing& drawing : content.drawings) AddFields(lines, drawing);
  // Each UTF-16 unit is written as its number, so "Aé" gives "65,233," and a lone surrogate or a
  // line feed cannot upset the line.
  std::string units;
  for (const char16_t unit : content.text) units += std::to_string(unit) + ",";
  lines.Add("text", units);
  // Take() can be called only on an rvalue, as it moves the lines out.
  return std::move(lines).Take();
}
