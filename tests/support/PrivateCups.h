#pragma once

// A CUPS scheduler of the test's own in a temporary folder, listening on a socket there, with
// queues whose backend writes each job into the folder: a printed job is then read back like a
// PDF printed to a file.

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <dlfcn.h>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

inline const QString QueueName = QStringLiteral("bkkolejka");
inline const QString PrinterDescription = QStringLiteral("/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd");

// Points the CUPS library of this process at a server (nullptr: back to the default). The
// library keeps the server it found first, so the environment alone is not enough once
// printers were listed.
inline void UseCupsServer(const QByteArray &server)
{
    if (server.isEmpty())
        qunsetenv("CUPS_SERVER");
    else
        qputenv("CUPS_SERVER", server);
    using SetServer = void (*)(const char *);
    void *library = dlopen("libcups.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (!library)
        library = dlopen("libcups.so.2", RTLD_NOW);
    if (!library)
        return;
    if (auto set = reinterpret_cast<SetServer>(dlsym(library, "cupsSetServer")))
        set(server.isEmpty() ? nullptr : server.constData());
    dlclose(library);
}

// A scheduler in a temporary folder, stopped when the object goes.
class PrivateCups
{
public:
    // settings: lines of the scheduler's configuration beside the test's own.
    explicit PrivateCups(const QString &settings = {})
    {
        if (!QFileInfo::exists(QStringLiteral("/usr/sbin/cupsd"))) {
            m_problem = QStringLiteral("cupsd is not installed (package cups-daemon)");
            return;
        }
        if (!QFileInfo::exists(PrinterDescription)) {
            m_problem = QStringLiteral("no generic PDF printer description (package cups-filters)");
            return;
        }
        // The scheduler's user must reach the folder and write its jobs there.
        QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                                QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                                QFileDevice::ReadOther | QFileDevice::ExeOther);
        QDir root(m_dir.path());
        for (const char *sub : {"spool", "cache", "run", "log", "lib/backend", "jobs"})
            root.mkpath(QString::fromLatin1(sub));
        for (const char *sub : {"filter", "daemon", "notifier", "driver"})
            QFile::link(QStringLiteral("/usr/lib/cups/") + QString::fromLatin1(sub),
                        Path("lib/") + QString::fromLatin1(sub));
        QFile::setPermissions(Path("jobs"), QFileDevice::Permissions(0x7777));
        Write(
            "lib/backend/bkplik",
            QStringLiteral("#!/bin/sh\n"
                           "if [ $# -eq 0 ]; then echo 'direct bkplik \"Unknown\" \"Zadania do plikow\"'; exit 0; fi\n"
                           "if [ -n \"$6\" ]; then cat \"$6\"; else cat; fi > \"%1/job-$1.part\" || exit 1\n"
                           "printf '%s\\n' \"$5\" > \"%1/job-$1.options\"\n"
                           "mv \"%1/job-$1.part\" \"%1/job-$1.pdf\"\n")
                .arg(Path("jobs")));
        QFile::setPermissions(Path("lib/backend/bkplik"), QFileDevice::Permissions(0x7555));
        Write("cupsd.conf", QStringLiteral("Listen %1\nLogLevel warn\nBrowsing No\n%2"
                                           "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                           "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                                           "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                                           "</Policy>\n")
                                .arg(Socket(), settings));
        QString user = QStringLiteral("lp");
        QString groupName = QStringLiteral("lp");
        if (geteuid() != 0) {
            if (const passwd *pw = getpwuid(geteuid()))
                user = QString::fromLocal8Bit(pw->pw_name);
            if (const struct group *gr = getgrgid(getegid()))
                groupName = QString::fromLocal8Bit(gr->gr_name);
        }
        Write("cups-files.conf",
              QStringLiteral("User %1\nGroup %2\nServerRoot %3\nRequestRoot %3/spool\nCacheDir %3/cache\n"
                             "StateDir %3/run\nTempDir %3/spool\nErrorLog %3/log/error_log\n"
                             "AccessLog %3/log/access_log\nPageLog %3/log/page_log\nServerBin %3/lib\n"
                             "DataDir /usr/share/cups\n")
                  .arg(user, groupName, m_dir.path()));
        m_scheduler.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_scheduler.start(QStringLiteral("/usr/sbin/cupsd"),
                          {QStringLiteral("-f"), QStringLiteral("-c"), Path("cupsd.conf"), QStringLiteral("-s"),
                           Path("cups-files.conf")});
        if (!m_scheduler.waitForStarted(5000)) {
            m_problem = QStringLiteral("cupsd did not start: ") + m_scheduler.errorString();
            return;
        }
        QElapsedTimer waited;
        waited.start();
        while (!QFileInfo::exists(Socket()) && waited.elapsed() < 10000 && m_scheduler.state() == QProcess::Running)
            QThread::msleep(20);
        if (!QFileInfo::exists(Socket())) {
            m_problem = QStringLiteral("cupsd did not open its socket: ") + Log();
            return;
        }
        UseCupsServer(Socket().toLocal8Bit());
        m_problem = AddQueue(QueueName, PrinterDescription);
    }
    // Adds a queue printing through the backend (the device's, else the one that writes each job
    // at once) with the printer description, and sets its defaults (lpadmin -o name=value);
    // answers what went wrong, empty when nothing.
    QString AddQueue(const QString &name, const QString &description, const QStringList &defaults = {},
                     const QString &device = QStringLiteral("bkplik:/"))
    {
        QStringList arguments{QStringLiteral("-p"), name,       QStringLiteral("-E"), QStringLiteral("-v"), device,
                              QStringLiteral("-P"), description};
        for (const QString &value : defaults)
            arguments << QStringLiteral("-o") << value;
        QProcess admin;
        admin.setProcessChannelMode(QProcess::MergedChannels);
        admin.start(QStringLiteral("lpadmin"), arguments);
        if (!admin.waitForFinished(20000) || admin.exitCode() != 0)
            return QStringLiteral("lpadmin failed: ") + QString::fromLocal8Bit(admin.readAll()) + Log();
        return QString();
    }
    // Adds a queue on a slow printer: "busy" takes a job whole at once and then stays busy for
    // the seconds, as a socket printer does; "pages" prints a page every so many seconds, telling
    // the print system of each, and stops when the job is cancelled. Both write the job into the
    // folder first. Answers what went wrong, empty when nothing.
    QString AddSlowQueue(const QString &name, const QString &kind, double seconds)
    {
        if (!QFileInfo::exists(Path("lib/backend/bkwolna"))) {
            Write("lib/backend/bkwolna",
                  QStringLiteral(
                      "#!/bin/sh\n"
                      "if [ $# -eq 0 ]; then echo 'direct bkwolna \"Unknown\" \"Wolna drukarka\"'; exit 0; fi\n"
                      "trap 'exit 0' TERM\n"
                      "mode=${DEVICE_URI#bkwolna:/}; kind=${mode%%/*}; seconds=${mode#*/}\n"
                      "if [ -n \"$6\" ]; then cat \"$6\"; else cat; fi > \"%1/job-$1.part\" || exit 1\n"
                      "mv \"%1/job-$1.part\" \"%1/job-$1.pdf\"\n"
                      "if [ \"$kind\" = busy ]; then sleep \"$seconds\" & wait $!; exit 0; fi\n"
                      "pages=$(pdfinfo \"%1/job-$1.pdf\" | sed -n 's/^Pages: *//p')\n"
                      "page=1\n"
                      "while [ \"$page\" -le \"$pages\" ]; do\n"
                      "  sleep \"$seconds\" & wait $!\n"
                      "  echo \"PAGE: total $page\" >&2\n"
                      "  page=$((page + 1))\n"
                      "done\n")
                      .arg(Path("jobs")));
            QFile::setPermissions(Path("lib/backend/bkwolna"), QFileDevice::Permissions(0x7555));
        }
        return AddQueue(name, PrinterDescription, {}, QStringLiteral("bkwolna:/%1/%2").arg(kind).arg(seconds));
    }
    // The address of the scheduler, for UseCupsServer.
    QByteArray Server() const { return Socket().toLocal8Bit(); }
    // A printer description of the folder: the stock one with lines of the test's own added.
    QString Description(const char *name, const QString &added)
    {
        QFile stock(PrinterDescription);
        if (!stock.open(QIODevice::ReadOnly))
            return QString();
        Write(name, QString::fromLatin1(stock.readAll()) + added);
        return Path(name);
    }
    // The stock printer description whose A4 paper has strips of these widths, in millimetres, along
    // the edges of the upright paper, where the printer prints nothing; clockwise: the description
    // has a landscape page turned onto the paper a quarter clockwise, not anticlockwise.
    QString DescriptionWithStrips(const char *name, double left, double top, double right, double bottom,
                                  bool clockwise = false)
    {
        QFile stock(PrinterDescription);
        if (!stock.open(QIODevice::ReadOnly))
            return QString();
        const auto points = [](double mm) { return mm * 72 / 25.4; };
        QString text = QString::fromLatin1(stock.readAll());
        text.replace(QRegularExpression(QStringLiteral("\\*ImageableArea A4/A4: \"[^\"]*\"")),
                     QStringLiteral("*ImageableArea A4/A4: \"%1 %2 %3 %4\"")
                         .arg(points(left), 0, 'f', 2)
                         .arg(points(bottom), 0, 'f', 2)
                         .arg(595 - points(right), 0, 'f', 2)
                         .arg(842 - points(top), 0, 'f', 2));
        if (clockwise)
            text.replace(QStringLiteral("*LandscapeOrientation: Plus90"),
                         QStringLiteral("*LandscapeOrientation: Minus90"));
        Write(name, text);
        return Path(name);
    }
    // Adds a queue without a printer description, printing through the backend; answers what went
    // wrong, empty when nothing.
    QString AddQueueWithoutDescription(const QString &name)
    {
        QProcess admin;
        admin.setProcessChannelMode(QProcess::MergedChannels);
        admin.start(QStringLiteral("lpadmin"), {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                                                QStringLiteral("bkplik:/")});
        if (!admin.waitForFinished(20000) || admin.exitCode() != 0)
            return QStringLiteral("lpadmin failed: ") + QString::fromLocal8Bit(admin.readAll()) + Log();
        return QString();
    }
    ~PrivateCups()
    {
        UseCupsServer({});
        if (m_scheduler.state() != QProcess::NotRunning) {
            m_scheduler.terminate();
            if (!m_scheduler.waitForFinished(5000))
                m_scheduler.kill();
        }
    }
    PrivateCups(const PrivateCups &) = delete;
    PrivateCups &operator=(const PrivateCups &) = delete;

    // Why the scheduler is not usable; empty when it is.
    const QString &Problem() const { return m_problem; }

    // The jobs written by the backend (each job-N.pdf beside job-N.options, the options the
    // backend received), waiting up to the timeout for count of them.
    QStringList Jobs(int count, int timeoutMs = 60000) const
    {
        QElapsedTimer waited;
        waited.start();
        QStringList jobs;
        do {
            jobs = QDir(Path("jobs")).entryList({QStringLiteral("job-*.pdf")}, QDir::Files, QDir::Name);
            if (jobs.size() >= count)
                break;
            QThread::msleep(50);
        } while (waited.elapsed() < timeoutMs);
        for (QString &job : jobs)
            job = Path("jobs/") + job;
        return jobs;
    }
    // The queue's jobs not yet printed (held, pending or printing), as lpstat lists them.
    QString PendingJobs() const
    {
        QProcess lpstat;
        lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-o")});
        lpstat.waitForFinished(20000);
        return QString::fromLocal8Bit(lpstat.readAllStandardOutput()).trimmed();
    }
    // The printer description the scheduler keeps for a queue.
    QString DescriptionFile(const QString &queue) const
    {
        return Path(QStringLiteral("ppd/") + queue + QStringLiteral(".ppd"));
    }
    // Runs a command of the print system's own (cupsdisable, cupsenable, lpadmin, ...) against the
    // scheduler; answers whether it succeeded.
    static bool Command(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        return process.waitForFinished(20000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }
    QString Log() const
    {
        QFile log(Path("log/error_log"));
        return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();
    }

private:
    QString Path(const QString &name) const { return m_dir.filePath(name); }
    QString Path(const char *name) const { return Path(QString::fromLatin1(name)); }
    QString Socket() const { return Path("run/cups.sock"); }
    void Write(const char *name, const QString &text)
    {
        QFile file(Path(name));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(text.toLocal8Bit());
    }

    QTemporaryDir m_dir;
    QProcess m_scheduler;
    QString m_problem;
};
