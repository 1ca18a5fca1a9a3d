#include "app/shell/bkRtfText.h"
#include "platform/rtl/Windows1250.h"
#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

TEST(RtfText, GivesTheDocumentsText)
{
    struct Case
    {
        const char *rtf;
        const char16_t *text;
    };
    const Case cases[] = {
        // Paragraphs, lines and tabs; the delimiter blank of a control word is not text.
        {"{\\rtf1\\ansi Pierwszy\\par Drugi\\line trzeci\\tab koniec}", u"Pierwszy\nDrugi\ntrzeci\tkoniec"},
        // Polish letters as windows-1250 bytes, in either case of hex digits.
        {"{\\rtf1\\ansi\\ansicpg1250 Za\\'bf\\'f3\\'b3\\'e6 g\\'EA\\'9Cl\\'b9 ja\\'9f\\'f1 \\'a3\\'8c\\'af\\'8f}",
         u"Zażółć gęślą jaźń ŁŚŻŹ"},
        // Unicode characters with their fallback dropped (one by default, \ucN otherwise).
        {"{\\rtf1 \\u321?\\u243?d\\'9f {\\uc2\\u8222\\'84\\'84cytat\\u8221\"}}", u"Łódź „cytat”"},
        // Tables, the document's information and ignorable destinations are left out.
        {"{\\rtf1{\\fonttbl{\\f0\\fswiss Tahoma;}}{\\colortbl;\\red0\\green0\\blue0;}{\\*\\generator Pisak;}"
         "{\\info{\\title Licencja}}\\f0\\fs20 Tekst}",
         u"Tekst"},
        // Escaped braces and backslash, symbols and a raw byte of the code page.
        {"{\\rtf1 a\\{b\\}c\\\\d\\emdash e\\~f \xb9}", u"a{b}c\\d\u2014e\u00a0f ą"},
        // Malformed: an unclosed group, a stray brace, a cut escape.
        {"{\\rtf1 Ala {\\b ma} kota}} i psa\\'4", u"Ala ma kota i psa"},
        {"{\\rtf1 Ala {\\i ma", u"Ala ma"},
        {"{\\rtf1 koniec\\", u"koniec"},
        // Not rich text at all: the file's plain text.
        {"Zwyk\xb3y tekst", u"Zwykły tekst"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rtf);
        EXPECT_EQ(RtfToText(QByteArray(c.rtf)), QString::fromUtf16(c.text));
    }
}

TEST(RtfText, DeepNestingIsLeftOutAndTheRestRead)
{
    QByteArray rtf = "{\\rtf1 przed ";
    for (int i = 0; i < 100000; ++i)
        rtf += "{\\b ";
    rtf += "g\\{\\}\\\\ukryte";
    for (int i = 0; i < 100000; ++i)
        rtf += '}';
    rtf += " po}";
    EXPECT_EQ(RtfToText(rtf), QStringLiteral("przed  po"));
}

TEST(RtfText, TextFilesAreUtf8OrWindows1250)
{
    EXPECT_EQ(DecodeUtf8OrWindows1250(QByteArray("\xef\xbb\xbfwersja 9.01: poprawki \xc5\x82\xc3\xb3")),
              QStringLiteral("wersja 9.01: poprawki łó"));
    EXPECT_EQ(DecodeUtf8OrWindows1250(QByteArray("wersja 9.01: poprawki \xb3\xf3")),
              QStringLiteral("wersja 9.01: poprawki łó"));
    EXPECT_EQ(FromWindows1250(QByteArray("\x80\x81\xa5\xff")), QString::fromUtf16(u"€\ufffdĄ˙"));
}
