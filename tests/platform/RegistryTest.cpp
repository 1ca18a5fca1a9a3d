/*
 * Tests TRegistry against a settings file in a temporary folder, to which RegistryRedirect points
 * the store for the life of each test. Opening a key creates it only when asked. Texts written by
 * one TRegistry are read back by a new one. A stored value that is not a text, or a store that
 * cannot be written, raises ERegistryError.
 */
#include "platform/settings/Registry.h"
#include "tests/support/QStringPrinter.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class RegistryTest : public ::testing::Test
{
protected:
    // Members initialise in declaration order, so the folder exists before the file name is taken
    // from it, and the redirect is made from that name.
    QTemporaryDir m_dir;
    QString m_file = m_dir.filePath(QStringLiteral("registry.conf"));
    RegistryRedirect m_redirect{m_file};
};

} // namespace

TEST_F(RegistryTest, ReadingAMissingKeyCreatesNothing)
{
    TRegistry registry;
    // Without create, a missing key does not open. With create it opens, yet reading from it
    // writes no file.
    EXPECT_FALSE(registry.OpenKey(QStringLiteral("Software\\Bralkor Pro"), false));
    EXPECT_TRUE(registry.OpenKey(QStringLiteral("Software\\Bralkor Pro"), true));
    EXPECT_FALSE(registry.ValueExists(QStringLiteral("xmzdir")));
    EXPECT_EQ(registry.ReadString(QStringLiteral("xmzdir")), QString());
    registry.CloseKey();
    EXPECT_FALSE(QFile::exists(m_file));
}

TEST_F(RegistryTest, TextsComeBackAsWrittenUnderTheirKey)
{
    // Commas, quotes, Polish letters and backslashes must not turn the text into a list or lose it.
    const QString folders[] = {QStringLiteral("/home/ala/pule, 2024"), QStringLiteral("/dane/Łódź \"NFZ\""),
                               QStringLiteral("C:\\pule\\"), QString()};
    // Each text is written by a registry destroyed at the end of the inner block and read by a new
    // one, so it must come back from the stored file.
    for (const QString &folder : folders) {
        {
            TRegistry registry;
            ASSERT_TRUE(registry.OpenKey(QStringLiteral("Software\\Bralkor Pro"), true));
            registry.WriteString(QStringLiteral("xmzdir"), folder);
        }
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(QStringLiteral("Software\\Bralkor Pro"), false));
        EXPECT_TRUE(registry.ValueExists(QStringLiteral("xmzdir")));
        EXPECT_EQ(registry.ReadString(QStringLiteral("xmzdir")), folder);
        // Another key must not see the value written under the first one.
        ASSERT_TRUE(registry.OpenKey(QStringLiteral("Software\\Inny"), true));
        EXPECT_FALSE(registry.ValueExists(QStringLiteral("xmzdir")));
    }
}

TEST_F(RegistryTest, AValueThatIsNoTextIsAnError)
{
    QFile file(m_file);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // An unquoted comma in a hand-written value, which ReadString must refuse with ERegistryError
    // instead of returning it as text.
    file.write("[Software]\nBralkor%20Pro\\xmzdir=a, b\n");
    file.close();
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(QStringLiteral("Software\\Bralkor Pro"), false));
    EXPECT_THROW(registry.ReadString(QStringLiteral("xmzdir")), ERegistryError);
}

TEST_F(RegistryTest, AStoreThatCannotBeWrittenIsAnError)
{
    // A folder where the file should be: the store cannot be written, whoever runs the test.
    RegistryRedirect intoAFolder(m_dir.path());
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(QStringLiteral("Software\\Bralkor Pro"), true));
    // The inner redirect points the store at the folder itself, so the write throws.
    EXPECT_THROW(registry.WriteString(QStringLiteral("xmzdir"), QStringLiteral("/tmp")), ERegistryError);
}
