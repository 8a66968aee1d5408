#pragma once

#include "common/fileresult.h"
#include "data/calllog.h"
#include "data/phonelist.h"
#include "fileset.h"

#include <QList>
#include <QStringList>

namespace vox::test {

// One write of the data layer that must leave each file old or new: the working directory
// it starts from and the write itself, run in that directory. `records` sets the size of
// the files (entries of the phone list, calls of the log, ...).
struct WriteCase
{
    const char* name;
    FileSet (*before)(int records);
    FileResult (*run)();
    QStringList written; // the files a failure may name
    // What the same action does before the write, where that is a write of its own that
    // must succeed first (null: nothing). Run outside the fault, then `run` within it.
    FileResult (*prepare)() = nullptr;
    // The work files the action (its preparation included) makes and removes again itself,
    // which a kill may leave and its next run must consume.
    QStringList workFiles = {};
};

// Every whole-file write and append of the dialer's data layer, and the installer's copy.
const QList<WriteCase>& DataLayerWrites();
const WriteCase* FindWriteCase(const QString& name);

// Fixtures the cases are made of, for tests that build on them: entry and call `i` of a
// numbered series, and their records.
PhoneEntry NumberedPhoneEntry(int i);
CallRecord NumberedCall(int i);
QByteArray PhoneRecords(int first, int count);
QByteArray CallRecords(int first, int count);
QByteArray ProgramBytes(qsizetype size, int variant);

} // namespace vox::test
