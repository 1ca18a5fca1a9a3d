#pragma once

// Shared by the pool-file reader tests: fixture paths, numbers with right check
// digits, a check that a reader refuses a file with a given error and text.

#include "tests/support/QStringPrinter.h"
#include "tests/support/ScriptedDialogs.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <ostream>
#include <typeinfo>
#include <utility>
#include <vector>

namespace importtest {

inline QString DataFile(const char *name)
{
    return QStringLiteral(BK_TEST_DATA_DIR "/import/") + QLatin1String(name);
}

// 20-digit numbers of one series (serials 101 to 104), one of another series.
inline const QString A1 = QStringLiteral("07123456789000010113");
inline const QString A2 = QStringLiteral("07123456789000010216");
inline const QString A3 = QStringLiteral("07123456789000010319");
inline const QString A4 = QStringLiteral("07123456789000010412");
inline const QString B = QStringLiteral("07999999999000050016");
inline const QString C = QStringLiteral("07555555555000000714");
// 22-digit numbers of one series, by serial.
inline const QString K100 = QStringLiteral("0107000001000000010084");
inline const QString K101 = QStringLiteral("0107000001000000010187");
inline const QString K102 = QStringLiteral("0107000001000000010280");
inline const QString K199 = QStringLiteral("0107000001000000019980");
inline const QString K300 = QStringLiteral("0107000001000000030082");
inline const QString K399 = QStringLiteral("0107000001000000039988");
// K199 with a wrong check digit.
inline const QString K199Wrong = QStringLiteral("0107000001000000019981");

struct RefusalCase
{
    const char *what;
    QByteArray xml;
    const std::type_info &type;
    QString text; // the text shown; empty: only a message is expected
};

// Constructing Reader over xml must raise an error of the case's class after showing
// exactly one plain message with the case's text.
template <class Reader> void ExpectRefused(const RefusalCase &c)
{
    SCOPED_TRACE(c.what);
    auto dialogs = ScriptedDialogs::Install();
    dialogs->AcceptPlainMessages();
    try {
        Reader reader(c.xml, QStringLiteral("test.xml"));
        ADD_FAILURE() << "accepted";
    } catch (const std::exception &e) {
        EXPECT_EQ(typeid(e).name(), std::string(c.type.name()));
    }
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    const MessageRequest &shown = dialogs->Messages()[0].request;
    EXPECT_EQ(shown.caption, ApplicationTitle());
    EXPECT_EQ(shown.buttons, MsgButtons(mbOK));
    if (!c.text.isEmpty()) {
        EXPECT_EQ(shown.text, c.text);
    }
}

// Every range a reader yields, with its record, until Next reports the end.
template <class Reader, class Info>
std::vector<std::pair<QString, QString>> ReadAll(Reader &reader, std::vector<Info> &infos)
{
    std::vector<std::pair<QString, QString>> ranges;
    QString start, stop;
    Info info;
    while (reader.Next(start, stop, info)) {
        ranges.emplace_back(start, stop);
        infos.push_back(info);
        if (ranges.size() > 1000)
            break;
    }
    return ranges;
}

} // namespace importtest
