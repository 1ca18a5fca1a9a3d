#include "engine/util/vmUtil.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace {

bool HaveGuiApplication()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

} // namespace

TShortWait::TShortWait(TCursor cursor)
{
    // The override-cursor stack keeps the cursor found here; the destructor pops back to it.
    if (HaveGuiApplication()) {
        QGuiApplication::setOverrideCursor(QCursor(cursor));
        m_active = true;
    }
}

TShortWait::~TShortWait()
{
    if (m_active && HaveGuiApplication())
        QGuiApplication::restoreOverrideCursor();
}

IShortWait StartShortWait(TCursor cursor)
{
    return std::make_shared<TShortWait>(cursor);
}
