/*
 * Shows the rows of a TPoolImport as a table without copying them: data reads Rows directly and
 * setData writes back into them. m_rows is the count taken at Reload, so the view needs Reload
 * after Rows grows, and Holds checks both that count and the live vector. An edit of the profile
 * column runs ProfilChanged, so the provider column follows it. A tick can be handed to OnCheck.
 * TProfilDelegate edits the profile column with an editable combo of the names it was given.
 */
#include "app/import/bkPoolImportModel.h"

#include "app/common/bkGuard.h"
#include "app/import/bkPoolImport.h"
#include "engine/numbers/bkGlobals.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

namespace {

// The two pictures of the "ok" column: a range without a note, and one with a note.
QPixmap StatePicture(bool ok)
{
    // Drawn once in the constructor and kept in m_ok and m_note. A green disc with a white tick
    // stands for no note; an orange triangle with a white bar and dot stands for a note.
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

QString ColumnTitle(int section)
{
    static const char16_t *const titles[ColumnCount] = {
        u"wybór", u"ok", u"start", u"stop", u"liczba recept", u"profil ", u"świadczeniodawca", u"opis"};
    // Any section outside the table gives an empty title.
    return section >= 0 && section < ColumnCount ? QString::fromUtf16(titles[section]) : QString();
}

// The text of a column shown as it is stored.
QString ShownText(const TPoolImportRow &row, int column)
{
    switch (column) {
    case colStart:
        return row.start;
    case colStop:
        return row.stop;
    case colLiczba:
        // Computed from the range on every call; nothing is cached on the row.
        return QString::number(RecipeCountInRange(row.start, row.stop));
    case colSwiadcz:
        return row.swiadcz;
    case colProfil:
        return row.profil;
    case colOpis:
        return row.opis;
    default:
        // Other columns have no text, so colOk shows only its picture.
        return {};
    }
}

} // namespace

// m_import is held by reference and must outlive the model.
TPoolImportModel::TPoolImportModel(TPoolImport &import, QObject *parent)
    : QAbstractTableModel(parent), m_import(import), m_ok(StatePicture(true)), m_note(StatePicture(false))
{
}

void TPoolImportModel::Reload() noexcept
{
    // A reset makes attached views drop their indexes before the count is retaken.
    beginResetModel();
    m_rows = static_cast<int>(m_import.Rows.size());
    endResetModel();
}

void TPoolImportModel::SelectionChanged(int first, int last)
{
    // Repaints only the tick column of rows first to last, for selection changes made outside
    // setData.
    emit dataChanged(index(first, colWybor), index(last, colWybor), {Qt::CheckStateRole});
}

void TPoolImportModel::RowsChanged()
{
    // An empty table emits nothing, since index(-1, …) would be invalid.
    if (m_rows > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, ColumnCount - 1));
}

bool TPoolImportModel::Holds(int row) const
{
    // Both bounds are needed: Rows may have grown or been replaced before the next Reload.
    return row >= 0 && row < m_rows && static_cast<std::size_t>(row) < m_import.Rows.size();
}

int TPoolImportModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int TPoolImportModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TPoolImportModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return ColumnTitle(section);
}

Qt::ItemFlags TPoolImportModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == colWybor)
        flags |= Qt::ItemIsUserCheckable;
    if (index.column() == colProfil || index.column() == colOpis)
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant TPoolImportModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !Holds(index.row()))
        return {};
    const TPoolImportRow &row = m_import.Rows[static_cast<std::size_t>(index.row())];
    // A note made only of blanks counts as no note.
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
            return ShownText(row, index.column());
        // The recipe count is the only right-aligned column.
        if (role == Qt::TextAlignmentRole && index.column() == colLiczba)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        break;
    case colProfil:
    case colOpis:
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return ShownText(row, index.column());
        break;
    default:
        break;
    }
    return {};
}

bool TPoolImportModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || !Holds(index.row()))
        return false;
    TPoolImportRow &row = m_import.Rows[static_cast<std::size_t>(index.row())];
    if (index.column() == colWybor && role == Qt::CheckStateRole) {
        // A partially checked value counts as unchecked.
        const bool selected = value.toInt() == Qt::Checked;
        // With a handler set, the handler owns the change: row.selected is not touched here and no
        // dataChanged is emitted.
        if (OnCheck) {
            OnCheck(index.row(), selected);
            return true;
        }
        row.selected = selected;
    } else if (index.column() == colProfil && role == Qt::EditRole) {
        row.profil = value.toString();
        // ProfilChanged clips the name and refills the provider column.
        m_import.ProfilChanged(row);
    } else if (index.column() == colOpis && role == Qt::EditRole) {
        row.opis = value.toString().left(OpisWidth);
    } else {
        return false;
    }
    // The whole row is refreshed, because a profile edit also changes the provider column.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnCount - 1));
    return true;
}

TProfilDelegate::TProfilDelegate(const QStringList &names, QObject *parent)
    : QStyledItemDelegate(parent), m_names(names)
{
}

QWidget *TProfilDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *editor = new QComboBox(parent);
    editor->setObjectName(QStringLiteral("EdProfil"));
    editor->setEditable(true);
    // Typed text is not added to the list, and the length limit matches the profile column's clip.
    editor->setInsertPolicy(QComboBox::NoInsert);
    editor->addItems(m_names);
    editor->lineEdit()->setMaxLength(ProfilWidth);
    return editor;
}

void TProfilDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // setCurrentText also shows a name that is not among the choices.
    static_cast<QComboBox *>(editor)->setCurrentText(index.data(Qt::EditRole).toString());
}

void TProfilDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    // The chosen or typed text goes through the model's setData as EditRole, which for this column
    // runs ProfilChanged.
    Guarded([&] { model->setData(index, static_cast<QComboBox *>(editor)->currentText(), Qt::EditRole); });
}
