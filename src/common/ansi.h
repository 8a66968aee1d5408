#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The record files and text files of the dialer are Windows-1252 ("ANSI"), one byte a
// character. Qt has no such codec, so this one is table driven: Latin-1 plus the 0x80-0x9F
// block. The five bytes that Windows-1252 leaves undefined decode to the C1 control with the
// same value, so every byte string survives a decode and encode unchanged.
namespace vox {

QString fromAnsi(QByteArrayView bytes);

// Characters Windows-1252 cannot hold become "?".
QByteArray toAnsi(QStringView text);

// Whether Windows-1252 holds the character, so that it survives an encode and decode.
bool isAnsi(char32_t c);
bool isAnsiText(QStringView text);

// The nearest form of `c` that Windows-1252 holds: `c` itself when it is held; else the
// letter without the accents it cannot hold (ő → o, ǘ → ü, ệ → ê); a letter that does not
// decompose by its look-alike (Ł → L, đ → d, ħ → h, ı → i); punctuation by its plain form
// (‛ ′ → ', ‟ ″ → ", ‐ ‑ − → -, narrow and other special spaces → space); a compatibility
// character by what it stands for (ﬁ → fi, ２ → 2, ⅓ → 1/3). Empty when there is none (a
// letter of another script, a symbol, an emoji, a combining mark alone).
QString nearestAnsiForm(char32_t c);

// `text` with each character that Windows-1252 cannot hold replaced by its nearest form;
// characters without one are left out. Accents typed as separate combining marks are joined
// to their letter first, so "o" followed by a combining diaeresis gives "ö".
QString toNearestAnsi(QStringView text);

// A fixed-width text field: the first `width` characters, padded on the right with spaces.
QString fixedText(QStringView text, int width);
QByteArray fixedField(QStringView text, int width);

// The text without its trailing spaces (only character 32, as the record fields pad with it).
QString trimTrailingSpaces(QStringView text);

} // namespace vox
