#pragma once

#include "common/messages.h"

#include <QString>
#include <QtGlobal>

namespace vox::bench {

// A benchmark never waits for a box: one would wait for a user. What a box means depends on
// the work measured: a hint the work may show is ignored, a file error is reported, and a
// box where the work should show none ends the run.
class BenchMessageBoxes final : public MessageBoxes
{
public:
    enum class OnBox
    {
        Ignore,
        Warn,
        Fail
    };

    explicit BenchMessageBoxes(OnBox onBox) : m_onBox(onBox) {}

protected:
    void present(QWidget*, MessageStyle, const QString&, const QString& text, OpenBox*) override
    {
        if (m_onBox == OnBox::Warn)
            qWarning("message box: %s", qPrintable(text));
        else if (m_onBox == OnBox::Fail)
            qFatal("message box: %s", qPrintable(text));
    }

private:
    OnBox m_onBox;
};

} // namespace vox::bench
