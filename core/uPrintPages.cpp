/*
 * Builds the page headers, footers and layouts for printing. A title is a list of TTitlePart read
 * from a template with literal tokens. TitleText renders a title with page numbers, while
 * FitTitleText, ElideText and TitleRoom fit titles into widths measured by a caller-supplied Width
 * function. Style factories fill a TPageStyle for the cards, the two charts and the report. The
 * pagination functions split blocks and cards into pages. Nothing is shared between calls.
 */
#include "uPrintPages.h"

#include "ToolkitFormat.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace
{

const QString LogoToken = QStringLiteral("[Image=0]");
const QString PagesToken = QStringLiteral("[Page # of Pages #]");

} // namespace

// For example, "Page: [Page # of Pages #]" gives a Text part "Page: " followed by a PageOfPages
// part. Neighbouring characters gather into one Text part, and empty Text parts are never added.
TPageTitle ProgramTitle(const QString &sTemplate)
{
    TPageTitle t;
    QString text;
    for (int i = 0; i < sTemplate.size();) {
        const QStringView rest = QStringView(sTemplate).mid(i);
        const bool logo = rest.startsWith(LogoToken);
        // The logo token is tested first, so a position matches at most one token.
        const bool pages = !logo && rest.startsWith(PagesToken);
        if (!logo && !pages) {
            text += sTemplate[i++];
            continue;
        }
        if (!text.isEmpty())
            t.append(TTitlePart{TTitlePart::Text, text});
        text.clear();
        t.append(TTitlePart{logo ? TTitlePart::Logo : TTitlePart::PageOfPages, {}});
        i += int((logo ? LogoToken : PagesToken).size());
    }
    if (!text.isEmpty())
        t.append(TTitlePart{TTitlePart::Text, text});
    return t;
}

TPageTitle PlainTitle(const QString &sText)
{
    if (sText.isEmpty())
        return {};
    return {{TTitlePart::Text, sText}};
}

// A Logo part adds no text. For example, page 2 of 5 renders as "Page 2 of 5".
QString TitleText(const TPageTitle &Title, int iPage, int iPageCount)
{
    QString s;
    for (const TTitlePart &p : Title)
        if (p.Kind == TTitlePart::Text)
            s += p.sText;
        else if (p.Kind == TTitlePart::PageOfPages)
            s += QStringLiteral("Page %1 of %2").arg(iPage).arg(iPageCount);
    return s;
}

bool TitleHasLogo(const TPageTitle &Title)
{
    return std::any_of(Title.begin(), Title.end(),
                       [](const TTitlePart &p) { return p.Kind == TTitlePart::Logo; });
}

// Returns the whole text when it fits. It returns an empty string when even the ellipsis does not
// fit, and otherwise the longest start plus "…".
QString ElideText(const QString &sText, double dWidth,
                  const std::function<double(const QString &)> &Width)
{
    if (Width(sText) <= dWidth)
        return sText;
    const QString dots = QStringLiteral("\u2026");
    if (Width(dots) > dWidth)
        return QString();
    // The longest start that fits; widths grow with the length.
    qsizetype lo = 0, hi = sText.size() - 1;
    while (lo < hi) {
        // Rounding mid up makes lo = mid always move the search forward.
        const qsizetype mid = (lo + hi + 1) / 2;
        if (Width(sText.left(mid) + dots) <= dWidth)
            lo = mid;
        else
            hi = mid - 1;
    }
    // Never end on the first half of a surrogate pair.
    if (lo > 0 && sText[lo - 1].isHighSurrogate())
        --lo;
    return sText.left(lo) + dots;
}

QString FitTitleText(const TPageTitle &Title, int iPage, int iPageCount, double dWidth,
                     const std::function<double(const QString &)> &Width)
{
    TPageTitle t = Title;
    // Text parts marked bGivesWay are shortened in order, each to the width the other parts leave.
    // The loop stops as soon as the whole title fits.
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (Width(TitleText(t, iPage, iPageCount)) <= dWidth)
            break;
        if (t[i].Kind != TTitlePart::Text || !t[i].bGivesWay)
            continue;
        TPageTitle others = t;
        others.removeAt(i);
        const QString fitted =
            ElideText(t[i].sText, dWidth - Width(TitleText(others, iPage, iPageCount)), Width);
        // A part shortened to nothing still keeps an ellipsis.
        t[i].sText = fitted.isEmpty() ? QStringLiteral("\u2026") : fitted;
    }
    // The final elision covers titles that still do not fit after every part has given way.
    return ElideText(TitleText(t, iPage, iPageCount), dWidth, Width);
}

// The right title comes first, then the centre title, centred clear of the right one and of the
// left title's share (at most 40 % of the band). The left title gets what remains. For example,
// band 100, wanted {30,40,20} and gap 2 give {30,36,20}.
std::array<double, 3> TitleRoom(double dBand, const std::array<double, 3> &Wanted, double dGap)
{
    const double band = std::max(0.0, dBand);
    const double l = std::max(0.0, Wanted[0]), c = std::max(0.0, Wanted[1]),
                 r = std::max(0.0, Wanted[2]);
    const double right = std::min(r, band);
    const double rightStart = band - right - (right > 0 ? dGap : 0);
    double centre = 0;
    if (c > 0) {
        // Centred, clear of the right title and of the left one's share.
        const double leftShare = std::min(l > 0 ? l + dGap : 0, 0.4 * band);
        const double half = std::min(band / 2 - leftShare, rightStart - band / 2);
        centre = std::clamp(std::min(c, 2 * half), 0.0, band);
    }
    double leftEnd = rightStart;
    if (centre > 0)
        leftEnd = std::min(leftEnd, (band - centre) / 2 - dGap);
    return {std::clamp(std::min(l, leftEnd), 0.0, band), centre, right};
}

// Landscape swaps the paper's width and height.
double TPageStyle::PageWidth() const
{
    return Orientation == TPageOrientation::Portrait ? dPaperWidth : dPaperHeight;
}

double TPageStyle::PageHeight() const
{
    return Orientation == TPageOrientation::Portrait ? dPaperHeight : dPaperWidth;
}

QString PrintHeading(const QString &sCompanyName, const QString &sTitle, const QString &sID)
{
    return sCompanyName + QStringLiteral(": ") + sTitle + QStringLiteral(" (") + sID +
           QLatin1Char(')');
}

// Only the company name gives way when the heading is too wide, and an empty company name is left
// out.
TPageTitle PrintHeadingTitle(const QString &sCompanyName, const QString &sTitle, const QString &sID)
{
    TPageTitle t;
    if (!sCompanyName.isEmpty())
        t.append(TTitlePart{TTitlePart::Text, sCompanyName, true});
    t.append(TTitlePart{TTitlePart::Text, QStringLiteral(": ") + sTitle + QStringLiteral(" (") +
                                              sID + QLatin1Char(')')});
    return t;
}

QString PrintDateTime(const QString &sDateFormat, double dDays)
{
    return ToolkitFormat::FormatDateTime(sDateFormat + QStringLiteral(" hh:nn:ss"), dDays);
}

namespace
{

TPageStyle Style(const TPageTitle &Heading, TPageOrientation Orientation)
{
    TPageStyle s;
    s.Orientation = Orientation;
    // Every page style puts the heading on the left and the logo on the right of the header.
    s.Header = {Heading, {}, ProgramTitle(LogoToken)};
    return s;
}

} // namespace

TPageStyle CardsPageStyle(const TPageTitle &Heading, const QString &sTimespan)
{
    TPageStyle s = Style(Heading, TPageOrientation::Portrait);
    s.dMarginRight = 10.16; // the cards use a little more of the paper's width
    // The timespan goes on the left of the footer and "Page: Page n of m" on the right.
    s.Footer = {PlainTitle(sTimespan), {}, ProgramTitle(QStringLiteral("Page: ") + PagesToken)};
    return s;
}

TPageStyle SensorsChartPageStyle(const TPageTitle &Heading, const QString &sDateFormat, double dNow,
                                 double dAxisMin, double dAxisMax)
{
    TPageStyle s = Style(Heading, TPageOrientation::Landscape);
    s.Footer = {PlainTitle(QStringLiteral("Created On: ") + PrintDateTime(sDateFormat, dNow)),
                {},
                PlainTitle(QStringLiteral("Chart timespan: ") +
                           PrintDateTime(sDateFormat, dAxisMin) + QStringLiteral(" - ") +
                           PrintDateTime(sDateFormat, dAxisMax))};
    return s;
}

QString EventChartTimeText(double dMs)
{
    if (!std::isfinite(dMs))
        return QString();
    // For example, 12.34 gives "12.3", and 5.04 gives "5.0" and then "5".
    const double tenths = std::round(dMs * 10);
    // Rounding leaves no "-0".
    QString s = QString::number(tenths == 0 ? 0.0 : tenths / 10, 'f', 1);
    if (s.endsWith(QStringLiteral(".0")))
        s.chop(2);
    return s;
}

TPageStyle EventChartPageStyle(const TPageTitle &Heading, const QString &sDateFormat, double dNow,
                               int iSelectedEventID, double dAxisMinMs, double dAxisMaxMs)
{
    TPageStyle s = Style(Heading, TPageOrientation::Landscape);
    const QString ms = QStringLiteral(" ms");
    s.Footer = {PlainTitle(QStringLiteral("Created On: ") + PrintDateTime(sDateFormat, dNow)),
                PlainTitle(QStringLiteral("Event ID: ") + QString::number(iSelectedEventID)),
                PlainTitle(QStringLiteral("Chart timespan: ") + EventChartTimeText(dAxisMinMs) +
                           ms + QStringLiteral(" - ") + EventChartTimeText(dAxisMaxMs) + ms)};
    return s;
}

TPageStyle ReportPageStyle(const QString &sCompanyName, const QString &sDateFormat, double dNow,
                           const QString &sCurrentFileName)
{
    TPageStyle s = Style(PlainTitle(sCompanyName), TPageOrientation::Portrait);
    s.Footer = {PlainTitle(QStringLiteral("Created On: ") + PrintDateTime(sDateFormat, dNow)),
                PlainTitle(QStringLiteral("Created from file: ") + sCurrentFileName),
                ProgramTitle(PagesToken)};
    return s;
}

QString CardsTimespanText(const QString &sDateFormat, double dBandStart, double dBandEnd,
                          const QString &sFilterCaption)
{
    const QString span = QStringLiteral("Timespan:") + PrintDateTime(sDateFormat, dBandStart) +
                         QStringLiteral(" - ") + PrintDateTime(sDateFormat, dBandEnd);
    if (sFilterCaption.isEmpty())
        return span;
    return QStringLiteral("Filter:") + sFilterCaption + QLatin1Char(' ') + span;
}

TCardIDRange CardIDRange(const std::vector<double> &EventTimes, double dBandStart, double dBandEnd)
{
    TCardIDRange r;
    const int n = int(EventTimes.size());
    int first = 0;
    // The scan runs from the front. A NaN time is never taken as the first event.
    while (first < n && !(EventTimes[size_t(first)] >= dBandStart))
        ++first;
    if (first == n)
        return r;
    int last = first - 1;
    // For example, times {1,2,3,4} and band [1.5,3.5] give IDs 1 to 2.
    while (last + 1 < n && EventTimes[size_t(last + 1)] <= dBandEnd)
        ++last;
    if (last < first)
        return r; // the first event after the start lies after the end as well
    r.iFirst = first;
    r.iLast = last;
    return r;
}

QString CardsFilterText(const TCardIDRange &Range, const QString &sCardFilter)
{
    // For example, range 3 to 7 gives "(ID >= 3 AND ID <= 7)", with any card filter ANDed after it
    // in parentheses.
    QString s = QStringLiteral("(ID >= %1 AND ID <= %2)").arg(Range.iFirst).arg(Range.iLast);
    if (!sCardFilter.isEmpty())
        s += QStringLiteral(" AND (") + sCardFilter + QLatin1Char(')');
    return s;
}

bool CardsNeedQuestion(int iCardCount)
{
    return iCardCount > CARDS_WITHOUT_QUESTION;
}

QString PrintBaseName(const QString &sCurrentFileName)
{
    const QString name = QFileInfo(sCurrentFileName).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // Requiring dot > 0 keeps a name like ".log" whole, while "a.b.csv" gives "a.b".
    return dot > 0 ? name.left(dot) : name;
}

std::vector<std::vector<int>> CardPages(int iCardCount, double dBodyHeight, double dCardHeight,
                                        double dGap)
{
    std::vector<std::vector<int>> pages;
    if (iCardCount <= 0)
        return pages;
    int perPage = 1;
    // For example, body 250, card 80 and gap 5 give floor(255/85) = 3 cards per page. Otherwise
    // there is one card per page.
    if (dCardHeight > 0 && dBodyHeight > dCardHeight)
        perPage = std::max(1, int(std::floor((dBodyHeight + dGap) / (dCardHeight + dGap))));
    for (int i = 0; i < iCardCount; ++i) {
        if (i % perPage == 0)
            pages.emplace_back();
        pages.back().push_back(i);
    }
    return pages;
}

std::vector<TPrintPage> PaginateBlocks(const std::vector<TPrintBlock> &Blocks, double dBodyHeight,
                                       double dGap)
{
    std::vector<TPrintPage> pages;
    if (dBodyHeight <= 0)
        return pages;
    double y = 0; // used height of the current page
    // The lambda resets the used height with every new page.
    const auto newPage = [&] {
        pages.emplace_back();
        y = 0;
    };
    for (int b = 0; b < int(Blocks.size()); ++b) {
        const TPrintBlock &block = Blocks[size_t(b)];
        if (block.dHeight <= 0)
            continue;
        // A gap goes only between blocks on the same page.
        double top = pages.empty() || pages.back().empty() ? 0 : y + dGap;
        if (pages.empty() || top + block.dHeight > dBodyHeight) {
            // An empty current page is reused rather than left blank.
            if (pages.empty() || !pages.back().empty())
                newPage();
            top = 0;
        }
        if (block.dHeight <= dBodyHeight) {
            pages.back().push_back({b, 0, block.dHeight, top});
            y = top + block.dHeight;
            continue;
        }
        // Taller than a page: cut at the last break that still fits.
        double from = 0;
        while (from < block.dHeight) {
            double to = std::min(block.dHeight, from + dBodyHeight);
            // Once dLastLine lies within this slice, the slice ends the block, and the height
            // after to is not placed.
            const bool lastSlice = block.dLastLine >= 0 && block.dLastLine <= to;
            if (to < block.dHeight && !lastSlice) {
                // The slice is cut at the last break inside (from, to]; with no such break, it
                // fills the whole page height.
                double cut = 0;
                for (double br : block.Breaks)
                    if (br > from && br <= to)
                        cut = br;
                if (cut > from)
                    to = cut;
            }
            // Each slice of a tall block starts on a fresh page unless the current page is still
            // empty.
            if (!pages.back().empty())
                newPage();
            pages.back().push_back({b, from, to, 0});
            y = to - from;
            from = lastSlice ? block.dHeight : to;
        }
    }
    return pages;
}

double ScreenPixelsToMm(double dPixels)
{
    // Assumes 96 pixels per inch, so 96 px is 25.4 mm.
    return dPixels * 25.4 / 96.0;
}

std::vector<std::vector<TCardPlace>> CardLayout(const std::vector<double> &Heights,
                                                double dCardWidth, double dBodyWidth,
                                                double dBodyHeight, const TCardsDesign &Design,
                                                bool bDownThenOver)
{
    std::vector<std::vector<TCardPlace>> pages;
    if (Heights.empty() || dBodyWidth <= 0 || dBodyHeight <= 0)
        return pages;
    const double width = std::clamp(dCardWidth, 1.0, dBodyWidth);
    const double hGap = ScreenPixelsToMm(std::max(0, Design.iHorzGap));
    const double vGap = ScreenPixelsToMm(std::max(0, Design.iVertGap));
    // For example, body 190, card width 60 and a 5 px gap (about 1.32 mm) give 3 columns.
    const int columns = std::max(1, int(std::floor((dBodyWidth + hGap) / (width + hGap))));
    const double highest = *std::max_element(Heights.begin(), Heights.end());
    if (bDownThenOver) {
        int column = 0;
        double y = 0;
        for (size_t i = 0; i < Heights.size(); ++i) {
            const double h = Design.bEqualHeights ? highest : Heights[i];
            // A card taller than the page still gets a column of its own, cut at its end.
            if (!pages.empty() && !pages.back().empty() && y > 0 && y + h > dBodyHeight) {
                y = 0;
                ++column;
            }
            // Once every column is used, a new page starts at column 0.
            if (pages.empty() || column == columns) {
                pages.emplace_back();
                column = 0;
                y = 0;
            }
            pages.back().push_back({int(i), column * (width + hGap), y, width, h});
            y += h + vGap;
        }
        return pages;
    }
    double y = 0;
    for (size_t first = 0; first < Heights.size(); first += size_t(columns)) {
        const size_t end = std::min(Heights.size(), first + size_t(columns));
        double rowHeight = highest;
        // Without equal heights, each row is as tall as its tallest card.
        if (!Design.bEqualHeights)
            rowHeight =
                *std::max_element(Heights.begin() + long(first), Heights.begin() + long(end));
        // A row taller than the page still gets a page of its own, cut at its end.
        if (pages.empty() || (!pages.back().empty() && y + rowHeight > dBodyHeight)) {
            pages.emplace_back();
            y = 0;
        }
        for (size_t i = first; i < end; ++i)
            pages.back().push_back({int(i), double(i - first) * (width + hGap), y, width,
                                    Design.bEqualHeights ? highest : Heights[i]});
        y += rowHeight + vGap;
    }
    return pages;
}
