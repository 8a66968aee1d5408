#pragma once

#include "device/modemport.h"

#include <QString>
#include <QtTest>

// Opens port `commPort` of the ModemPort `port`. A port that does not open fails the test
// with the device and the system's reason, which a bare comparison of the outcome would not
// show.
#define VOX_VERIFY_OPENS(port, commPort)                                                           \
    do {                                                                                           \
        const vox::PortOpening opening_ = (port).OpenCommPort(commPort);                           \
        QVERIFY2(opening_.outcome == vox::PortOpening::Opened,                                     \
                 qPrintable(QStringLiteral("COM%1 (%2) did not open: %3")                          \
                                .arg(commPort)                                                     \
                                .arg(opening_.device, opening_.reason)));                          \
    } while (false)
