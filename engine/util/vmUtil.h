#pragma once

// The wait cursor; freeing lists of owned objects.

#include <Qt>

#include <memory>
#include <vector>

// A cursor shape of the application-wide cursor.
using TCursor = Qt::CursorShape;
// The arrow with an hourglass, shown while the program works but stays usable.
inline constexpr TCursor crAppStart = Qt::BusyCursor;

// Shows a cursor for the whole application while it lives and puts back the cursor it
// found when it goes. Nested waits end in reverse order of creation, each restoring the
// cursor from before it. Without a GUI application object it does nothing.
class TShortWait
{
public:
    explicit TShortWait(TCursor cursor = crAppStart);
    ~TShortWait();
    TShortWait(const TShortWait &) = delete;
    TShortWait &operator=(const TShortWait &) = delete;

private:
    bool m_active = false;
};

// The shared handle of a wait: the wait ends when the last handle is dropped (reset()
// it before showing a message box, so the operator never answers under the wait cursor).
using IShortWait = std::shared_ptr<TShortWait>;

// Starts a wait with the given cursor: `IShortWait wait = StartShortWait();`
IShortWait StartShortWait(TCursor cursor = crAppStart);

// A list that owns its objects; an item may be null.
template <class T> using TObjectList = std::vector<std::unique_ptr<T>>;

// Frees the items of list in index order (null items are skipped), then empties it;
// the list itself stays.
template <class T> void ClearObjectList(TObjectList<T> &list)
{
    for (auto &item : list)
        item.reset();
    list.clear();
}

// Frees the items of list in index order, then the list itself, which leaves list null.
// A null list is left alone.
template <class T> void FreeObjectList(std::unique_ptr<TObjectList<T>> &list)
{
    if (!list)
        return;
    ClearObjectList(*list);
    list.reset();
}
