/*
 * Holds the program's rules for what a run may ask of the print system, and turns the print
 * system's keywords into Polish words for the operator. AllowedSettings is the one table the rest
 * reads. SettingNamed matches a name against either of its names, and IsAllowedPrinterOption and
 * RunJobOptions build on that match. RunJobOptions sends paper and orientation first, then the
 * chosen settings, then fixed values that pin one copy of every page at full size. ValueLabel,
 * StateReasonWords and RefusalWords look keywords up in static word tables through WordsFor,
 * falling back to the keyword or a general phrase when a table has no entry.
 */
#include "platform/print/PrintPolicy.h"

#include <algorithm>

namespace {

// The largest page number the print system takes: "every page" as a range.
constexpr auto kEveryPage = "1-2147483647";

// The allowed setting that name sets, and whether name is the description's option for it.
struct TSettingName
{
    const TAllowedSetting *Setting = nullptr;
    bool OfDescription = false;
};
// Searches the settings in table order and returns the first match; within one entry Name is tried
// before Description, so a name equal to both gives OfDescription false. An unknown or empty name
// gives a null Setting. Example: "inputslot" matches "InputSlot" without regard to case and gives
// the media-source entry with OfDescription true.
TSettingName SettingNamed(const QString &name)
{
    for (const auto &allowed : AllowedSettings()) {
        if (name.compare(QLatin1String(allowed.Name), Qt::CaseInsensitive) == 0)
            return {&allowed, false};
        if (name.compare(QLatin1String(allowed.Description), Qt::CaseInsensitive) == 0)
            return {&allowed, true};
    }
    return {};
}

// Our own words for a keyword of the print system.
struct TWords
{
    const char *Keyword;
    const char *Words;
};

// Compares exactly and with letter case, unlike SettingNamed; the first matching entry wins. An
// empty result means no entry, and every caller tests isEmpty to fall back to something else. N is
// deduced from the array, so any of the tables below can be passed.
template <std::size_t N> QString WordsFor(const TWords (&words)[N], const QString &keyword)
{
    for (const auto &entry : words) {
        if (keyword == QLatin1String(entry.Keyword))
            return QString::fromUtf8(entry.Words);
    }
    return QString();
}

// Read by ValueLabel for media-source; values of the form "tray-N" are turned into words before
// this table is consulted.
constexpr TWords kSourceWords[] = {
    {"auto", "wybór automatyczny"},      {"main", "podajnik główny"},
    {"manual", "podawanie ręczne"},      {"by-pass-tray", "podajnik uniwersalny"},
    {"envelope", "podajnik kopert"},     {"large-capacity", "podajnik o dużej pojemności"},
    {"alternate", "podajnik dodatkowy"}, {"top", "podajnik górny"},
    {"middle", "podajnik środkowy"},     {"bottom", "podajnik dolny"},
    {"rear", "podajnik tylny"},          {"side", "podajnik boczny"},
};
constexpr TWords kTypeWords[] = {
    {"auto", "wybór automatyczny"},
    {"stationery", "papier zwykły"},
    {"stationery-lightweight", "papier cienki"},
    {"stationery-heavyweight", "papier gruby"},
    {"stationery-letterhead", "papier firmowy"},
    {"stationery-recycled", "papier z recyklingu"},
    {"cardstock", "karton"},
    {"labels", "etykiety"},
    {"envelope", "koperty"},
    {"transparency", "folia"},
    {"photographic", "papier fotograficzny"},
    {"photographic-glossy", "papier fotograficzny błyszczący"},
    {"photographic-matte", "papier fotograficzny matowy"},
};

// What the printer's states say; a state not listed says nothing the job's state does not.
constexpr TWords kPrinterReasonWords[] = {
    {"paused", "drukarka jest wstrzymana"},
    {"moving-to-paused", "drukarka jest wstrzymywana"},
    {"stopping", "drukarka zatrzymuje się"},
    {"stopped-partly", "drukarka działa tylko częściowo"},
    {"shutdown", "drukarka jest wyłączona"},
    {"deactivated", "drukarka jest wyłączona w systemie druku"},
    {"hold-new-jobs", "drukarka wstrzymuje nowe zadania"},
    {"offline", "drukarka nie jest dostępna (wyłączona albo odłączona)"},
    {"timed-out", "drukarka nie odpowiada"},
    {"connecting-to-device", "system druku łączy się z drukarką"},
    {"cups-waiting-for-job-completed", "drukarka kończy poprzednie zadanie"},
    {"media-empty", "w drukarce brak papieru"},
    {"media-needed", "drukarka czeka na papier"},
    {"media-low", "w drukarce kończy się papier"},
    {"media-jam", "papier zaciął się w drukarce"},
    {"input-tray-missing", "w drukarce brak podajnika papieru"},
    {"output-tray-missing", "w drukarce brak tacy odbiorczej"},
    {"output-area-almost-full", "taca odbiorcza drukarki jest prawie pełna"},
    {"output-area-full", "taca odbiorcza drukarki jest pełna"},
    {"door-open", "drzwiczki drukarki są otwarte"},
    {"cover-open", "pokrywa drukarki jest otwarta"},
    {"interlock-open", "blokada drukarki jest otwarta"},
    {"toner-low", "w drukarce kończy się toner"},
    {"toner-empty", "w drukarce brak tonera"},
    {"marker-supply-low", "w drukarce kończy się tusz lub toner"},
    {"marker-supply-empty", "w drukarce brak tuszu lub tonera"},
    {"marker-waste-almost-full", "pojemnik na zużyty toner lub tusz jest prawie pełny"},
    {"marker-waste-full", "pojemnik na zużyty toner lub tusz jest pełny"},
    {"opc-near-eol", "bęben drukarki trzeba będzie wkrótce wymienić"},
    {"opc-life-over", "bęben drukarki jest zużyty"},
    {"fuser-over-temp", "utrwalacz drukarki jest przegrzany"},
    {"fuser-under-temp", "utrwalacz drukarki jest za zimny"},
    {"spool-area-full", "w systemie druku brak miejsca na zadania"},
    {"cups-missing-filter", "systemowi druku brakuje filtra tej drukarki"},
    {"cups-insecure-filter", "system druku odrzucił filtr tej drukarki jako niebezpieczny"},
};
// StateReasonWords looks each job reason up here exactly as reported; a reason not listed adds no
// phrase.
constexpr TWords kJobReasonWords[] = {
    {"job-hold-until-specified", "zadanie jest wstrzymane do czasu jego zwolnienia"},
    {"cups-held-for-authentication", "zadanie czeka na uwierzytelnienie"},
    {"job-suspended", "zadanie jest zawieszone"},
    {"printer-stopped", "drukarka jest wstrzymana"},
    {"printer-stopped-partly", "drukarka działa tylko częściowo"},
    {"resources-are-not-ready", "drukarka czeka na materiały"},
    {"job-canceled-by-user", "zadanie anulował użytkownik"},
    {"job-canceled-by-operator", "zadanie anulował administrator drukarki"},
    {"job-canceled-at-device", "zadanie anulowano na drukarce"},
    {"aborted-by-system", "system druku przerwał zadanie"},
    {"job-completed-with-errors", "zadanie zakończyło się z błędami"},
    {"job-completed-with-warnings", "zadanie zakończyło się z ostrzeżeniami"},
    {"document-format-error", "drukarka nie umiała odczytać dokumentu"},
    {"unsupported-document-format", "drukarka nie obsługuje formatu dokumentu"},
};

// Texts of the print system that our words already say.
constexpr const char *kSaidTexts[] = {"paused", "stopped"};

constexpr TWords kRefusalWords[] = {
    {"server-error-not-accepting-jobs", "drukarka nie przyjmuje zadań"},
    {"server-error-printer-is-deactivated", "drukarka jest wyłączona w systemie druku"},
    {"client-error-not-found", "system druku nie zna tej drukarki ani tego zadania"},
    {"client-error-forbidden", "brak uprawnień do tej drukarki"},
    {"client-error-not-authorized", "brak uprawnień do tej drukarki"},
    {"client-error-not-authenticated", "system druku wymaga uwierzytelnienia"},
    {"client-error-document-format-not-supported", "drukarka nie przyjmuje plików PDF"},
    {"client-error-request-entity-too-large", "wydruk jest za duży dla systemu druku"},
    {"client-error-not-possible", "system druku nie może tego zrobić"},
    {"client-error-timeout", "system druku nie doczekał się danych"},
    {"server-error-busy", "system druku jest zajęty"},
    {"server-error-too-many-jobs", "w systemie druku jest za dużo zadań"},
    {"server-error-service-unavailable", "system druku nie odpowiada"},
    {"server-error-internal-error", "system druku nie odpowiada albo zgłosił błąd"},
};

// A printer state without its severity suffix.
QString WithoutSeverity(const QString &reason)
{
    // Only the first matching suffix is removed, e.g. "media-jam-error" becomes "media-jam"; a
    // reason without any of the three is returned as it is.
    for (const char *suffix : {"-error", "-warning", "-report"}) {
        if (reason.endsWith(QLatin1String(suffix)))
            return reason.chopped(int(qstrlen(suffix)));
    }
    return reason;
}

} // namespace

const std::vector<TAllowedSetting> &AllowedSettings()
{
    // Built once on the first call and never changed, so pointers into it, as SettingNamed
    // returns, stay valid. Its order is both the window's order and the order SettingNamed
    // searches.
    static const std::vector<TAllowedSetting> settings = {
        {"media-source", "InputSlot", "Podajnik papieru", true},
        {"media-type", "MediaType", "Rodzaj nośnika", true},
        {"print-quality", "cupsPrintQuality", "Jakość wydruku", false},
        {"printer-resolution", "Resolution", "Rozdzielczość", false},
        {"print-color-mode", "ColorModel", "Kolor", false},
    };
    return settings;
}

const QStringList &AllowedPrinterOptions()
{
    // Filled once from the Name of each setting only, so description option names such as
    // "InputSlot" are absent here although IsAllowedPrinterOption accepts them.
    static const QStringList names = [] {
        QStringList list;
        for (const auto &setting : AllowedSettings())
            list << QString::fromLatin1(setting.Name);
        return list;
    }();
    return names;
}

bool IsAllowedPrinterOption(const QString &name)
{
    return SettingNamed(name).Setting != nullptr;
}

bool IsOneWord(const QString &value)
{
    // Each of these characters, like any white space, would end the value or split a member of
    // media-col. An empty value is refused too, so "A4 plain" and "" both give false.
    static const QString kSeparators = QStringLiteral("{}=,'\"\\");
    return !value.isEmpty() &&
           std::none_of(value.begin(), value.end(), [](QChar c) { return c.isSpace() || kSeparators.contains(c); });
}

TJobOptions RunJobOptions(const QString &paperKey, bool landscape, const TJobOptions &chosen)
{
    TJobOptions options;
    // The paper and orientation lead the list; orientation-requested uses the IPP codes 3 for
    // portrait and 4 for landscape.
    options.emplace_back(QStringLiteral("media"), paperKey);
    options.emplace_back(QStringLiteral("orientation-requested"),
                         landscape ? QStringLiteral("4") : QStringLiteral("3"));
    // The chosen settings: a description's options by their own names; the print system's media
    // source and type inside media-col, where a description's queue reads them too; the others by
    // the print system's names.
    QStringList mediaCol;
    // Every chosen pair is kept in its order, duplicates included. Example:
    // {"media-source","tray-2"} and {"MediaType","Plain"} give "MediaType=Plain" as an option of
    // its own and "media-source=tray-2" inside media-col.
    for (const auto &[name, value] : chosen) {
        const TSettingName named = SettingNamed(name);
        // An unknown name or a value that is not one word is dropped here, which also drops empty
        // values.
        if (!named.Setting || !IsOneWord(value))
            continue;
        if (named.OfDescription)
            options.emplace_back(QString::fromLatin1(named.Setting->Description), value);
        else if (named.Setting->InMediaCol)
            mediaCol << QString::fromLatin1(named.Setting->Name) + u'=' + value;
        else
            options.emplace_back(QString::fromLatin1(named.Setting->Name), value);
    }
    // Added only when a source or type was chosen by the print system's name; members are joined
    // by spaces inside braces, e.g. "{media-source=tray-2 media-type=labels}".
    if (!mediaCol.isEmpty())
        options.emplace_back(QStringLiteral("media-col"), u'{' + mediaCol.join(u' ') + u'}');
    // Every sheet once, at its size, one to a side, printed now. The print system's filters also
    // read older names of their own (a queue may hold a default for any of them, and the filter
    // prefers "landscape" to "orientation-requested"), so those are stated too.
    options.emplace_back(QStringLiteral("landscape"), landscape ? QStringLiteral("true") : QStringLiteral("false"));
    options.emplace_back(QStringLiteral("copies"), QStringLiteral("1"));
    options.emplace_back(QStringLiteral("page-ranges"), QString::fromLatin1(kEveryPage));
    options.emplace_back(QStringLiteral("page-set"), QStringLiteral("all"));
    options.emplace_back(QStringLiteral("number-up"), QStringLiteral("1"));
    options.emplace_back(QStringLiteral("number-up-layout"), QStringLiteral("lrtb"));
    options.emplace_back(QStringLiteral("page-border"), QStringLiteral("none"));
    options.emplace_back(QStringLiteral("sides"), QStringLiteral("one-sided"));
    options.emplace_back(QStringLiteral("booklet"), QStringLiteral("off"));
    options.emplace_back(QStringLiteral("mirror"), QStringLiteral("false"));
    options.emplace_back(QStringLiteral("print-scaling"), QStringLiteral("none"));
    options.emplace_back(QStringLiteral("fit-to-page"), QStringLiteral("false"));
    options.emplace_back(QStringLiteral("fitplot"), QStringLiteral("false"));
    options.emplace_back(QStringLiteral("scaling"), QStringLiteral("100"));
    options.emplace_back(QStringLiteral("natural-scaling"), QStringLiteral("100"));
    options.emplace_back(QStringLiteral("job-hold-until"), QStringLiteral("no-hold"));
    return options;
}

// Exact names compared without letter case; a name that merely contains "copies" does not count.
bool CountsCopies(const QString &option)
{
    return option.compare(QLatin1String("copies"), Qt::CaseInsensitive) == 0 ||
           option.compare(QLatin1String("JCLQty"), Qt::CaseInsensitive) == 0;
}

QString ValueLabel(const QString &option, const QString &value, const QString &localized)
{
    const QString &own = localized;
    // For a tray or type the queue's text wins only when it differs from the raw value; a
    // localization that just echoes the keyword is treated as none.
    const bool trayOrType = option == QLatin1String("media-source") || option == QLatin1String("media-type");
    if (trayOrType && !own.isEmpty() && own != value)
        return own;
    if (option == QLatin1String("media-source")) {
        // "tray-3" becomes "podajnik 3": mid(5) skips the five letters of "tray-".
        if (value.startsWith(QLatin1String("tray-")))
            return QStringLiteral("podajnik ") + value.mid(5);
        const QString words = WordsFor(kSourceWords, value);
        // A source not in the table keeps its keyword with hyphens turned to spaces, e.g. "side-2"
        // gives "side 2".
        return words.isEmpty() ? QString(value).replace(u'-', u' ') : words;
    }
    if (option == QLatin1String("media-type")) {
        const QString words = WordsFor(kTypeWords, value);
        return words.isEmpty() ? QString(value).replace(u'-', u' ') : words;
    }
    // Only the codes 3, 4 and 5 have words; any other quality falls through to the last line.
    if (option == QLatin1String("print-quality")) {
        if (value == QLatin1String("3"))
            return QStringLiteral("robocza");
        if (value == QLatin1String("4"))
            return QStringLiteral("normalna");
        if (value == QLatin1String("5"))
            return QStringLiteral("wysoka");
    } else if (option == QLatin1String("print-color-mode")) {
        if (value == QLatin1String("color"))
            return QStringLiteral("kolorowy");
        if (value == QLatin1String("monochrome"))
            return QStringLiteral("czarno-biały");
        if (value == QLatin1String("auto"))
            return QStringLiteral("automatyczny");
    } else if (option == QLatin1String("printer-resolution")) {
        // Collapses equal resolutions: "600x600dpi" has x at 3 and the first 'd' at 7, both sides
        // are "600", so it becomes "600dpi" and then "600 dpi". "600x1200dpi" keeps both sides and
        // becomes "600 × 1200 dpi".
        QString text = value;
        const qsizetype x = text.indexOf(u'x');
        const qsizetype unit = text.indexOf(u'd');
        if (x > 0 && unit > x && text.mid(0, x) == text.mid(x + 1, unit - x - 1))
            text = text.mid(0, x) + text.mid(unit);
        return text.replace(u'x', QStringLiteral(" × ")).replace(QStringLiteral("dp"), QStringLiteral(" dp"));
    }
    // For other options, and codes without words, the queue's text is used when there is one, else
    // the raw value.
    return own.isEmpty() ? value : own;
}

// Phrases come in a fixed order: printer gone, not accepting, job reasons, printer reasons, then
// the message. add drops empty phrases and repeats, so the job reason "printer-stopped" and the
// printer reason "paused", which share one phrase, yield it once.
QString StateReasonWords(const TStateReport &report)
{
    QStringList phrases;
    auto add = [&phrases](const QString &phrase) {
        if (!phrase.isEmpty() && !phrases.contains(phrase))
            phrases << phrase;
    };
    if (!report.PrinterKnown)
        add(QStringLiteral("drukarki nie ma już w systemie druku"));
    if (!report.Accepting)
        add(QStringLiteral("drukarka nie przyjmuje nowych zadań"));
    for (const QString &reason : report.JobReasons)
        add(WordsFor(kJobReasonWords, reason));
    for (const QString &reason : report.PrinterReasons) {
        const QString state = WithoutSeverity(reason);
        QString words = WordsFor(kPrinterReasonWords, state);
        // A state not in the table gets a phrase of its own only with the -error suffix, quoting
        // the state without it; an unlisted -warning, -report or bare state says nothing.
        if (words.isEmpty() && reason.endsWith(QLatin1String("-error")))
            words = QStringLiteral("drukarka zgłasza błąd „%1”").arg(state);
        add(words);
    }
    // The trailing dots are stripped only for the comparison: "Paused." matches "paused" and is
    // left out, while any other message is appended trimmed but with its dots.
    const QString message = report.Message.trimmed();
    QString bare = message;
    while (bare.endsWith(u'.'))
        bare.chop(1);
    const bool said = std::any_of(std::begin(kSaidTexts), std::end(kSaidTexts), [&bare](const char *text) {
        return bare.compare(QLatin1String(text), Qt::CaseInsensitive) == 0;
    });
    if (!message.isEmpty() && !said)
        phrases << QStringLiteral("komunikat systemu druku: „%1”").arg(message);
    // An empty string when no phrase was added.
    return phrases.join(QStringLiteral("; "));
}

QString RefusalWords(const QString &status, const QString &systemText)
{
    // An unknown status falls back to a general refusal phrase.
    QString words = WordsFor(kRefusalWords, status);
    if (words.isEmpty())
        words = QStringLiteral("system druku odmówił");
    const QString text = systemText.trimmed();
    // The system's text is appended in parentheses unless it is empty or merely repeats the
    // status, e.g. "server-error-busy" with "Busy" gives "system druku jest zajęty (Busy)".
    if (text.isEmpty() || text == status)
        return words;
    return words + QStringLiteral(" (%1)").arg(text);
}
