#include "app/import/bkPulaImportXML.h"

#include "engine/numbers/bkGlobals.h"
#include "platform/ui/DialogService.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

enum TColumn { colWybor, colOk, colStart, colStop, colLiczba, colProfil, colSwiadcz, colOpis, ColumnCount };

// The two pictures of the "ok" column: a range without a note, and one with a note.
QPixmap StatePicture(bool ok)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    if (ok) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x2e, 0x9d, 0x3a));
        painter.drawEllipse(QRectF(1, 1, 14, 14));
        painter.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(QPolygonF({QPointF(4.5, 8.5), QPointF(7, 11), QPointF(11.5, 5.5)}));
    } else {
        QPainterPath triangle;
        triangle.moveTo(8, 1);
        triangle.lineTo(15, 14.5);
        triangle.lineTo(1, 14.5);
        triangle.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xd9, 0x6b, 0x00));
        painter.drawPath(triangle);
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(7.1, 5, 1.8, 5.5));
        painter.drawRect(QRectF(7.1, 11.5, 1.8, 1.8));
    }
    return picture;
}

// The choice of a row's profile: every stored profile or "<nowy>", or a name typed in.
class TProfilDelegate : public QStyledItemDelegate
{
public:
    TProfilDelegate(const QStringList &names, QObject *parent) : QStyledItemDelegate(parent), m_names(names) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *editor = new QComboBox(parent);
        editor->setObjectName(QStringLiteral("EdProfil"));
        editor->setEditable(true);
        editor->setInsertPolicy(QComboBox::NoInsert);
        editor->addItems(m_names);
        editor->lineEdit()->setMaxLength(ProfilWidth);
        return editor;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        static_cast<QComboBox *>(editor)->setCurrentText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        model->setData(index, static_cast<QComboBox *>(editor)->currentText(), Qt::EditRole);
    }

private:
    const QStringList &m_names;
};

} // namespace

// The grid's rows: the ranges the importer listed.
class TPoolImportModel : public QAbstractTableModel
{
public:
    TPoolImportModel(TPoolImport &import, QObject *parent)
        : QAbstractTableModel(parent), m_import(import), m_ok(StatePicture(true)), m_note(StatePicture(false))
    {
    }

    void Reload()
    {
        beginResetModel();
        endResetModel();
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_import.Rows.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : ColumnCount; }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        switch (section) {
        case colWybor:
            return QStringLiteral("wybór");
        case colOk:
            return QStringLiteral("ok");
        case colStart:
            return QStringLiteral("start");
        case colStop:
            return QStringLiteral("stop");
        case colLiczba:
            return QStringLiteral("liczba recept");
        case colProfil:
            return QStringLiteral("profil ");
        case colSwiadcz:
            return QStringLiteral("świadczeniodawca");
        case colOpis:
            return QStringLiteral("opis");
        default:
            return {};
        }
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (index.column() == colWybor)
            flags |= Qt::ItemIsUserCheckable;
        if (index.column() == colProfil || index.column() == colOpis)
            flags |= Qt::ItemIsEditable;
        return flags;
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= rowCount())
            return {};
        const TPoolImportRow &row = m_import.Rows[static_cast<std::size_t>(index.row())];
        const bool noted = !row.komunikat.trimmed().isEmpty();
        switch (index.column()) {
        case colWybor:
            if (role == Qt::CheckStateRole)
                return row.selected ? Qt::Checked : Qt::Unchecked;
            break;
        case colOk:
            if (role == Qt::DecorationRole)
                return noted ? m_note : m_ok;
            if (role == Qt::ToolTipRole && noted)
                return row.komunikat;
            break;
        case colStart:
        case colStop:
        case colLiczba:
        case colSwiadcz:
            if (role == Qt::DisplayRole)
                return index.column() == colStart    ? row.start
                       : index.column() == colStop   ? row.stop
                       : index.column() == colLiczba ? QString::number(RecipeCountInRange(row.start, row.stop))
                                                     : row.swiadcz;
            if (role == Qt::TextAlignmentRole && index.column() == colLiczba)
                return QVariant(Qt::AlignRight | Qt::AlignVCenter);
            break;
        case colProfil:
        case colOpis:
            if (role == Qt::DisplayRole || role == Qt::EditRole)
                return index.column() == colProfil ? row.profil : row.opis;
            break;
        default:
            break;
        }
        return {};
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (!index.isValid() || index.row() >= rowCount())
            return false;
        TPoolImportRow &row = m_import.Rows[static_cast<std::size_t>(index.row())];
        if (index.column() == colWybor && role == Qt::CheckStateRole) {
            row.selected = value.toInt() == Qt::Checked;
        } else if (index.column() == colProfil && role == Qt::EditRole) {
            row.profil = value.toString();
            m_import.ProfilChanged(row);
        } else if (index.column() == colOpis && role == Qt::EditRole) {
            row.opis = value.toString().left(OpisWidth);
        } else {
            return false;
        }
        emit dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnCount - 1));
        return true;
    }

private:
    TPoolImport &m_import;
    QPixmap m_ok;
    QPixmap m_note;
};

TFormPulaImportXml::TFormPulaImportXml(QWidget *owner, const QString &fileName) : QDialog(owner)
{
    setObjectName(QStringLiteral("FormPulaImportXml"));
    setWindowTitle(QStringLiteral("Import puli z pliku XML"));
    BuildControls();
    const QFileInfo file(fileName);
    m_path = file.absoluteFilePath();
    EdPlik->setText(file.fileName());
    EdSciezka->setText(QDir::toNativeSeparators(file.absolutePath() + QLatin1Char('/')));
}

TFormPulaImportXml::~TFormPulaImportXml()
{
    // The grid reads the rows to its end: it goes before them.
    delete GridPule;
}

void TFormPulaImportXml::BuildControls()
{
    resize(1000, 400);

    LabelPlik = new QLabel(QStringLiteral("nazwa pliku"), this);
    LabelPlik->setObjectName(QStringLiteral("LabelPlik"));
    EdPlik = new QLineEdit(this);
    EdPlik->setObjectName(QStringLiteral("EdPlik"));
    EdPlik->setReadOnly(true);
    LabelSciezka = new QLabel(QStringLiteral("lokalizacja"), this);
    LabelSciezka->setObjectName(QStringLiteral("LabelSciezka"));
    EdSciezka = new QLineEdit(this);
    EdSciezka->setObjectName(QStringLiteral("EdSciezka"));
    EdSciezka->setReadOnly(true);
    LabelPlik->setBuddy(EdPlik);
    LabelSciezka->setBuddy(EdSciezka);

    DataSet = new TPoolImportModel(m_import, this);
    DataSet->setObjectName(QStringLiteral("DataSet"));
    GridPule = new QTableView(this);
    GridPule->setObjectName(QStringLiteral("GridPule"));
    GridPule->setModel(DataSet);
    GridPule->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridPule->setSelectionMode(QAbstractItemView::ExtendedSelection);
    GridPule->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                              QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    GridPule->setItemDelegateForColumn(colProfil, new TProfilDelegate(m_import.ProfileNames, GridPule));
    GridPule->verticalHeader()->setVisible(false);
    GridPule->verticalHeader()->setDefaultSectionSize(GridPule->fontMetrics().height() + 8);
    GridPule->setWordWrap(false);
    QHeaderView *header = GridPule->horizontalHeader();
    const QFontMetrics metrics = GridPule->fontMetrics();
    const int numberWidth = metrics.horizontalAdvance(QStringLiteral("0000000000000000000000")) + 10;
    header->resizeSection(colWybor, metrics.horizontalAdvance(QStringLiteral("wybór")) + 14);
    header->resizeSection(colOk, 28);
    header->resizeSection(colStart, numberWidth);
    header->resizeSection(colStop, numberWidth);
    header->resizeSection(colLiczba, metrics.horizontalAdvance(QStringLiteral("liczba recept")) + 12);
    header->resizeSection(colProfil, 150);
    header->resizeSection(colSwiadcz, metrics.horizontalAdvance(QStringLiteral("świadczeniodawca")) + 16);
    header->setMinimumSectionSize(24);
    header->setStretchLastSection(true);

    PopupMenuOpis = new QMenu(this);
    PopupMenuOpis->setObjectName(QStringLiteral("PopupMenuOpis"));
    QAction *mnuOpisPusty = PopupMenuOpis->addAction(QStringLiteral("Pusty"));
    mnuOpisPusty->setObjectName(QStringLiteral("mnuOpisPusty"));
    QAction *mnuOpisSwd = PopupMenuOpis->addAction(QStringLiteral("Świadczeniodawca"));
    mnuOpisSwd->setObjectName(QStringLiteral("mnuOpisSwd"));
    connect(mnuOpisPusty, &QAction::triggered, this, &TFormPulaImportXml::mnuOpisPustyClick);
    connect(mnuOpisSwd, &QAction::triggered, this, &TFormPulaImportXml::mnuOpisSwdClick);
    btOpis = new QPushButton(this);
    btOpis->setObjectName(QStringLiteral("btOpis"));
    btOpis->setText(QStringLiteral("Opis"));
    btOpis->setMenu(PopupMenuOpis);
    btOpis->setAutoDefault(false);

    PopupMenuZmien = new QMenu(this);
    PopupMenuZmien->setObjectName(QStringLiteral("PopupMenuZmien"));
    QAction *mnuZmienPusty = PopupMenuZmien->addAction(QStringLiteral("Pozostaw"));
    mnuZmienPusty->setObjectName(QStringLiteral("mnuZmienPusty"));
    QAction *mnuZmienSwd = PopupMenuZmien->addAction(QStringLiteral("Świadczeniodawca z pliku"));
    mnuZmienSwd->setObjectName(QStringLiteral("mnuZmienSwd"));
    connect(mnuZmienPusty, &QAction::triggered, this, &TFormPulaImportXml::mnuZmienPustyClick);
    connect(mnuZmienSwd, &QAction::triggered, this, &TFormPulaImportXml::mnuZmienSwdClick);
    btZmien = new QPushButton(this);
    btZmien->setObjectName(QStringLiteral("btZmien"));
    btZmien->setText(QStringLiteral("Nadpisz Świadczeniodawce"));
    btZmien->setMenu(PopupMenuZmien);
    btZmien->setAutoDefault(false);

    LabelCo = new QLabel(QStringLiteral("Nie -->"), this);
    LabelCo->setObjectName(QStringLiteral("LabelCo"));

    BImport = new QPushButton(QStringLiteral("&Import"), this);
    BImport->setObjectName(QStringLiteral("BImport"));
    BImport->setDefault(true);
    BImport->setAutoDefault(true);
    BAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    BAnuluj->setObjectName(QStringLiteral("BAnuluj"));
    BAnuluj->setAutoDefault(false);
    connect(BImport, &QPushButton::clicked, this, &TFormPulaImportXml::BImportClick);
    connect(BAnuluj, &QPushButton::clicked, this, &TFormPulaImportXml::BAnulujClick);

    auto *fileRows = new QGridLayout;
    fileRows->addWidget(LabelPlik, 0, 0);
    fileRows->addWidget(EdPlik, 0, 1);
    fileRows->addWidget(LabelSciezka, 1, 0);
    fileRows->addWidget(EdSciezka, 1, 1);
    fileRows->setColumnStretch(1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btOpis);
    buttons->addSpacing(16);
    buttons->addWidget(LabelCo);
    buttons->addWidget(btZmien);
    buttons->addStretch(1);
    buttons->addWidget(BImport);
    buttons->addWidget(BAnuluj);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fileRows);
    layout->addWidget(GridPule, 1);
    layout->addLayout(buttons);
    // No smaller than its buttons need.
    setMinimumSize(layout->minimumSize().expandedTo(QSize(400, 200)));
}

void TFormPulaImportXml::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TFormPulaImportXml::FormShow()
{
    try {
        if (IsPoolArchiveName(m_path))
            m_import.ReadArchive(m_path);
        else if (m_import.ReadFile(m_path) == TPoolFileKind::Unknown)
            MessageDlg(QStringLiteral("Komunikat"), QStringLiteral("Nieznany rodzaj pliku XML."), MsgIcon::Error, mbOK);
    } catch (const std::exception &) {
        // The reader has shown what is wrong.
        DataSet->Reload();
        MessageDlg(QStringLiteral("Komunikat"),
                   QStringLiteral("Import pul numeracyjnych zakończył się niepowodzeniem."), MsgIcon::Error, mbOK);
        // Closed once the window is up: it is being shown now.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    DataSet->Reload();
    if (DataSet->rowCount() > 0)
        GridPule->setCurrentIndex(DataSet->index(0, colWybor));
}

void TFormPulaImportXml::BImportClick()
{
    if (m_import.SelectedCount() == 0) {
        MessageDlg(QStringLiteral("Uwaga"), QStringLiteral("brak pul numeracyjnych do zaimportowania"), MsgIcon::Error,
                   mbOK);
        reject();
        return;
    }
    if (ImportSelected() == 0)
        reject();
    else
        accept();
}

void TFormPulaImportXml::BAnulujClick()
{
    reject();
}

std::int64_t TFormPulaImportXml::ImportSelected()
{
    // A cell being edited keeps its text.
    const QModelIndex current = GridPule->currentIndex();
    if (QWidget *editor = GridPule->indexWidget(current))
        emit GridPule->itemDelegateForIndex(current)->commitData(editor);
    BImport->setEnabled(false);
    BAnuluj->setEnabled(false);
    TPoolImportSummary summary;
    try {
        summary = m_import.ImportSelected(m_overwriteProvider);
    } catch (const std::exception &e) {
        // The transaction could not be ended: nothing was stored.
        MessageDlg(QStringLiteral("Błąd"), SPoolImportError.toString().arg(ExceptionMessage(e)), MsgIcon::Error, mbOK);
        summary = {};
    }
    MessageDlg(QStringLiteral("Informacja"), PoolImportSummaryText(summary), MsgIcon::Information, mbOK);
    BImport->setEnabled(true);
    BAnuluj->setEnabled(true);
    return summary.Pools;
}

void TFormPulaImportXml::mnuOpisPustyClick()
{
    m_import.SetOpisEmpty();
    DataSet->Reload();
}

void TFormPulaImportXml::mnuOpisSwdClick()
{
    m_import.SetOpisFromProvider();
    DataSet->Reload();
}

void TFormPulaImportXml::mnuZmienPustyClick()
{
    m_overwriteProvider = false;
    LabelCo->setText(QStringLiteral("Nie ->"));
}

void TFormPulaImportXml::mnuZmienSwdClick()
{
    m_overwriteProvider = true;
    LabelCo->setText(QStringLiteral("Tak ->"));
}
