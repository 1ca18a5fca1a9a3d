/*
 * Tests the short-wait cursor handles and the freeing of object lists. The wait tests read the
 * application's override cursor. Starting a wait sets a cursor shape, and the shape before it
 * returns when the last copy of its handle is released, also during stack unwinding.
 */
#include "engine/util/vmUtil.h"

#include <QCursor>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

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
    // The override cursor needs a GUI application, and the nesting check needs a start with no
    // override set.
    ASSERT_NE(qobject_cast<QGuiApplication *>(QCoreApplication::instance()), nullptr);
    ASSERT_EQ(AppCursor(), std::nullopt);
    {
        // Without an argument, the wait shows the busy cursor.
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
    // Copies share one wait, so the cursor stays until every copy is reset.
    IShortWait copy = wait;
    wait.reset();
    EXPECT_EQ(AppCursor(), Qt::BusyCursor); // a handle is still held
    copy.reset();
    EXPECT_EQ(AppCursor(), std::nullopt);

    try {
        // Released by unwinding, this handle ends the wait just as a reset does.
        IShortWait during = StartShortWait();
        throw std::runtime_error("przerwane");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(AppCursor(), std::nullopt);
}

namespace {

// Writes its number to a shared log when it is freed.
struct Logged
{
    // Borrowed log pointer, which must outlive the object.
    int number;
    std::vector<int> *freed;
    ~Logged() { freed->push_back(number); }
};

} // namespace

TEST(ObjectList, FreesItemsInIndexOrderSkippingNullOnes)
{
    std::vector<int> freed;
    auto list = std::make_unique<TObjectList<Logged>>();
    list->push_back(std::make_unique<Logged>(0, &freed));
    // A null in slot 1 lets the log check both the freeing order and that null entries are
    // skipped.
    list->push_back(nullptr);
    list->push_back(std::make_unique<Logged>(2, &freed));
    list->push_back(std::make_unique<Logged>(3, &freed));

    // After freeing the items, the owning pointer is null, so the second call finds nothing to do.
    FreeObjectList(list);
    EXPECT_EQ(freed, (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(list, nullptr);
    FreeObjectList(list); // a null list: nothing happens
}
