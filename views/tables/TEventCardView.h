#pragma once
#include "TCardFilter.h"

#include <QHash>
#include <QImage>
#include <QString>
#include <QVector>
#include <QWidget>
#include <vector>

class QAbstractItemModel;
class QFont;
class QListView;
class QPainter;
class QRect;
class QModelIndex;
class QStackedLayout;
class TCardCarousel;
class TCardRowList;
class TClientDataSet;
class TDataSetTableModel;
class TCardRowsModel;

// One condition of the card view's filter: an item (a field shown on the cards), an
// operator and a number.
struct TCardFilterCriterion {
    QString sItemName;  // e.g. "cxGrid2DBLayoutView1MaximumAcceleration"
    QString sFieldName; // "Acceleration max"
    QString sCaption;   // "Max. Acc. (g)"
    QString sOperator;  // "=", "<>", "<", "<=", ">", ">="
    double dValue = 0;
    QString sDisplayText;
};

// What a card shows below its picture, top to bottom: caption and field of the card table.
struct TEventCardField {
    const char *sCaption, *sField;
};
constexpr int EVENT_CARD_FIELD_COUNT = 7;
extern const TEventCardField EventCardFields[EVENT_CARD_FIELD_COUNT];

// The texts of one card: its title and date, then the values of EventCardFields; and the
// picture of its event's chart, null where none is stored.
struct TEventCardTexts {
    QString sTitle, sDate;
    QString Values[EVENT_CARD_FIELD_COUNT];
    QImage Picture;
};
// Paints one card into Rect (the card's whole size, TEventCardView::CardSize()): the
// picture's item, captioned "Shock Chart", only where the card has a picture.
void PaintEventCard(QPainter &Painter, const QRect &Rect, const QFont &Font,
                    const TEventCardTexts &Texts, bool bSelected);

// The shock cards: one card per row of the card table that passes the view's own filter, in
// the table's order. They stand on a carousel or in one row that scrolls. The current card
// follows the selected event (ShowEventCard), and a card the user picks is announced
// (CardChosen). The same filter chooses which events the filtered views keep.
class TEventCardView : public QWidget
{
    Q_OBJECT
public:
    explicit TEventCardView(TClientDataSet *pDataSet, QWidget *pParent = nullptr);

    // The card table's model (every row of the table's view); the cards shown are a filtered
    // view of it.
    TDataSetTableModel *Model() const { return FModel; }
    // The cards shown, one row each, in their order.
    QAbstractItemModel *model() const;
    // The IDs of the cards shown, in their order.
    QVector<int> ShownIDs() const;
    // The texts of the card in row iRow of the cards shown.
    TEventCardTexts CardTexts(int iRow) const;
    // A card's whole size: with the picture's item or without it.
    static QSize CardSize(bool bWithPicture);
    // The size every card has now: with the picture's item once any card has a picture.
    QSize CardSize() const { return CardSize(FHasPictures); }
    // The cards' text, as large as the tables'.
    static QFont CardFont();
    // The height that shows whole cards at their full size in the way now in front.
    int WholeCardsHeight() const;
    QSize sizeHint() const override;

    // The two ways of showing the cards; one of them is in front.
    TCardCarousel *Carousel() const { return FCarousel; }
    QListView *SimpleList() const;
    bool CarouselShown() const;
    // The ID of the current card; -1 for none.
    int CurrentCardID() const;
    // The card table's current card stays, but no longer passes for the selected event's
    // (that event is hidden by the card filter).
    void UnmarkCurrentCard();
    // Makes the card of event iEventID current: in front of the carousel, in view in the
    // row. An event without a card changes nothing.
    void ShowEventCard(int iEventID);

    // Filter: changes between BeginFilterUpdate and EndFilterUpdate are announced once.
    void BeginFilterUpdate();
    void EndFilterUpdate();
    void ClearFilter();
    // Adds a condition joined to the others by AND. False for an operator it does not know
    // or a value that is not a finite number.
    bool AddFilterCriterion(const TCardFilterCriterion &Criterion);
    // The filter a loaded file starts with: maximum acceleration at or above fLevel (g).
    // Made active also when setting the criterion fails.
    void SetDefaultFilter(float fLevel);
    // The conditions and groups in place (empty while a text set by SetFilterText rules).
    const TCardFilter &Filter() const { return FFilter; }
    // Replaces the filter by a built one and makes it active.
    void SetFilter(const TCardFilter &Filter);
    bool FilterActive() const { return FFilterActive; }
    void SetFilterActive(bool bActive);
    // The filter in the tables' filter language ("[Acceleration max] >= 6"); empty when
    // there is none or the filter is not active.
    QString FilterText() const;
    // A filter written in the tables' filter language on the card table's fields; replaces
    // the conditions while set. False, and nothing changes, for a text that does not fit the
    // card table.
    bool SetFilterText(const QString &sText);
    // 0: the cards stand on a carousel; any other: one row that scrolls.
    void SetDisplayMode(int iMode);
    // The filter in words, as the dock caption shows it.
    QString FilterCaption() const;
    // The pattern dates are written with in the caption ("yyyy-mm-dd hh:nn:ss").
    void SetDateTimePattern(const QString &sPattern);
    QString DateTimePattern() const { return FDateTimePattern; }

signals:
    void FilterChanged();
    // The cards grew or shrank (a picture came or went, or the way of showing them changed).
    void CardSizeChanged();
    // The user picked the card of event iEventID: on the carousel or in the row.
    void CardChosen(int iEventID);

private:
    void Changed();
    // Shows the cards that pass the filter as it stands.
    void ApplyToCards();
    void CardsChanged();
    // The carousel takes the cards shown and the current card of the row.
    void CarouselFollowsRows();
    // The stored pictures changed: cards take or drop the picture's item.
    void PicturesChanged();
    // The picture of the card in row iRow, at the size a card shows it; null for none.
    QImage PictureAt(int iRow) const;
    void FitRowHeight();
    int RowOfID(int iEventID) const;
    int IDAtRow(int iRow) const;
    void PickRow(int iRow);

    TDataSetTableModel *FModel;
    TCardRowsModel *FRows;
    mutable QHash<int, int> FRowsOfIDs; // shown row of each event's card
    mutable bool FRowsOfIDsKnown = false;
    QStackedLayout *FStack;
    TCardRowList *FList;
    TCardCarousel *FCarousel;
    TCardFilter FFilter;
    QString FText;
    QString FDateTimePattern = QStringLiteral("yyyy-mm-dd hh:nn:ss");
    TClientDataSet *FDataSet;
    bool FFilterActive = false;
    bool FHasPictures = false;
    int FDisplayMode = 0;
    mutable QHash<int, QImage> FPictures; // by event ID, null where none is stored
    int FUpdateCount = 0;
    bool FPendingChange = false;
    bool FSyncing = false;
};
