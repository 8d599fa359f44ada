/*
 * Shows the card table's rows as cards, either in a turning carousel or in a scrolling row of list
 * items, switched through one stacked layout. A TDataSetTableModel over the dataset feeds a
 * TCardRowsModel proxy that keeps only rows whose ID is in the set computed from the current
 * filter, and both views paint each card through PaintEventCard. The list's current card and the
 * table model's current row follow each other, with FSyncing stopping the echo between them. The
 * filter is held either as nodes or as free text; every change goes through Changed, which
 * refilters and announces, and BeginFilterUpdate/EndFilterUpdate collapse a batch of changes into
 * one. Chart pictures are decoded lazily and cached by event ID.
 */
#include "TEventCardView.h"

#include "TCardFilter.h"
#include "TClientDataSet.h"
#include "TDataSetTableModel.h"
#include "TFilterExpression.h"
#include "ToolkitFormat.h"

#include "TCardCarousel.h"
#include "TCarouselRing.h"

#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStackedLayout>
#include <QStyledItemDelegate>
#include <cmath>
#include <functional>

// Each card line pairs a caption, translated when painted, with the dataset field whose column
// supplies its value.
const TEventCardField EventCardFields[EVENT_CARD_FIELD_COUNT] = {
    {"Max. Acc. (g)", "Acceleration max"},
    {"ToT total", "ToT total"},
    {"ToT max", "ToT max"},
    {"IoT total", "IoT total"},
    {"IoT max", "IoT max"},
    {"Temperature", "Temperature"},
    {"Humidity", "Humidity"},
};

namespace
{
// A card's parts, top to bottom (pixels): frame inset, title and date, one line per value.
constexpr int CardInset = 3, CardPad = 8, CardHeadHeight = 38, CardLine = 16, CardFoot = 10;
constexpr int CardWidth = 190;
// The picture of the event's chart keeps the chart's own proportions (674 x 200).
constexpr int CardPictureWidth = CardWidth - 2 * CardInset - 2 * CardPad;
// Rounded to the nearest pixel, since 337 is half of 674: the picture is 190 - 6 - 16 = 168 wide,
// so (168 * 200 + 337) / 674 = 33937 / 674 gives 50 pixels high.
constexpr int CardPictureHeight = (CardPictureWidth * 200 + 337) / 674;
// Its item: the caption's line, the picture and a little room under it.
constexpr int CardPictureItem = CardLine + CardPictureHeight + 4;
} // namespace

// Paints one card inside Rect less CardInset on every side: the rounded frame, a bold title, the
// date line, then the picture under its caption when Texts has one, then one line per field with
// the caption on the left and the value on the right of the same rectangle. Both the list delegate
// and the carousel call it, so the two views draw identical cards. The painter's state is saved
// and restored, so the caller's pen, brush and font survive.
void PaintEventCard(QPainter &Painter, const QRect &Rect, const QFont &Font,
                    const TEventCardTexts &Texts, bool bSelected)
{
    QPainter *p = &Painter;
    const QRect r = Rect.adjusted(CardInset, CardInset, -CardInset, -CardInset);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    // A selected card gets its own frame and fill colour; the text colours below are the same
    // either way.
    p->setPen(QPen(bSelected ? QColor(0x1e, 0x6f, 0xd9) : QColor(0xc0, 0xc0, 0xc0), 1));
    p->setBrush(bSelected ? QColor(0xe8, 0xf0, 0xfb) : Qt::white);
    p->drawRoundedRect(r, 4, 4);
    QFont f = Font;
    f.setBold(true);
    p->setFont(f);
    p->setPen(Qt::black);
    p->drawText(r.adjusted(CardPad, 4, -CardPad, 0), Qt::AlignLeft | Qt::AlignTop, Texts.sTitle);
    f.setBold(false);
    p->setFont(f);
    p->setPen(Qt::darkGray);
    p->drawText(QRect(r.left() + CardPad, r.top() + 20, r.width() - 2 * CardPad, CardLine),
                Qt::AlignLeft | Qt::AlignVCenter, Texts.sDate);
    int y = r.top() + CardHeadHeight;
    if (!Texts.Picture.isNull()) {
        p->drawText(QRect(r.left() + CardPad, y, r.width() - 2 * CardPad, CardLine),
                    Qt::AlignLeft | Qt::AlignVCenter, QObject::tr("Shock Chart"));
        y += CardLine;
        const QRect picture(r.left() + CardPad, y, r.width() - 2 * CardPad, CardPictureHeight);
        p->setRenderHint(QPainter::SmoothPixmapTransform);
        p->drawImage(picture, Texts.Picture);
        // Together with the caption's CardLine above, y moves down by CardPictureItem in all (16 +
        // 54 = 70), the same amount CardSize adds for a picture, so the value lines still fit the
        // card.
        y += CardPictureItem - CardLine;
    }
    for (int i = 0; i < EVENT_CARD_FIELD_COUNT; ++i) {
        const QRect line(r.left() + CardPad, y, r.width() - 2 * CardPad, CardLine);
        p->setPen(Qt::darkGray);
        p->drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                    QObject::tr(EventCardFields[i].sCaption));
        p->setPen(Qt::black);
        p->drawText(line, Qt::AlignRight | Qt::AlignVCenter, Texts.Values[i]);
        y += CardLine;
    }
    p->restore();
}

namespace
{

// The texts of the card at Index (a row of the cards shown); the columns are those of Columns.
TEventCardTexts CardTextsAt(const TDataSetTableModel *pColumns, const QModelIndex &Index)
{
    // The column is looked up in the source model but read through Index's own model; row
    // filtering in the proxy keeps the source's column numbers, so the two agree. A field the
    // table lacks gives an empty text.
    const auto cell = [&](const QString &sField) {
        const int col = pColumns->ColumnOfField(sField);
        return col < 0 ? QString() : Index.model()->index(Index.row(), col).data().toString();
    };
    TEventCardTexts t;
    t.sTitle = QObject::tr("Event %1").arg(cell(QStringLiteral("ID")));
    t.sDate = cell(QStringLiteral("Date and Time"));
    for (int i = 0; i < EVENT_CARD_FIELD_COUNT; ++i)
        t.Values[i] = cell(QString::fromLatin1(EventCardFields[i].sField));
    return t;
}

// Gives every card item the view's card size and paints it from the view's texts for that proxy
// row.
class TCardDelegate : public QStyledItemDelegate
{
public:
    // The view becomes the delegate's QObject parent, so the delegate is deleted with it; the
    // const_cast is only needed because a parent must be non-const.
    explicit TCardDelegate(const TEventCardView *pView)
        : QStyledItemDelegate(const_cast<TEventCardView *>(pView)), FView(pView)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return FView->CardSize();
    }

    void paint(QPainter *p, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        PaintEventCard(*p, option.rect, option.font, FView->CardTexts(index.row()),
                       option.state & QStyle::State_Selected);
    }

private:
    const TEventCardView *FView;
};

} // namespace

// The row of cards that scrolls; a card the user clicks or reaches by key is picked.
class TCardRowList : public QListView
{
public:
    using QListView::QListView;
    // Called with the proxy row of a card the user chose; when empty, nothing is reported.
    std::function<void(int)> Picked;

protected:
    void keyPressEvent(QKeyEvent *pEvent) override
    {
        // Compared with the row after the base class handled the key, so only a key that actually
        // moved the current card picks; Home on the first card picks nothing.
        const int before = currentIndex().row();
        QListView::keyPressEvent(pEvent);
        if (currentIndex().isValid() && currentIndex().row() != before && Picked)
            Picked(currentIndex().row());
    }
    void mouseReleaseEvent(QMouseEvent *pEvent) override
    {
        // The base class runs first so the selection is already updated; a release over empty
        // space, or with another button, picks nothing.
        QListView::mouseReleaseEvent(pEvent);
        const QModelIndex i = indexAt(pEvent->position().toPoint());
        if (pEvent->button() == Qt::LeftButton && i.isValid() && Picked)
            Picked(i.row());
    }
};

// The rows of the card table whose ID passes the card filter, in the table's order.
class TCardRowsModel : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // A null set means no filter and lets every row through; an empty set lets none through.
    // invalidateRowsFilter runs filterAcceptsRow again for each source row.
    void SetPassing(std::shared_ptr<const std::unordered_set<int>> IDs)
    {
        FPassing = std::move(IDs);
        invalidateRowsFilter();
    }

protected:
    bool filterAcceptsRow(int iSourceRow, const QModelIndex &Parent) const override
    {
        if (!FPassing)
            return true;
        auto *m = static_cast<TDataSetTableModel *>(sourceModel());
        // Once a set is given, a table without an ID column shows no card at all.
        const int col = m->ColumnOfField(QStringLiteral("ID"));
        if (col < 0)
            return false;
        // The raw value is matched after toInt; a null ID gives an invalid variant and never
        // passes.
        const QVariant id =
            m->index(iSourceRow, col, Parent).data(TDataSetTableModel::RawValueRole);
        return id.isValid() && FPassing->count(id.toInt()) > 0;
    }

private:
    std::shared_ptr<const std::unordered_set<int>> FPassing;
};

TEventCardView::TEventCardView(TClientDataSet *pDataSet, QWidget *pParent)
    : QWidget(pParent), FModel(new TDataSetTableModel(pDataSet, this)),
      FRows(new TCardRowsModel(this)), FStack(new QStackedLayout(this)),
      FList(new TCardRowList(this)), FCarousel(new TCardCarousel(this)), FDataSet(pDataSet)
{
    setObjectName(QStringLiteral("cxGrid2DBLayoutView1"));
    FRows->setSourceModel(FModel);
    FList->setObjectName(QStringLiteral("lstEventCards"));
    FList->setModel(FRows);
    FList->setItemDelegate(new TCardDelegate(this));
    FList->setFont(CardFont());
    FList->setViewMode(QListView::IconMode);
    FList->setFlow(QListView::LeftToRight);
    FList->setWrapping(false);
    FList->setMovement(QListView::Static);
    // Every item's size hint is CardSize, so the list needs to measure only one of them.
    FList->setUniformItemSizes(true);
    FList->setSpacing(4);
    FList->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // WholeCardsHeight counts the scroll bar's height, which holds because the bar is always
    // present.
    FList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FList->setSelectionMode(QAbstractItemView::SingleSelection);
    FList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Picks from the list go through PickRow, the same route the carousel's CurrentChanged takes,
    // so both views emit CardChosen the same way.
    FList->Picked = [this](int iRow) { PickRow(iRow); };

    FCarousel->setObjectName(QStringLiteral("crslEventCards"));
    FCarousel->setFont(CardFont());
    FCarousel->SetCardSize(CardSize());
    FCarousel->PaintCard = [this](QPainter &p, const QRect &r, int iRow, bool bCurrent) {
        PaintEventCard(p, r, FCarousel->font(), CardTexts(iRow), bCurrent);
    };
    connect(FCarousel, &TCardCarousel::CurrentChanged, this, &TEventCardView::PickRow);

    FStack->setContentsMargins(0, 0, 0, 0);
    FStack->addWidget(FCarousel);
    FStack->addWidget(FList);
    FStack->setCurrentWidget(FCarousel);

    // The current card and the table's current record follow each other; the carousel
    // turns to the current card.
    connect(FList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &Current) {
                if (!Current.isValid())
                    return;
                // The carousel turns even while syncing, so a card shown from outside through
                // ShowEventCard turns it too.
                FCarousel->SetCurrentIndex(Current.row());
                if (FSyncing)
                    return;
                // Setting the model's current row emits CurrentRowChanged, whose handler would set
                // the list's current index again; the flag breaks that loop. ShowEventCard sets
                // the same flag so the table's record stays where it is.
                FSyncing = true;
                FModel->SetCurrentRow(FRows->mapToSource(Current).row());
                FSyncing = false;
            });
    connect(FModel, &TDataSetTableModel::CurrentRowChanged, this, [this](int iRow) {
        if (FSyncing)
            return;
        FSyncing = true;
        // Invalid when the record is filtered out of the cards; the list then keeps its current
        // card.
        const QModelIndex shown = FRows->mapFromSource(FModel->index(iRow, 0));
        if (shown.isValid())
            FList->selectionModel()->setCurrentIndex(shown, QItemSelectionModel::ClearAndSelect);
        FSyncing = false;
    });
    // Any change of the shown rows resets the carousel's count and current card, and
    // CarouselFollowsRows also drops the cached ID-to-row map.
    connect(FRows, &QAbstractItemModel::modelReset, this, &TEventCardView::CarouselFollowsRows);
    connect(FRows, &QAbstractItemModel::layoutChanged, this, &TEventCardView::CarouselFollowsRows);
    connect(FRows, &QAbstractItemModel::rowsInserted, this, &TEventCardView::CarouselFollowsRows);
    connect(FRows, &QAbstractItemModel::rowsRemoved, this, &TEventCardView::CarouselFollowsRows);
    // A value change only repaints the carousel's cards; the count stays as it is.
    connect(FRows, &QAbstractItemModel::dataChanged, FCarousel, &TCardCarousel::CardsChanged);
    // A new load, or any change of the table's rows, is filtered again.
    if (pDataSet) {
        connect(pDataSet, &TClientDataSet::LayoutChanged, this, &TEventCardView::CardsChanged);
        connect(pDataSet, &TClientDataSet::DataSetChanged, this, &TEventCardView::CardsChanged);
        // A printout stores the cards' pictures.
        connect(pDataSet, &TClientDataSet::LayoutChanged, this, &TEventCardView::PicturesChanged);
        connect(pDataSet, &TClientDataSet::DataSetChanged, this, &TEventCardView::PicturesChanged);
    }
}

// Without a picture a card is 38 + 16 * 7 + 10 = 160 pixels high for the seven listed fields; with
// one it is 70 more, 230.
QSize TEventCardView::CardSize(bool bWithPicture)
{
    return QSize(CardWidth, CardHeadHeight + (bWithPicture ? CardPictureItem : 0) +
                                CardLine * EVENT_CARD_FIELD_COUNT + CardFoot);
}

QFont TEventCardView::CardFont()
{
    // The tables' font: the cards read as large as the rows beside them.
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    return f;
}

// The carousel needs the card plus its ring margin on both sides; the list also needs its spacing,
// frame and horizontal scroll bar.
int TEventCardView::WholeCardsHeight() const
{
    if (CarouselShown())
        return CardSize().height() + 2 * int(TCarouselRing::Margin);
    return CardSize().height() + 2 * FList->spacing() +
           FList->horizontalScrollBar()->sizeHint().height() + 2 * FList->frameWidth();
}

QSize TEventCardView::sizeHint() const
{
    return QSize(3 * CardSize().width(), WholeCardsHeight());
}

// Does nothing while the dataset's controls are disabled. Otherwise it drops every cached picture
// and repaints both views, scanning the table's rows only until the first non-null Chart. The card
// size, layout and minimum height change, and CardSizeChanged is emitted, only when a table with
// pictures becomes one without them or the other way round.
void TEventCardView::PicturesChanged()
{
    if (!FDataSet || FDataSet->ControlsDisabled())
        return;
    FPictures.clear();
    bool any = false;
    if (const TField *chart =
            FDataSet->Active() ? FDataSet->FindField(QStringLiteral("Chart")) : nullptr)
        for (int r = 0; r < FModel->rowCount() && !any; ++r)
            any = !chart->IsNullAt(r);
    FCarousel->CardsChanged();
    FList->viewport()->update();
    if (any == FHasPictures)
        return;
    FHasPictures = any;
    FCarousel->SetCardSize(CardSize());
    // The row lays its cards out again at their new size.
    FList->setSpacing(FList->spacing());
    FitRowHeight();
    updateGeometry();
    emit CardSizeChanged();
}

// Returns a null image when no card has a picture or the row is out of range. The cache is keyed
// by event ID rather than by row, so it stays valid when refiltering shifts the rows; a chart that
// fails to decode is cached as a null image and is not decoded again.
QImage TEventCardView::PictureAt(int iRow) const
{
    if (!FHasPictures || !FDataSet || iRow < 0 || iRow >= FRows->rowCount())
        return {};
    const int id = IDAtRow(iRow);
    const auto found = FPictures.constFind(id);
    if (found != FPictures.constEnd())
        return *found;
    QImage picture;
    const TField *chart = FDataSet->FindField(QStringLiteral("Chart"));
    // The Chart field is read at the table's row, so the shown row is mapped back to the source
    // first.
    const int row = FRows->mapToSource(FRows->index(iRow, 0)).row();
    if (chart && row >= 0 && !chart->IsNullAt(row)) {
        // Decoded and shrunk once: a card is painted many times while the ring turns.
        picture = QImage::fromData(chart->ValueAt(row).toByteArray());
        if (!picture.isNull())
            picture = picture.scaled(QSize(CardPictureWidth, CardPictureHeight),
                                     Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    FPictures.insert(id, picture);
    return picture;
}

// The shown, filtered rows, not the full table model.
QAbstractItemModel *TEventCardView::model() const
{
    return FRows;
}

QListView *TEventCardView::SimpleList() const
{
    return FList;
}

bool TEventCardView::CarouselShown() const
{
    return FStack->currentWidget() == FCarousel;
}

void TEventCardView::CarouselFollowsRows()
{
    // Marks the ID-to-row map stale, so the next RowOfID rebuilds it against the new rows.
    FRowsOfIDsKnown = false;
    FCarousel->SetCount(FRows->rowCount());
    const QModelIndex current = FList->currentIndex();
    if (current.isValid())
        FCarousel->SetCurrentIndex(current.row(), false);
    else
        FCarousel->SetCurrentMarked(false);
    FCarousel->update();
}

// Out-of-range rows give empty texts, so a stale row paints as a blank card instead of reading
// past the table.
TEventCardTexts TEventCardView::CardTexts(int iRow) const
{
    if (iRow < 0 || iRow >= FRows->rowCount())
        return {};
    TEventCardTexts t = CardTextsAt(FModel, FRows->index(iRow, 0));
    t.Picture = PictureAt(iRow);
    return t;
}

// -1 when the table has no ID column, the row is out of range or its ID is null.
int TEventCardView::IDAtRow(int iRow) const
{
    const int col = FModel->ColumnOfField(QStringLiteral("ID"));
    if (col < 0 || iRow < 0 || iRow >= FRows->rowCount())
        return -1;
    const QVariant id = FRows->index(iRow, col).data(TDataSetTableModel::RawValueRole);
    return id.isValid() ? id.toInt() : -1;
}

// Returns -1 for an ID with no shown card. When two rows share an ID, QHash::insert keeps the
// later row.
int TEventCardView::RowOfID(int iEventID) const
{
    // Known once per change of the cards: following the selection through thousands of
    // cards (as printing them does) costs no search per event.
    if (!FRowsOfIDsKnown) {
        FRowsOfIDs.clear();
        const int col = FModel->ColumnOfField(QStringLiteral("ID"));
        for (int r = 0; col >= 0 && r < FRows->rowCount(); ++r) {
            const QVariant id = FRows->index(r, col).data(TDataSetTableModel::RawValueRole);
            if (id.isValid())
                FRowsOfIDs.insert(id.toInt(), r);
        }
        FRowsOfIDsKnown = true;
    }
    return FRowsOfIDs.value(iEventID, -1);
}

// -1 when the list has no current card.
int TEventCardView::CurrentCardID() const
{
    return IDAtRow(FList->currentIndex().row());
}

// Marks the event's card without moving the table's record, which FSyncing keeps from following. A
// card that is already current but was unmarked by UnmarkCurrentCard is only selected again. An
// event with no card clears both the selection and the current card.
void TEventCardView::ShowEventCard(int iEventID)
{
    const int row = RowOfID(iEventID);
    if (row < 0) {
        // The selected event has no card: no other card passes for it.
        FSyncing = true;
        FList->selectionModel()->clearSelection();
        FList->selectionModel()->clearCurrentIndex();
        FSyncing = false;
        FCarousel->SetCurrentMarked(false);
        return;
    }
    const QModelIndex i = FRows->index(row, 0);
    // The card table's own position stays where the user or a printout left it.
    FSyncing = true;
    if (FList->currentIndex().row() != row)
        FList->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
    else if (!FList->selectionModel()->isSelected(i))
        FList->selectionModel()->select(i, QItemSelectionModel::ClearAndSelect);
    FSyncing = false;
    FCarousel->SetCurrentMarked(true);
    FList->scrollTo(i);
}

// Keeps the current card but clears its selection and the carousel's mark; ShowEventCard restores
// them.
void TEventCardView::UnmarkCurrentCard()
{
    FSyncing = true;
    FList->selectionModel()->clearSelection();
    FSyncing = false;
    FCarousel->SetCurrentMarked(false);
}

// Out-of-range rows are ignored. No FSyncing here, so the list's currentChanged moves the table's
// record as well. CardChosen is emitted only when the row has an ID.
void TEventCardView::PickRow(int iRow)
{
    if (iRow < 0 || iRow >= FRows->rowCount())
        return;
    const QModelIndex i = FRows->index(iRow, 0);
    if (FList->currentIndex().row() != iRow)
        FList->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
    FList->scrollTo(i);
    const int id = IDAtRow(iRow);
    if (id >= 0)
        emit CardChosen(id);
}

QVector<int> TEventCardView::ShownIDs() const
{
    QVector<int> ids;
    const int col = FModel->ColumnOfField(QStringLiteral("ID"));
    if (col < 0)
        return ids;
    for (int r = 0; r < FRows->rowCount(); ++r)
        ids << FRows->index(r, col).data(TDataSetTableModel::RawValueRole).toInt();
    return ids;
}

// While the dataset's controls are disabled the cards are not refiltered.
void TEventCardView::CardsChanged()
{
    if (FDataSet && !FDataSet->ControlsDisabled())
        ApplyToCards();
}

// Computes the IDs passing FilterText, which is empty while the filter is inactive. A filter that
// throws gives an empty set, which hides every card, unlike a null set, which shows all.
void TEventCardView::ApplyToCards()
{
    std::shared_ptr<const std::unordered_set<int>> passing;
    try {
        passing = CardIDsPassing(*FDataSet, FilterText());
    } catch (const EDatabaseError &e) {
        // A filter that cannot be evaluated lets no card through.
        qWarning("Card filter not applied: %s", e.what());
        passing = std::make_shared<const std::unordered_set<int>>();
    }
    FRows->SetPassing(std::move(passing));
}

// Mode 0 shows the carousel, any other mode the list. Geometry is announced only when crossing
// between 0 and non-zero: going from 1 to 2 keeps the same widget and size, so nothing is emitted.
void TEventCardView::SetDisplayMode(int iMode)
{
    const bool bChanged = (iMode == 0) != (FDisplayMode == 0);
    FDisplayMode = iMode;
    FStack->setCurrentWidget(iMode == 0 ? static_cast<QWidget *>(FCarousel) : FList);
    FitRowHeight();
    if (iMode == 0)
        FCarousel->FinishTurning();
    else if (FList->currentIndex().isValid())
        FList->scrollTo(FList->currentIndex());
    if (bChanged) {
        updateGeometry();
        emit CardSizeChanged();
    }
}

void TEventCardView::FitRowHeight()
{
    // The row cannot scroll up and down: it keeps the height of whole cards. The carousel
    // shrinks its cards to whatever height it gets.
    setMinimumHeight(FDisplayMode == 0 ? 0 : WholeCardsHeight());
}

// Calls nest: each BeginFilterUpdate needs one EndFilterUpdate.
void TEventCardView::BeginFilterUpdate()
{
    ++FUpdateCount;
}

void TEventCardView::EndFilterUpdate()
{
    // An unmatched End is ignored; only the outermost End applies a change noted in between, and
    // then applies and announces it once.
    if (FUpdateCount > 0 && --FUpdateCount == 0 && FPendingChange) {
        FPendingChange = false;
        ApplyToCards();
        emit FilterChanged();
    }
}

// Inside a batch this only notes the change; otherwise it refilters and announces at once.
void TEventCardView::Changed()
{
    if (FUpdateCount > 0) {
        FPendingChange = true;
        return;
    }
    ApplyToCards();
    emit FilterChanged();
}

// Leaves the filter's active flag as it is, and announces only when there was something to clear.
void TEventCardView::ClearFilter()
{
    if (FFilter.IsEmpty() && FText.isEmpty())
        return;
    FFilter.Clear();
    FText.clear();
    Changed();
}

// The text is checked by parsing it against the active dataset's field names and types, or against
// no fields when there is none. On EDatabaseError it returns false with the filter left untouched.
// Accepted text is trimmed, replaces the node filter and switches the filter on.
bool TEventCardView::SetFilterText(const QString &sText)
{
    try {
        std::vector<TFilterField> fields;
        if (FDataSet && FDataSet->Active())
            for (int i = 0; i < FDataSet->FieldCount(); ++i)
                fields.push_back(
                    {FDataSet->Fields(i)->FieldName(), FDataSet->Fields(i)->DataType()});
        TFilterExpression check(sText, fields);
    } catch (const EDatabaseError &) {
        return false;
    }
    FFilter.Clear();
    FText = sText.trimmed();
    FFilterActive = true;
    Changed();
    return true;
}

void TEventCardView::SetFilter(const TCardFilter &Filter)
{
    // Clearing the text makes FilterText and FilterCaption use these nodes.
    FFilter = Filter;
    FText.clear();
    FFilterActive = true;
    Changed();
}

// Adds one condition under the root group; it counts as a date condition only when the active
// dataset has that field as ftDateTime. When AddCondition rejects it, this returns false and
// nothing changes or is announced. Adding nodes clears any free text, so the node filter takes
// over.
bool TEventCardView::AddFilterCriterion(const TCardFilterCriterion &Criterion)
{
    TCardFilterField field;
    field.sField = Criterion.sFieldName;
    field.sCaption = Criterion.sCaption;
    const TField *f =
        FDataSet && FDataSet->Active() ? FDataSet->FindField(Criterion.sFieldName) : nullptr;
    field.bDate = f && f->DataType() == ftDateTime;
    if (FFilter.AddCondition(TCardFilter::RootID, field, Criterion.sOperator, Criterion.dValue) < 0)
        return false;
    FText.clear();
    Changed();
    return true;
}

// Setting the same state again neither refilters nor announces.
void TEventCardView::SetFilterActive(bool bActive)
{
    if (FFilterActive == bActive)
        return;
    FFilterActive = bActive;
    Changed();
}

QString TEventCardView::FilterText() const
{
    // Free text, when set, wins over the node filter.
    if (!FFilterActive)
        return QString();
    return FText.isEmpty() ? FFilter.Text() : FText;
}

QString TEventCardView::FilterCaption() const
{
    // Unlike FilterText this ignores the active flag, so an inactive filter still has a caption.
    return FText.isEmpty() ? FFilter.Caption(FDateTimePattern) : FText;
}

// Read only by FilterCaption; nothing is refiltered or announced here.
void TEventCardView::SetDateTimePattern(const QString &sPattern)
{
    FDateTimePattern = sPattern;
}

// Replaces the filter with maximum acceleration at least fLevel inside one batch: ClearFilter and
// AddFilterCriterion only note their changes. At scope exit TEnd's destructor ends the batch,
// which applies and announces once, then switches the filter on, which refilters and announces
// again only if it was off.
void TEventCardView::SetDefaultFilter(float fLevel)
{
    BeginFilterUpdate();
    struct TEnd {
        TEventCardView *p;
        ~TEnd()
        {
            p->EndFilterUpdate();
            p->SetFilterActive(true);
        }
    } end{this};
    ClearFilter();
    TCardFilterCriterion c;
    c.sItemName = QStringLiteral("cxGrid2DBLayoutView1MaximumAcceleration");
    c.sFieldName = QStringLiteral("Acceleration max");
    c.sCaption = tr("Max. Acc. (g)");
    c.sOperator = QStringLiteral(">=");
    c.dValue = double(fLevel);
    c.sDisplayText = ToolkitFormat::FloatToStr(double(fLevel));
    AddFilterCriterion(c);
}
