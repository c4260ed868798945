/*
 * Implements a grid view over data it does not store: the model asks the callbacks in Fuente for
 * row count, row numbers and cell text, and passes edits back through Escribir before the grid
 * emits Change. Column 0 shows row numbers and cannot be selected or edited; data columns run from
 * 1 to columnas, and public methods count rows from 1 while the model counts from 0. The delegate
 * paints each data cell with VisibleText, which shortens a text too wide for its column against
 * the other texts of that column in sight. Tab and Shift+Tab walk the data cells row by row and
 * leave the grid only past its ends or with Ctrl.
 */
#include "platform/spread_grid.h"

#include <QAbstractTableModel>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>
#include <vector>

#include "platform/base/name_elide.h"
#include "platform/key_hook.h"

namespace vesdra {

namespace {

// The item delegate keeps this margin inside a cell on either side of its text.
int MargenTexto(const QWidget& w)
{
    return w.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &w) + 1;
}

} // namespace

// Draws a data cell with its text as the grid shows it.
class SpreadGrid::Celdas final : public QStyledItemDelegate
{
public:
    explicit Celdas(SpreadGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& i) const override
    {
        // The row-number column is painted as the model gives it, never shortened.
        if (i.column() == 0) {
            QStyledItemDelegate::paint(painter, option, i);
            return;
        }
        QStyleOptionViewItem o(option);
        initStyleOption(&o, i);
        // The model index counts rows from 0 while VisibleText counts them from 1, hence row() +
        // 1; columns are numbered alike in both.
        o.text =
            grid_->VisibleText(static_cast<std::int32_t>(i.row() + 1), static_cast<std::int32_t>(i.column()));
        // The style draws the text as VisibleText fitted it, without eliding it a second time.
        o.textElideMode = Qt::ElideNone;
        const QWidget* w = o.widget ? o.widget : grid_;
        w->style()->drawControl(QStyle::CE_ItemViewItem, &o, painter, w);
    }

protected:
    // Tab in a cell's editor keeps what was typed and moves as Tab on the
    // grid does (never into another editor, never round to the first cell).
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        auto* editor = qobject_cast<QWidget*>(objeto);
        if (editor && evento->type() == QEvent::KeyPress) {
            const auto* k = static_cast<const QKeyEvent*>(evento);
            if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
                // Backtab, or Tab with Shift, moves backward; Ctrl with either leaves the grid.
                const bool adelante = k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier);
                const bool salir = (k->modifiers() & Qt::ControlModifier) != 0;
                // Committed before the editor closes and before the move, so the typed text
                // reaches setData for the cell being left.
                Q_EMIT commitData(editor);
                Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
                grid_->Tabular(adelante, salir);
                // Returning true keeps the key from the editor and from the view's own Tab
                // handling.
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(objeto, evento);
    }

private:
    SpreadGrid* grid_;
};

class SpreadGrid::Modelo final : public QAbstractTableModel
{
public:
    // One header per column, the row-number column 0 included, so columnas data columns give
    // columnas + 1 entries.
    Modelo(SpreadGrid* grid, std::int32_t columnas)
        : QAbstractTableModel(grid), cabeceras_(static_cast<std::size_t>(columnas + 1)), grid_(grid)
    {
    }

    Fuente Datos;
    std::vector<QString> cabeceras_;

    void Recargar()
    {
        beginResetModel();
        endResetModel();
    }

    int rowCount(const QModelIndex& padre) const override
    {
        // Without a Filas callback there are no rows; a negative count is taken as 0.
        return padre.isValid() || !Datos.Filas ? 0 : std::max(Datos.Filas(), 0);
    }
    int columnCount(const QModelIndex& padre) const override
    {
        return padre.isValid() ? 0 : static_cast<int>(cabeceras_.size());
    }
    QVariant data(const QModelIndex& i, int rol) const override
    {
        if (!i.isValid() || (rol != Qt::DisplayRole && rol != Qt::EditRole && rol != Qt::ToolTipRole))
            return {};
        if (i.column() == 0) {
            if (rol == Qt::ToolTipRole)
                return {};
            // Without a Numero callback the rows are numbered 1, 2, 3 and so on.
            return Datos.Numero ? Datos.Numero(i.row() + 1) : QString::number(i.row() + 1);
        }
        const QString texto = Datos.Texto ? Datos.Texto(i.row() + 1, i.column()) : QString();
        if (rol == Qt::ToolTipRole)
            return grid_->CeldaRecortada(i.column(), texto) ? QVariant(texto) : QVariant();
        return texto;
    }
    bool setData(const QModelIndex& i, const QVariant& valor, int rol) override
    {
        if (!i.isValid() || rol != Qt::EditRole || i.column() == 0 || !Datos.Escribir)
            return false;
        const auto fila = static_cast<std::int32_t>(i.row() + 1);
        const auto columna = static_cast<std::int32_t>(i.column());
        // dataChanged repaints the cell; Change gives the grid's users the 1-based row and the
        // column.
        Datos.Escribir(fila, columna, valor.toString());
        Q_EMIT dataChanged(i, i);
        Q_EMIT grid_->Change(fila, columna);
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex& i) const override
    {
        if (!i.isValid())
            return Qt::NoItemFlags;
        // Row numbers cannot be selected or edited, so the current cell never stands on column 0
        // through selection.
        if (i.column() == 0)
            return Qt::ItemIsEnabled;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    }
    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override
    {
        if (o != Qt::Horizontal || rol != Qt::DisplayRole || seccion < 0 ||
            static_cast<std::size_t>(seccion) >= cabeceras_.size())
            return {};
        return cabeceras_[static_cast<std::size_t>(seccion)];
    }

private:
    SpreadGrid* grid_;
};

SpreadGrid::SpreadGrid(std::int32_t columnas, QWidget* parent)
    : QTableView(parent), modelo_(new Modelo(this, columnas)), columnas_(columnas)
{
    setModel(modelo_);
    verticalHeader()->setVisible(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Every row has the font's line height plus 6 pixels, and the user cannot resize rows.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Standing on a cell does not edit it (a press on a cell opens its
    // editor: mousePressEvent).
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    setItemDelegate(new Celdas(this));
    // A cell gives way against the cells in sight: rows scrolled into sight
    // change what the others show.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
}

SpreadGrid::~SpreadGrid() = default;

void SpreadGrid::SetFuente(Fuente fuente)
{
    modelo_->Datos = std::move(fuente);
    Recargar();
}

void SpreadGrid::Recargar()
{
    modelo_->Recargar();
}

std::int32_t SpreadGrid::MaxRows() const
{
    return static_cast<std::int32_t>(modelo_->rowCount({}));
}

void SpreadGrid::SetCabecera(std::int32_t columna, const QString& texto)
{
    // Column 0, the row-number header, can be set too; numbers outside 0 to columnas are ignored.
    if (columna < 0 || columna > columnas_)
        return;
    modelo_->cabeceras_[static_cast<std::size_t>(columna)] = texto;
    Q_EMIT modelo_->headerDataChanged(Qt::Horizontal, columna, columna);
}

QString SpreadGrid::Cabecera(std::int32_t columna) const
{
    return modelo_->headerData(columna, Qt::Horizontal, Qt::DisplayRole).toString();
}

void SpreadGrid::SetColWidth(std::int32_t columna, double unidades)
{
    // Widths are in units: the one set by AjustarUnidad, or else the font's average character
    // width; 10 units of 8 pixels give 80 pixels.
    const double unidad = unidad_ > 0 ? unidad_ : QFontMetrics(font()).averageCharWidth();
    setColumnWidth(columna, static_cast<int>(unidades * unidad));
}

void SpreadGrid::AjustarUnidad(double unidades)
{
    const int visible =
        width() - 2 * frameWidth() - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const double caracter = QFontMetrics(font()).averageCharWidth();
    // The visible width, less the frame and a vertical scroll bar, is shared out over the units
    // but never below one average character: 600 pixels for 50 units gives 12 when a character is
    // 7. Zero or fewer units clears the unit.
    unidad_ = unidades > 0 ? std::max(caracter, visible / unidades) : 0;
}

QString SpreadGrid::Text(std::int32_t fila, std::int32_t columna) const
{
    // Row 0 stands for the header row.
    if (fila == 0)
        return Cabecera(columna);
    const QModelIndex i = modelo_->index(fila - 1, columna);
    return i.isValid() ? modelo_->data(i, Qt::DisplayRole).toString() : QString();
}

void SpreadGrid::Escribir(std::int32_t fila, std::int32_t columna, const QString& texto)
{
    const QModelIndex i = modelo_->index(fila - 1, columna);
    // Row 0 and cells outside the model give an invalid index, and nothing is written.
    if (i.isValid())
        (void)modelo_->setData(i, texto, Qt::EditRole);
}

// Example: a 100-pixel column with grid lines shown and a margin of 3 leaves 100 - 1 - 6 = 93
// pixels for text.
double SpreadGrid::AnchoTexto(std::int32_t columna) const
{
    // A cell is its column less the grid line.
    return columnWidth(columna) - (showGrid() ? 1 : 0) - 2 * MargenTexto(*this);
}

QStringList SpreadGrid::TextosALaVista(std::int32_t columna) const
{
    QStringList textos;
    // rowAt(0) is -1 when no row is at the top of the viewport, as in an empty grid.
    const int primera = rowAt(0);
    if (primera < 0)
        return textos;
    int ultima = rowAt(viewport()->height() - 1);
    // When the rows end above the bottom of the viewport, the model's last row closes the range.
    if (ultima < 0)
        ultima = modelo_->rowCount({}) - 1;
    // The texts gathered are the full ones, taken from Text rather than VisibleText.
    for (int f = primera; f <= ultima; ++f)
        textos.append(Text(static_cast<std::int32_t>(f + 1), columna));
    return textos;
}

bool SpreadGrid::CeldaRecortada(std::int32_t columna, const QString& texto) const
{
    return QFontMetricsF(font()).horizontalAdvance(texto) > AnchoTexto(columna);
}

QString SpreadGrid::VisibleText(std::int32_t fila, std::int32_t columna) const
{
    const QString texto = Text(fila, columna);
    // Headers, row numbers and texts that fit are shown whole.
    if (fila < 1 || columna < 1 || !CeldaRecortada(columna, texto))
        return texto;
    const QFontMetricsF fm(font());
    // Measured with the grid's font, the same metrics CeldaRecortada used to decide the text does
    // not fit.
    return ElideName(texto, TextosALaVista(columna), AnchoTexto(columna),
                     [&fm](const QString& t) { return fm.horizontalAdvance(t); });
}

QModelIndex SpreadGrid::CeldaVecina(const QModelIndex& desde, bool adelante) const
{
    const int filas = modelo_->rowCount({});
    // With no rows or no data columns there is no neighbour.
    if (filas <= 0 || columnas_ < 1)
        return {};
    if (!desde.isValid())
        return adelante ? modelo_->index(0, 1) : modelo_->index(filas - 1, columnas_);
    int f = desde.row();
    int c = desde.column();
    if (adelante) {
        if (c < columnas_) {
            // From column 0, forward goes to column 1 of the same row; std::max keeps the move off
            // the row-number column.
            c = std::max(c + 1, 1);
        } else {
            ++f;
            c = 1;
        }
    } else if (c > 1) {
        --c;
    } else {
        // Backward from column 1 goes to the last column of the row above; past the first or last
        // row the result is invalid.
        --f;
        c = columnas_;
    }
    return f >= 0 && f < filas ? modelo_->index(f, c) : QModelIndex();
}

void SpreadGrid::Tabular(bool adelante, bool salir)
{
    if (!salir) {
        // An invalid neighbour, at either end of the grid, falls through to leaving the grid.
        const QModelIndex i = CeldaVecina(currentIndex(), adelante);
        if (i.isValid()) {
            setCurrentIndex(i);
            return;
        }
    }
    // Out of the grid, to the next or previous control of the form.
    (void)QAbstractScrollArea::focusNextPrevChild(adelante);
}

bool SpreadGrid::focusNextPrevChild(bool next)
{
    // A hidden or disabled grid lets focus pass as a plain view would.
    if (!isVisible() || !isEnabled())
        return QTableView::focusNextPrevChild(next);
    // Tab and Shift+Tab stay inside the grid; returning true tells Qt the focus move was handled.
    Tabular(next, false);
    return true;
}

void SpreadGrid::keyPressEvent(QKeyEvent* event)
{
    // Ctrl+Tab reaches the grid as a key (plain Tab goes to focusNextPrevChild).
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
        (event->modifiers() & Qt::ControlModifier)) {
        // Ctrl+Tab leaves forward; Ctrl+Shift+Tab or Ctrl+Backtab leaves backward.
        Tabular(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier), true);
        event->accept();
        return;
    }
    // Enter on the grid itself opens the editor of the cell it stands on,
    // and goes no further: the form's default button is pressed only from
    // outside the grid. Enter in a cell's editor ends the edit and comes
    // here while the grid is still editing: its own handling keeps it.
    if (PlainEnter(*event) && state() != QAbstractItemView::EditingState) {
        const QModelIndex i = currentIndex();
        if (i.isValid() && (i.flags() & Qt::ItemIsEditable))
            (void)edit(i, QAbstractItemView::AllEditTriggers, nullptr);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void SpreadGrid::focusInEvent(QFocusEvent* event)
{
    // Tab enters at the first data cell, Shift+Tab at the last.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
        const QModelIndex i = CeldaVecina({}, event->reason() == Qt::TabFocusReason);
        if (i.isValid())
            setCurrentIndex(i);
    }
    QTableView::focusInEvent(event);
}

void SpreadGrid::mousePressEvent(QMouseEvent* event)
{
    QTableView::mousePressEvent(event);
    // The base handler runs first, so the pressed cell is already current when compared; a left
    // press on an editable cell then opens its editor unless one is open.
    const QModelIndex i = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && i.isValid() && i == currentIndex() &&
        (i.flags() & Qt::ItemIsEditable) && state() != QAbstractItemView::EditingState)
        (void)edit(i, QAbstractItemView::AllEditTriggers, nullptr);
}

} // namespace vesdra
