#include "engine/util/vmUtil.h"

#include <QCursor>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

namespace {

// The application-wide cursor, or nothing when none is set.
std::optional<Qt::CursorShape> AppCursor()
{
    const QCursor *cursor = QGuiApplication::overrideCursor();
    if (cursor == nullptr)
        return std::nullopt;
    return cursor->shape();
}

} // namespace

TEST(ShortWait, NestedWaitsRestoreInReverseOrder)
{
    ASSERT_NE(qobject_cast<QGuiApplication *>(QCoreApplication::instance()), nullptr);
    ASSERT_EQ(AppCursor(), std::nullopt);
    {
        IShortWait outer = StartShortWait();
        EXPECT_EQ(AppCursor(), Qt::BusyCursor);
        {
            IShortWait inner = StartShortWait(Qt::WaitCursor);
            EXPECT_EQ(AppCursor(), Qt::WaitCursor);
        }
        EXPECT_EQ(AppCursor(), Qt::BusyCursor);
    }
    EXPECT_EQ(AppCursor(), std::nullopt);
}

TEST(ShortWait, EndsWithTheLastHandleOrAnException)
{
    IShortWait wait = StartShortWait();
    IShortWait copy = wait;
    wait.reset();
    EXPECT_EQ(AppCursor(), Qt::BusyCursor); // a handle is still held
    copy.reset();
    EXPECT_EQ(AppCursor(), std::nullopt);

    try {
        IShortWait during = StartShortWait();
        throw std::runtime_error("przerwane");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(AppCursor(), std::nullopt);
}
