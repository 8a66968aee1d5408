#pragma once

#include <QFont>

class QPlainTextEdit;

namespace vox {

// The number of lines `text` takes in a multi-line text box `width` pixels wide, wrapped at
// word boundaries or, for a longer word, anywhere, as an edit control wraps it.
int WrappedLineCount(const QString& text, const QFont& font, int width);

// The display-width probe: 50 capital J in the probe box's font ("Courier New" 9.75 point)
// on one line of the box; when they wrap, the log windows need the small font.
bool DisplayNeedsSmallLogFont(QPlainTextEdit* probe);

} // namespace vox
