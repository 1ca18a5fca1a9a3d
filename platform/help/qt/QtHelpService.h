#pragma once

#include "platform/help/HelpService.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class QTextBrowser;

// The window that shows the help pages: one page at a time, links between pages followed.
// Help asked for while a modal dialog is open belongs to that dialog: it stands above it and
// takes the mouse and the keys while the dialog waits (a window of its own would be blocked
// until the dialog closed). When that dialog closes, the help stays open: it belongs to the
// modal dialog under it, if any, else it is a window of its own, brought to the front once and
// then stacked as any window (the main window, clicked, goes over it). It never keeps the
// program running.
class THelpWindow : public QWidget
{
    Q_OBJECT

public:
    explicit THelpWindow(const QString &title);

    // Shows the page file (an HTML file) and brings the window to the front; the first time
    // centred on the active window (or the screen). The window belongs to the modal dialog open
    // now, if any, else to no window. Esc closes the window.
    void ShowPage(const QString &fileName);
    QTextBrowser *Browser() const { return m_browser; }
    // The modal dialog the help belongs to; null when none.
    QWidget *Owner() const { return m_owner; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // Follows the owner's closing.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Makes owner (null: no window) the window the help belongs to.
    void SetOwner(QWidget *owner);
    // The owner closed: the help goes to the modal dialog beneath it, or to no window.
    void OwnerClosed();

    QString m_title;
    QTextBrowser *m_browser;
    QPointer<QWidget> m_owner; // not owned
    bool m_placed = false;
};

// The help of the program: the topic's page "<topic>.html" of the help folder in the program's
// help window. A missing page is reported as such; the window is not opened for it.
class QtHelpService : public IHelpService
{
public:
    // folder: where the pages are (the "help" folder beside the program); title: the program's title.
    QtHelpService(QString folder, QString title);
    ~QtHelpService() override;

    void ShowTopic(int topic) override;
    // Only web and mail addresses are handed to the desktop.
    void OpenAddress(const QString &address) override;

    // The page file of a topic.
    QString PageFile(int topic) const;
    // The help window once a page was shown; null before.
    THelpWindow *Window() const { return m_window.get(); }

private:
    QString m_folder;
    QString m_title;
    std::unique_ptr<THelpWindow> m_window;
};
