#pragma once
#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <vector>

// What printed pages carry, and which content goes on which page, as plain values. The
// print front end only paints what these decide.

enum class TPageOrientation { Portrait, Landscape };

// One piece of a header or footer title. Texts taken from the file or the settings are
// plain text pieces, so whatever they hold is printed as it is and never taken for a field.
struct TTitlePart {
    enum TKind {
        Text,       // printed as it is
        Logo,       // the company logo, drawn in place
        PageOfPages // "Page 1 of 3"
    };
    TKind Kind = Text;
    QString sText;
    // A text that is shortened first when the title does not fit (the company name, so
    // that the mission's title and ID stay readable).
    bool bGivesWay = false;
    bool operator==(const TTitlePart &) const = default;
};
using TPageTitle = QList<TTitlePart>;

// A title made of the program's own text: "[Image=0]" becomes the logo and
// "[Page # of Pages #]" the page numbering; everything else stays text.
TPageTitle ProgramTitle(const QString &sTemplate);
// A title of outside text: printed as it is.
TPageTitle PlainTitle(const QString &sText);
// The title joined for one page, the logo left out.
QString TitleText(const TPageTitle &Title, int iPage, int iPageCount);
bool TitleHasLogo(const TPageTitle &Title);

// The longest start of sText that, with "…" after it, is at most dWidth wide as Width
// measures texts; sText itself when it fits, empty when not even "…" fits.
QString ElideText(const QString &sText, double dWidth,
                  const std::function<double(const QString &)> &Width);
// The title's text for one page, shortened to dWidth: first the parts that give way, each
// down to "…", then the whole text from its end.
QString FitTitleText(const TPageTitle &Title, int iPage, int iPageCount, double dWidth,
                     const std::function<double(const QString &)> &Width);
// How wide each of a band's three titles (left, centre, right) may be, given the widths
// they want: the right title keeps its width; the centre title stays centred and leaves the
// left title at least 40 % of the band; the left title gets what lies before the others.
// dGap lies between neighbouring titles.
std::array<double, 3> TitleRoom(double dBand, const std::array<double, 3> &Wanted, double dGap);

// The page set-up shared by every printed document, and the titles the last print routine
// set. Lengths in millimetres; the header and footer bands are their distances from the
// paper's top and bottom edges.
struct TPageStyle {
    static constexpr int PAPER_CODE_A4 = 9;
    double dPaperWidth = 210.0;
    double dPaperHeight = 297.0;
    double dMarginLeft = 12.7, dMarginTop = 12.7, dMarginRight = 12.7, dMarginBottom = 12.7;
    double dHeaderBand = 2.54;
    double dFooterBand = 5.08;
    QString sHeaderFont = QStringLiteral("Tahoma");
    int iHeaderFontPixels = 15;
    bool bHeaderFontBold = true;
    QString sCaption = QStringLiteral("ZUL Print Style");
    TPageOrientation Orientation = TPageOrientation::Portrait;
    // Left, centre, right.
    std::array<TPageTitle, 3> Header, Footer;

    // The paper as it lies: landscape swaps width and height.
    double PageWidth() const;
    double PageHeight() const;
    double BodyWidth() const { return PageWidth() - dMarginLeft - dMarginRight; }
    double BodyHeight() const { return PageHeight() - dMarginTop - dMarginBottom; }
};

// "Company: Title (ID)".
QString PrintHeading(const QString &sCompanyName, const QString &sTitle, const QString &sID);
// The same as a title whose company name gives way first when it does not fit.
TPageTitle PrintHeadingTitle(const QString &sCompanyName, const QString &sTitle,
                             const QString &sID);
// A date-time as pages show it: the date pattern, then the time.
QString PrintDateTime(const QString &sDateFormat, double dDays);

// The four page set-ups, titles and orientation.
// The heading is a title of its own (PrintHeadingTitle) or a plain text.
TPageStyle CardsPageStyle(const TPageTitle &Heading, const QString &sTimespan);
TPageStyle SensorsChartPageStyle(const TPageTitle &Heading, const QString &sDateFormat, double dNow,
                                 double dAxisMin, double dAxisMax);
// The selected-event chart's axis holds milliseconds since the event's start.
TPageStyle EventChartPageStyle(const TPageTitle &Heading, const QString &sDateFormat, double dNow,
                               int iSelectedEventID, double dAxisMinMs, double dAxisMaxMs);
// A time on the selected-event chart's axis as its time span is written: to a tenth of a
// millisecond, no trailing zero ("-23.8", "2279.5", "1000"), never "-23.7999999999999".
QString EventChartTimeText(double dMs);
inline TPageStyle CardsPageStyle(const QString &sHeading, const QString &sTimespan)
{
    return CardsPageStyle(PlainTitle(sHeading), sTimespan);
}
inline TPageStyle SensorsChartPageStyle(const QString &sHeading, const QString &sDateFormat,
                                        double dNow, double dAxisMin, double dAxisMax)
{
    return SensorsChartPageStyle(PlainTitle(sHeading), sDateFormat, dNow, dAxisMin, dAxisMax);
}
inline TPageStyle EventChartPageStyle(const QString &sHeading, const QString &sDateFormat,
                                      double dNow, int iSelectedEventID, double dAxisMinMs,
                                      double dAxisMaxMs)
{
    return EventChartPageStyle(PlainTitle(sHeading), sDateFormat, dNow, iSelectedEventID,
                               dAxisMinMs, dAxisMaxMs);
}
TPageStyle ReportPageStyle(const QString &sCompanyName, const QString &sDateFormat, double dNow,
                           const QString &sCurrentFileName);

// The cards pages' left footer: the navigator window, after the card filter's caption when
// there is one.
QString CardsTimespanText(const QString &sDateFormat, double dBandStart, double dBandEnd,
                          const QString &sFilterCaption);

// The events of the navigator window as an ID range over the events' date-times (index =
// ID): both ends included, as the views and their lists include them. An empty window
// gives NO_EVENT_ID for both.
constexpr int NO_EVENT_ID = 999999;
struct TCardIDRange {
    int iFirst = NO_EVENT_ID;
    int iLast = NO_EVENT_ID;
    bool operator==(const TCardIDRange &) const = default;
};
TCardIDRange CardIDRange(const std::vector<double> &EventTimes, double dBandStart, double dBandEnd);
// The card table's filter for the range, with the card filter when there is one.
QString CardsFilterText(const TCardIDRange &Range, const QString &sCardFilter);

// Above this many cards the user is asked first.
constexpr int CARDS_WITHOUT_QUESTION = 20;
bool CardsNeedQuestion(int iCardCount);

// The loaded file's name without its extension: the proposed PDF name and the end of the
// documents' titles.
QString PrintBaseName(const QString &sCurrentFileName);

// Which cards go on which page: whole cards, top to bottom, iGap between them.
std::vector<std::vector<int>> CardPages(int iCardCount, double dBodyHeight, double dCardHeight,
                                        double dGap);

// How the cards print: the cards link's design. Gaps in screen pixels (96 to the inch).
struct TCardsDesign {
    double dRightMargin = 10.16; // mm, the pages' right margin
    int iHorzGap = 0, iVertGap = 10;
    bool bBorders = false, bShadow = false, bEqualHeights = false;
    bool operator==(const TCardsDesign &) const = default;
};
double ScreenPixelsToMm(double dPixels);

// A card on a page: which card, and its rectangle in millimetres from the body's top left.
struct TCardPlace {
    int iCard = 0;
    double dLeft = 0, dTop = 0, dWidth = 0, dHeight = 0;
    bool operator==(const TCardPlace &) const = default;
};
// Cards of the given heights and of dCardWidth (no wider than the body) in rows across the
// body, as many side by side as fit with the horizontal gap between them, the rows the
// vertical gap apart; a row that does not fit below the last starts a new page. A row is as
// high as its highest card; with equal heights every card is as high as the highest of all.
// bDownThenOver fills a page's columns instead, each top to bottom, the first column first.
std::vector<std::vector<TCardPlace>> CardLayout(const std::vector<double> &Heights,
                                                double dCardWidth, double dBodyWidth,
                                                double dBodyHeight, const TCardsDesign &Design,
                                                bool bDownThenOver = false);

// A block of a laid-out report (a group): its height and the places inside it where a page
// may end without cutting a line (offsets from its top, ascending).
struct TPrintBlock {
    double dHeight = 0;
    std::vector<double> Breaks;
    // Where its last line to read ends; below lie only the group's frames (negative: unknown).
    double dLastLine = -1;
};
// A slice of a block on a page: [dFrom, dTo) of the block, drawn at dTop of the body.
struct TPrintSlice {
    int iBlock = 0;
    double dFrom = 0, dTo = 0;
    double dTop = 0;
    bool operator==(const TPrintSlice &) const = default;
};
using TPrintPage = std::vector<TPrintSlice>;
// Pages of blocks: a block that does not fit in what is left of a page starts a new page;
// a block taller than a whole page is cut at its breaks (or, without a break that fits, at
// the page's end). A block whose last line ends on a page ends there: the rest of its frames
// is not worth a page of its own. dGap lies between blocks on a page.
std::vector<TPrintPage> PaginateBlocks(const std::vector<TPrintBlock> &Blocks, double dBodyHeight,
                                       double dGap);
