#include "platform/help/qt/QtHelpService.h"

#include "platform/ui/DialogService.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

namespace {

constexpr Qt::WindowFlags kHelpButtons =
    Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
// Over a modal dialog: a dialog window, which the window system keeps in front of the dialog it
// belongs to (a window of the plain kind would be told nothing of its owner).
constexpr Qt::WindowFlags kOwnedFlags = Qt::Dialog | kHelpButtons;
// Otherwise a window of the plain kind: a dialog window that belongs to no window is kept in
// front of every window of the program (the X11 platform names the whole program its owner).
constexpr Qt::WindowFlags kOwnFlags = Qt::Window | kHelpButtons;

} // namespace

THelpWindow::THelpWindow(const QString &title)
    : QWidget(nullptr, kOwnFlags), m_title(title), m_browser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("FormHelp"));
    setWindowTitle(m_title);
    m_browser->setObjectName(QStringLiteral("Browser"));
    m_browser->setOpenLinks(true);
    m_browser->setOpenExternalLinks(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    resize(760, 560);
    // The program ends when its main window closes, whether or not help is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
        const QString page = m_browser->documentTitle();
        setWindowTitle(page.isEmpty() ? m_title : page + QStringLiteral(" - ") + m_title);
    });
}

void THelpWindow::ShowPage(const QString &fileName)
{
    m_browser->setSearchPaths({QFileInfo(fileName).absolutePath()});
    m_browser->setSource(QUrl::fromLocalFile(fileName));
    QWidget *dialog = QApplication::activeModalWidget();
    if (dialog != m_owner) {
        // The window system learns the new owner when the window is shown again.
        if (isVisible())
            hide();
        SetOwner(dialog);
    }
    if (!m_placed) {
        // First shown centred on the window the operator works in, or on the screen; kept on the
        // screen with its title bar first, whatever the size of the window it is centred on.
        const QWidget *owner = QApplication::activeWindow();
        const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
        const QRect screenArea = screen ? screen->availableGeometry() : QRect();
        const QRect area = owner ? owner->frameGeometry() : screenArea;
        if (area.isValid()) {
            QPoint at = area.center() - rect().center();
            if (screenArea.isValid()) {
                const QSize size = frameGeometry().size();
                at.setX(qMax(screenArea.left(), qMin(at.x(), screenArea.right() + 1 - size.width())));
                at.setY(qMax(screenArea.top(), qMin(at.y(), screenArea.bottom() + 1 - size.height())));
            }
            move(at);
        }
        m_placed = true;
    }
    show();
    raise();
    activateWindow();
}

void THelpWindow::SetOwner(QWidget *owner)
{
    if (m_owner)
        m_owner->removeEventFilter(this);
    m_owner = owner;
    if (m_owner)
        m_owner->installEventFilter(this);
    const Qt::WindowFlags flags = m_owner ? kOwnedFlags : kOwnFlags;
    if (windowFlags() != flags) {
        // Another kind of window, where the window was.
        const QPoint at = pos();
        setWindowFlags(flags);
        move(at);
    }
    // A window that is a transient of the modal dialog is not blocked by it.
    winId();
    windowHandle()->setTransientParent(m_owner ? m_owner->windowHandle() : nullptr);
}

void THelpWindow::OwnerClosed()
{
    // The modal dialog still waiting, else none: help is then a window of its own.
    QWidget *beneath = QApplication::activeModalWidget();
    if (beneath && !beneath->isVisible())
        beneath = nullptr;
    if (!isVisible()) {
        SetOwner(beneath);
        return;
    }
    // Shown again for the window system to learn the new owner, brought to the front once,
    // leaving the window beneath the keys the closed dialog gave back.
    hide();
    SetOwner(beneath);
    setAttribute(Qt::WA_ShowWithoutActivating);
    show();
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    raise();
}

bool THelpWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Closed, not minimised (the window system hides the help with its owner then).
    if (watched == m_owner && event->type() == QEvent::Hide && !event->spontaneous())
        OwnerClosed();
    return QWidget::eventFilter(watched, event);
}

void THelpWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

QtHelpService::QtHelpService(QString folder, QString title) : m_folder(std::move(folder)), m_title(std::move(title))
{
}

QtHelpService::~QtHelpService() = default;

QString QtHelpService::PageFile(int topic) const
{
    return QDir(m_folder).filePath(QStringLiteral("%1.html").arg(topic));
}

void QtHelpService::ShowTopic(int topic)
{
    const QString file = PageFile(topic);
    if (!QFileInfo(file).isFile()) {
        MessageDlg(QStringLiteral("Błąd"),
                   QStringLiteral("Nie znaleziono strony pomocy (temat %1):\r%2")
                       .arg(topic)
                       .arg(QDir::toNativeSeparators(file)),
                   MsgIcon::Error, mbOK);
        return;
    }
    if (!m_window)
        m_window = std::make_unique<THelpWindow>(m_title);
    m_window->ShowPage(file);
}

void QtHelpService::OpenAddress(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() &&
        (scheme == QLatin1String("https") || scheme == QLatin1String("http") || scheme == QLatin1String("mailto")))
        QDesktopServices::openUrl(url);
}
