#include "app/shell/bkRtfText.h"

#include "platform/rtl/Windows1250.h"

#include <QByteArrayView>

#include <optional>
#include <vector>

namespace {

// Groups whose text is not part of the document when one of these words opens them.
constexpr const char *kSkippedDestinations[] = {
    "fonttbl",      "colortbl",  "stylesheet", "info",       "pict",
    "header",       "headerl",   "headerr",    "headerf",    "footer",
    "footerl",      "footerr",   "footerf",    "listtable",  "listoverridetable",
    "rsidtbl",      "generator", "xmlnstbl",   "themedata",  "colorschememapping",
    "latentstyles", "datastore", "object",     "fldinst",    "filetbl",
    "revtbl",       "pgdsctbl",  "footnote",   "nonshppict",
};

// Control words that stand for one character.
struct SymbolWord
{
    const char *word;
    char16_t character;
};
constexpr SymbolWord kSymbolWords[] = {
    {"emdash", 0x2014}, {"endash", 0x2013},    {"bullet", 0x2022},    {"lquote", 0x2018},
    {"rquote", 0x2019}, {"ldblquote", 0x201C}, {"rdblquote", 0x201D},
};

struct GroupState
{
    bool skip = false;       // the group's text is left out
    int unicodeFallback = 1; // characters that follow each \uN as its fallback (\ucN)
};

class RtfReader
{
public:
    explicit RtfReader(const QByteArray &rtf) : m_in(rtf) {}

    QString Read()
    {
        // Every step adds at most one character, so reading ends as soon as the limit is reached.
        while (m_pos < m_in.size() && m_out.size() < RtfMaxChars) {
            const char c = m_in[m_pos++];
            // While m_tooDeep is above 0 each byte only moves the brace count, so the over-deep
            // group and all nested in it give no text and change no state.
            if (m_tooDeep > 0)
                SkipDeep(c);
            else if (c == '{')
                OpenGroup();
            else if (c == '}')
                CloseGroup();
            else if (c == '\\')
                ControlSymbolOrWord();
            else if (c != '\r' && c != '\n')
                Character(Windows1250Char(static_cast<unsigned char>(c)));
        }
        if (m_out.size() > RtfMaxChars)
            m_out.truncate(RtfMaxChars);
        return m_out;
    }

private:
    void SkipDeep(char c)
    {
        if (c == '\\')
            ++m_pos; // an escaped brace does not count
        else if (c == '{')
            ++m_tooDeep;
        else if (c == '}')
            --m_tooDeep;
    }

    void OpenGroup()
    {
        m_pendingFallback = 0;
        // At the depth limit the group is not pushed; m_tooDeep = 1 counts it, so its own closing
        // brace ends the skipping.
        if (static_cast<int>(m_stack.size()) >= RtfMaxDepth) {
            m_tooDeep = 1;
            return;
        }
        m_stack.push_back(m_state);
        m_groupStart = true;
    }

    void CloseGroup()
    {
        m_pendingFallback = 0;
        m_groupStart = false;
        // A closing brace with nothing open is ignored and leaves the state unchanged.
        if (m_stack.empty())
            return; // a stray closing brace
        m_state = m_stack.back();
        m_stack.pop_back();
    }

    void ControlSymbolOrWord()
    {
        // Only the first control in a group may mark it as skipped: in {\*\foo text}, \* sets skip
        // before \foo is read.
        const bool groupStart = m_groupStart;
        m_groupStart = false;
        if (m_pos >= m_in.size())
            return;
        const char c = m_in[m_pos];
        if (IsLetter(c)) {
            ControlWord(groupStart);
            return;
        }
        ++m_pos;
        switch (c) {
        case '\\':
        case '{':
        case '}':
            Character(QLatin1Char(c));
            break;
        case '\'':
            HexCharacter();
            break;
        case '*':
            if (groupStart)
                m_state.skip = true;
            break;
        case '~':
            Character(QChar(0x00A0));
            break;
        case '_':
            Character(QLatin1Char('-'));
            break;
        case '\r':
        case '\n':
            Emit(QLatin1Char('\n'));
            break;
        default:
            break; // \- (optional hyphen) and symbols without text
        }
    }

    void HexCharacter()
    {
        int value = 0;
        int digits = 0;
        // \'e9 gives 14 * 16 + 9 = 233 for Windows1250Char; with only one hex digit the digit is
        // consumed and nothing is written.
        while (digits < 2 && m_pos < m_in.size()) {
            const int d = HexDigit(m_in[m_pos]);
            if (d < 0)
                break;
            value = value * 16 + d;
            ++m_pos;
            ++digits;
        }
        if (digits == 2) // an escape cut short gives nothing
            Character(Windows1250Char(static_cast<unsigned char>(value)));
    }

    void ControlWord(bool groupStart)
    {
        const qsizetype start = m_pos;
        // A word is cut at 32 letters; any letters after that are read as text.
        while (m_pos < m_in.size() && IsLetter(m_in[m_pos]) && m_pos - start < 32)
            ++m_pos;
        const QByteArrayView word(m_in.constData() + start, m_pos - start);
        std::optional<long long> parameter;
        bool negative = false;
        if (m_pos < m_in.size() && m_in[m_pos] == '-') {
            negative = true;
            ++m_pos;
        }
        const qsizetype digitsStart = m_pos;
        long long value = 0;
        while (m_pos < m_in.size() && m_in[m_pos] >= '0' && m_in[m_pos] <= '9') {
            // Only the first 10 digits are summed, so the value fits a long long; the rest are
            // consumed and ignored.
            if (m_pos - digitsStart < 10)
                value = value * 10 + (m_in[m_pos] - '0');
            ++m_pos;
        }
        if (m_pos > digitsStart)
            parameter = negative ? -value : value;
        // A single space after the word is taken with it; a second space is text.
        if (m_pos < m_in.size() && m_in[m_pos] == ' ')
            ++m_pos; // the delimiter belongs to the word

        // A destination word later in a group skips nothing and, matching no symbol, is ignored.
        if (groupStart && IsSkippedDestination(word)) {
            m_state.skip = true;
            return;
        }
        if (word == "par" || word == "line" || word == "sect" || word == "page" || word == "row")
            Emit(QLatin1Char('\n'));
        else if (word == "tab" || word == "cell")
            Emit(QLatin1Char('\t'));
        else if (word == "u" && parameter)
            UnicodeCharacter(*parameter);
        else if (word == "uc" && parameter)
            m_state.unicodeFallback = static_cast<int>(qBound(0LL, *parameter, 16LL));
        else if (word == "bin" && parameter)
            m_pos += qBound(0LL, *parameter, static_cast<long long>(m_in.size() - m_pos));
        else if (const char16_t symbol = Symbol(word))
            Character(QChar(symbol));
    }

    void UnicodeCharacter(long long code)
    {
        if (code < 0)
            code += 65536;
        if (code < 0 || code > 0xFFFF)
            code = 0xFFFD;
        Emit(QChar(static_cast<char16_t>(code)));
        m_pendingFallback = m_state.unicodeFallback;
    }

    // A character of the text, unless it is the fallback of a \uN character.
    void Character(QChar c)
    {
        // Any text ends the group start, so a later \* in the group does not skip it.
        m_groupStart = false;
        if (m_pendingFallback > 0) {
            --m_pendingFallback;
            return;
        }
        Emit(c);
    }

    void Emit(QChar c)
    {
        // Skipped groups still go through every state change; only their output is left out.
        if (!m_state.skip)
            m_out.append(c);
    }

    static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

    static int HexDigit(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    // The character of a symbol word; 0 for any other word.
    static char16_t Symbol(QByteArrayView word)
    {
        for (const SymbolWord &symbol : kSymbolWords)
            if (word == symbol.word)
                return symbol.character;
        return 0;
    }

    static bool IsSkippedDestination(QByteArrayView word)
    {
        for (const char *name : kSkippedDestinations)
            if (word == name)
                return true;
        return false;
    }

    // Only a reference is held, so the reader must not outlive the array; RtfToText uses it within
    // one expression.
    const QByteArray &m_in;
    qsizetype m_pos = 0;
    QString m_out;
    GroupState m_state;
    std::vector<GroupState> m_stack;
    int m_tooDeep = 0;         // groups opened beyond the depth limit and not yet closed
    int m_pendingFallback = 0; // fallback characters of a \uN still to drop
    bool m_groupStart = false; // nothing read yet in the group just opened
};

} // namespace

QString RtfToText(const QByteArray &rtf)
{
    // Input that does not start with {\rtf is taken as plain text, decoded and cut to RtfMaxChars.
    if (!rtf.startsWith("{\\rtf"))
        return DecodeUtf8OrWindows1250(rtf).left(RtfMaxChars);
    return RtfReader(rtf).Read();
}
