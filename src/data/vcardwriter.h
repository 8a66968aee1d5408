#pragma once

#include "common/fileresult.h"
#include "data/phonelist.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The phone list as a vCard 4.0 file (RFC 6350): one card an entry, with the entry's name as
// FN and its number as a TEL text value, UTF-8, CR LF line ends, lines folded at 75 octets
// between whole characters. A text value rather than a tel: URI keeps every number as the
// list holds it: local numbers without a region, and the commas and letters of dialling
// strings, have no tel: form.
namespace vox {

// The cards of the entries, in list order. A name loses its trailing padding spaces, a
// number the blanks at both ends (they mean nothing to a dialler); an entry without a
// number gets a card without TEL.
QByteArray VCardText(const QList<PhoneEntry>& entries);

// Writes VCardText(entries) to `path`, replacing the file as a whole: after a failure, a
// full disk among them, the file at `path` is the one that was there before, or none.
FileResult ExportVCard(const QString& path, const QList<PhoneEntry>& entries);

} // namespace vox
