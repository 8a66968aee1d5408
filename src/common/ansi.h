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

// A fixed-width text field: the first `width` characters, padded on the right with spaces.
QString fixedText(QStringView text, int width);
QByteArray fixedField(QStringView text, int width);

// The text without its trailing spaces (only character 32, as the record fields pad with it).
QString trimTrailingSpaces(QStringView text);

} // namespace vox
