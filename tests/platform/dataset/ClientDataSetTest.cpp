/*
 * Tests TClientDataSet, an in-memory table with typed fields, an edit buffer driven by Append,
 * Insert, Edit, Post and Cancel, named or field-list indexes and text filters that together form
 * the view the cursor walks, bookmarks, Locate, and change signals that DisableControls batches.
 * Most tests start from FillSample, six records with IDs 0 to 5, or from DefineEventFields, five
 * empty fields, and read the view through IDs, which lists the IDs in view order. The groups cover
 * structure, editing, value conversion and formatting, sort order, cursor and bookmarks,
 * notifications, and a random run checking that the incrementally kept view equals one built from
 * scratch.
 */
#include "DataSetFixtures.h"
#include <QDateTime>
#include <QPoint>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace
{

// Structure ------------------------------------------------------------------------------

TEST(DataSetStructure, CreateDataSetRefusesBadDefinitionsAndKeepsTheOldTable)
{
    TClientDataSet ds;
    FillSample(ds);
    struct TCase {
        std::vector<std::pair<QString, TFieldType>> Fields;
        const char *Message;
    };
    // Names are compared without regard to case, so "Strain" and "STRAIN" clash, and a name of
    // only spaces counts as no name.
    const TCase cases[] = {
        {{}, "without field definitions"},
        {{{QStringLiteral("A"), ftInteger}, {QString(), ftInteger}}, "has no name"},
        {{{QStringLiteral("A"), ftInteger}, {QStringLiteral("  "), ftInteger}}, "has no name"},
        {{{QStringLiteral("Strain"), ftSingle}, {QStringLiteral("STRAIN"), ftSingle}},
         "Duplicate field name 'STRAIN'"},
        {{{QStringLiteral("A"), ftUnknown}}, "has no type"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Message);
        // Clearing the definitions leaves the live table alone; only a successful CreateDataSet
        // would replace it.
        ds.FieldDefs().Clear();
        for (const auto &[name, type] : c.Fields)
            ds.AddField(name, type);
        try {
            ds.CreateDataSet();
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError &e) {
            // The message is matched as a substring, so the text around the key phrase may vary.
            EXPECT_NE(e.Message().indexOf(QLatin1String(c.Message)), -1)
                << e.Message().toStdString();
        }
        EXPECT_EQ(ds.RecordCount(), 6);
        EXPECT_NE(ds.FindField(QStringLiteral("Acceleration max")), nullptr);
    }
}

TEST(DataSetStructure, FieldsAreFoundCaseInsensitively)
{
    TClientDataSet ds;
    DefineEventFields(ds);
    EXPECT_EQ(ds.FieldCount(), 5);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("acceleration MAX"))->Index(), 2);
    EXPECT_EQ(ds.FindField(QStringLiteral("Nope")), nullptr);
    EXPECT_THROW(ds.FieldByName(QStringLiteral("Nope")), EDatabaseError);
    // Index 5 is one past the last of the five fields, so it fails like -1.
    EXPECT_THROW(ds.Fields(5), EDatabaseError);
    EXPECT_THROW(ds.Fields(-1), EDatabaseError);
    EXPECT_EQ(ds.Fields(1)->DataType(), ftDateTime);
    EXPECT_TRUE(ds.Fields(0)->Required());
    EXPECT_FALSE(ds.Fields(2)->Required());
    EXPECT_EQ(ds.Fields(3)->Size(), 40);
}

TEST(DataSetStructure, ClosedTableRefusesWorkButAnswersQueries)
{
    TClientDataSet ds;
    // A table never created answers as empty: Eof and Bof are both true and RecNo is 0.
    EXPECT_FALSE(ds.Active());
    EXPECT_EQ(ds.State(), dsInactive);
    EXPECT_EQ(ds.RecordCount(), 0);
    EXPECT_TRUE(ds.Eof());
    EXPECT_TRUE(ds.Bof());
    EXPECT_EQ(ds.RecNo(), 0);
    EXPECT_THROW(ds.Open(), EDatabaseError);
    EXPECT_THROW(ds.First(), EDatabaseError);
    EXPECT_THROW(ds.Append(), EDatabaseError);
    EXPECT_THROW(ds.EmptyDataSet(), EDatabaseError);

    FillSample(ds);
    ds.Open(); // already open: nothing happens
    EXPECT_EQ(ds.RecordCount(), 6);
    ds.Last();
    const TBookmark bm = ds.GetBookmark();
    ds.Close();
    // Once closed, the table reports no records and its fields read null.
    EXPECT_EQ(ds.RecordCount(), 0);
    EXPECT_THROW(ds.Next(), EDatabaseError);
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("ID"))->IsNull());
    // Closing frees the records: a closed table cannot be opened again, only recreated.
    EXPECT_THROW(ds.Open(), EDatabaseError);
    EXPECT_THROW(ds.SetActive(true), EDatabaseError);
    EXPECT_FALSE(ds.Active());
    ds.CreateDataSet();
    EXPECT_EQ(ds.RecordCount(), 0);
    // A bookmark taken before the close is invalid once the table is recreated.
    EXPECT_FALSE(ds.BookmarkValid(bm));
}

TEST(DataSetStructure, RecreatingKeepsAFittingFilterAndIndexAndDropsStaleOnes)
{
    TClientDataSet ds;
    FillSample(ds);
    ds.AddIndex(QStringLiteral("MaxAccDesc"), QStringLiteral("Acceleration max"), ixDescending);
    ds.SetIndexName(QStringLiteral("MaxAccDesc"));
    ds.SetFilter(QStringLiteral("ID >= 1"));
    ds.SetFiltered(true);

    // Same fields again: both still apply to the new records.
    ds.EmptyDataSet();
    ds.Close();
    DefineEventFields(ds);
    for (const TEventRow &r : SampleEvents())
        AppendEvent(ds, r);
    EXPECT_EQ(ds.IndexName(), QStringLiteral("MaxAccDesc"));
    EXPECT_TRUE(ds.Filtered());
    // ID 0 fails the filter; the rest sort by acceleration descending, with ID 5, whose
    // acceleration is null, last.
    EXPECT_EQ(IDs(ds), (std::vector<int>{2, 3, 1, 4, 5}));

    // A table without those fields: the filter text stays but is off, the index is dropped,
    // and creating the table does not fail.
    ds.Close();
    ds.FieldDefs().Clear();
    ds.AddField(QStringLiteral("Other"), ftInteger);
    ASSERT_NO_THROW(ds.CreateDataSet());
    EXPECT_FALSE(ds.Filtered());
    EXPECT_EQ(ds.Filter(), QStringLiteral("ID >= 1"));
    EXPECT_EQ(ds.IndexName(), QString());
    // The filter names ID, which the new table lacks, so switching it on fails and it stays off.
    EXPECT_THROW(ds.SetFiltered(true), EFilterError);
    EXPECT_FALSE(ds.Filtered());
}

TEST(DataSetStructure, IndexDefinitionsAreChecked)
{
    TClientDataSet ds;
    FillSample(ds);
    // Each bad definition throws: no name, no fields, an unknown field, the blob field Chart, or a
    // descending field not among the index fields. The count of 0 shows that none was half added.
    EXPECT_THROW(ds.AddIndex(QString(), QStringLiteral("ID")), EDatabaseError);
    EXPECT_THROW(ds.AddIndex(QStringLiteral("X"), QString()), EDatabaseError);
    EXPECT_THROW(ds.AddIndex(QStringLiteral("X"), QStringLiteral("Nope")), EDatabaseError);
    EXPECT_THROW(ds.AddIndex(QStringLiteral("X"), QStringLiteral("Chart")), EDatabaseError);
    EXPECT_THROW(ds.AddIndex(QStringLiteral("X"), QStringLiteral("ID"), 0, QStringLiteral("Name")),
                 EDatabaseError);
    EXPECT_EQ(ds.IndexDefs().Count(), 0);
    ds.AddIndex(QStringLiteral("IDASC"), QStringLiteral("ID"));
    // Index names clash without regard to case.
    EXPECT_THROW(ds.AddIndex(QStringLiteral("idasc"), QStringLiteral("ID")), EDatabaseError);
    EXPECT_THROW(ds.SetIndexName(QStringLiteral("Missing")), EDatabaseError);
    EXPECT_EQ(ds.IndexName(), QString());
    // Each field in a semicolon list is checked, so one unknown field makes the whole list fail.
    EXPECT_THROW(ds.SetIndexFieldNames(QStringLiteral("ID;Nope")), EDatabaseError);
    ds.SetIndexName(QStringLiteral("idASC")); // names are case-insensitive
    // Ascending ID matches table order in the sample, so all six appear in place.
    EXPECT_EQ(IDs(ds), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST(DataSetStructure, AssignDataCopiesEveryRecordInTableOrderWhateverTheSourceView)
{
    TClientDataSet src;
    FillSample(src);
    src.FieldByName(QStringLiteral("Timestamp"))->SetDisplayFormat(QStringLiteral("hh:nn"));
    src.AddIndex(QStringLiteral("IDDesc"), QStringLiteral("ID"), ixDescending);
    src.SetIndexName(QStringLiteral("IDDesc"));
    src.SetFilter(QStringLiteral("ID = 3"));
    src.SetFiltered(true);
    src.First();
    // An index, a filter, a display format and an unposted edit are set on the source, and
    // AssignData must carry none of them, only field definitions with their Required flags and the
    // posted records in table order.
    src.Edit(); // an unposted edit is not copied
    src.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("changed"));

    TClientDataSet dst;
    dst.AssignData(src);
    EXPECT_TRUE(dst.Active());
    EXPECT_EQ(dst.FieldCount(), 5);
    EXPECT_TRUE(dst.FieldByName(QStringLiteral("ID"))->Required());
    EXPECT_EQ(dst.FieldDefs().Count(), 5);
    EXPECT_EQ(dst.IndexDefs().Count(), 0);
    EXPECT_FALSE(dst.Filtered());
    EXPECT_EQ(dst.FieldByName(QStringLiteral("Timestamp"))->DisplayFormat(), QString());
    EXPECT_EQ(IDs(dst), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    ASSERT_TRUE(dst.Locate(QStringLiteral("ID"), 3));
    // The source's pending edit of ID 3 was never posted, so the copy keeps the stored name.
    EXPECT_EQ(dst.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("delta's"));
    ASSERT_TRUE(dst.Locate(QStringLiteral("ID"), 5));
    EXPECT_TRUE(dst.FieldByName(QStringLiteral("Acceleration max"))->IsNull());

    // Copies are independent; index definitions are copied separately.
    dst.IndexDefs().Assign(src.IndexDefs());
    dst.SetIndexName(QStringLiteral("IDDesc"));
    // Once the index definition is copied, the copy can be sorted by ID descending on its own.
    EXPECT_EQ(IDs(dst), (std::vector<int>{5, 4, 3, 2, 1, 0}));
    // Cancel drops the source's edit, and with the filter off all six records are there again.
    src.Cancel();
    src.SetFiltered(false);
    EXPECT_EQ(src.RecordCount(), 6);
}

// Editing --------------------------------------------------------------------------------

TEST(DataSetEditing, AppendPostCancelAndRequiredFields)
{
    TClientDataSet ds;
    DefineEventFields(ds);
    // DefineEventFields leaves the table open, in browse state and empty; setting a field outside
    // insert or edit state throws.
    EXPECT_EQ(ds.State(), dsBrowse);
    EXPECT_TRUE(ds.IsEmpty());
    EXPECT_THROW(ds.FieldByName(QStringLiteral("ID"))->SetAsInteger(1), EDatabaseError);

    ds.Append();
    EXPECT_EQ(ds.State(), dsInsert);
    ds.FieldByName(QStringLiteral("ID"))->SetAsInteger(7);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ID"))->AsInteger(), 7);
    try {
        // ID is set but the required Timestamp is empty, so Post names Timestamp in its error.
        ds.Post();
        FAIL() << "a required field was empty";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Field 'Timestamp' must have a value"));
    }
    EXPECT_EQ(ds.State(), dsInsert); // the record can still be completed
    EXPECT_EQ(ds.RecordCount(), 0);
    ds.FieldByName(QStringLiteral("Timestamp"))->SetAsDateTime(Day(1));
    ds.Post();
    EXPECT_EQ(ds.State(), dsBrowse);
    EXPECT_EQ(ds.RecordCount(), 1);
    // Row numbers start at 1.
    EXPECT_EQ(ds.RecNo(), 1);

    ds.Append();
    ds.FieldByName(QStringLiteral("ID"))->SetAsInteger(8);
    // Cancelling an append drops the new record and returns the cursor to the previous current
    // record, ID 7.
    ds.Cancel();
    EXPECT_EQ(ds.RecordCount(), 1);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ID"))->AsInteger(), 7);

    // Moving posts a pending record.
    ds.Append();
    ds.FieldByName(QStringLiteral("ID"))->SetAsInteger(9);
    ds.FieldByName(QStringLiteral("Timestamp"))->SetAsDateTime(Day(2));
    ds.First();
    EXPECT_EQ(ds.State(), dsBrowse);
    EXPECT_EQ(IDs(ds), (std::vector<int>{7, 9}));
}

TEST(DataSetEditing, EditWritesBackAndCancelRestores)
{
    TClientDataSet ds;
    FillSample(ds);
    // In the sample, ID 2 is named "gamma".
    ASSERT_TRUE(ds.Locate(QStringLiteral("ID"), 2));
    ds.Edit();
    ds.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("changed"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("changed"));
    ds.Cancel();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("gamma"));
    ds.Edit();
    // Name is not required, so clearing it posts as null; ID is required, so clearing it fails at
    // Post and Cancel puts back 2.
    ds.FieldByName(QStringLiteral("Name"))->Clear();
    ds.Post();
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("Name"))->IsNull());
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ID"))->AsInteger(), 2);
    ds.Edit();
    ds.FieldByName(QStringLiteral("ID"))->Clear();
    EXPECT_THROW(ds.Post(), EDatabaseError);
    ds.Cancel();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ID"))->AsInteger(), 2);

    TClientDataSet empty;
    DefineEventFields(empty);
    // Edit and Delete need a current record and throw on an empty table.
    EXPECT_THROW(empty.Edit(), EDatabaseError);
    EXPECT_THROW(empty.Delete(), EDatabaseError);
}

// An edit that changes a sort key moves the record in the view and the cursor stays on it; an
// edit that makes the record fail the filter takes it out of the view.
TEST(DataSetEditing, EditOfSortAndFilterFieldsReordersTheView)
{
    TClientDataSet ds;
    FillSample(ds);
    ds.AddIndex(QStringLiteral("Acc"), QStringLiteral("Acceleration max"));
    ds.SetIndexName(QStringLiteral("Acc"));
    ds.SetFilter(QStringLiteral("Name <> 'gone'"));
    ds.SetFiltered(true);
    // Ascending acceleration puts the null of ID 5 first.
    EXPECT_EQ(IDs(ds), (std::vector<int>{5, 1, 0, 3, 2})); // 4 has no name: unknown
    ASSERT_TRUE(ds.Locate(QStringLiteral("ID"), 1));
    ds.Edit();
    ds.FieldByName(QStringLiteral("Acceleration max"))->SetAsFloat(100);
    ds.Post();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ID"))->AsInteger(), 1);
    // An acceleration of 100 is the largest, so ID 1 moves to the end, row 5 of five, and the
    // cursor moves with it.
    EXPECT_EQ(ds.RecNo(), 5);
    EXPECT_EQ(IDs(ds), (std::vector<int>{5, 0, 3, 2, 1}));

    ASSERT_TRUE(ds.Locate(QStringLiteral("ID"), 3));
    ds.Edit();
    ds.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("gone"));
    ds.Post();
    // ID 3 now fails the filter and leaves the view, so five rows become four.
    EXPECT_EQ(ds.RecordCount(), 4);
    EXPECT_EQ(ds.RecNo(), 3); // the row number stays, on the record that moved up
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ID"))->AsInteger(), 2);
}

TEST(DataSetEditing, InsertGoesBeforeTheCurrentRecordAndDeleteMovesToTheNext)
{
    TClientDataSet ds;
    FillSample(ds);
    ASSERT_TRUE(ds.Locate(QStringLiteral("ID"), 2));
    // Insert puts the new record before the current one, ID 2 at row 3, so the new record takes
    // row 3 and ID 2 moves down.
    ds.Insert();
    ds.FieldByName(QStringLiteral("ID"))->SetAsInteger(10);
    ds.FieldByName(QStringLiteral("Timestamp"))->SetAsDateTime(Day(9));
    ds.Post();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ID"))->AsInteger(), 10);
    EXPECT_EQ(ds.RecNo(), 3);
    EXPECT_EQ(IDs(ds), (std::vector<int>{0, 1, 10, 2, 3, 4, 5}));

    ASSERT_TRUE(ds.Locate(QStringLiteral("ID"), 10));
    const TBookmark deleted = ds.GetBookmark();
    // Delete leaves the cursor on the record that followed, here ID 2.
    ds.Delete();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ID"))->AsInteger(), 2);
    EXPECT_FALSE(ds.BookmarkValid(deleted));
    EXPECT_THROW(ds.GotoBookmark(deleted), EDatabaseError);
    ds.Last();
    // Deleting the last record moves the cursor to the new last one, ID 4.
    ds.Delete();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ID"))->AsInteger(), 4);
    EXPECT_EQ(IDs(ds), (std::vector<int>{0, 1, 2, 3, 4}));
    // When the table is empty, Eof and Bof are both true and RecNo is 0.
    while (!ds.IsEmpty())
        ds.Delete();
    EXPECT_TRUE(ds.Eof());
    EXPECT_TRUE(ds.Bof());
    EXPECT_EQ(ds.RecNo(), 0);
}

TEST(DataSetEditing, EmptyDataSetRemovesRecordsAndInvalidatesBookmarks)
{
    TClientDataSet ds;
    FillSample(ds);
    ds.Last();
    const TBookmark bm = ds.GetBookmark();
    ds.EmptyDataSet();
    EXPECT_EQ(ds.RecordCount(), 0);
    EXPECT_TRUE(ds.Active());
    AppendEvent(ds, {1, Day(1), 1.0f, QString()});
    EXPECT_EQ(ds.RecordCount(), 1);
    EXPECT_FALSE(ds.BookmarkValid(bm)); // even though a record now lives in a reused place
}

// Values ---------------------------------------------------------------------------------

TEST(DataSetValues, SingleFieldsKeepSinglePrecision)
{
    TClientDataSet ds;
    ds.AddField(QStringLiteral("S"), ftSingle);
    ds.AddField(QStringLiteral("F"), ftFloat);
    ds.CreateDataSet();
    ds.Append();
    ds.FieldByName(QStringLiteral("S"))->SetAsFloat(0.1);
    ds.FieldByName(QStringLiteral("F"))->SetAsFloat(0.1);
    ds.Post();
    // An ftSingle field stores single precision, so 0.1 reads back as double(0.1f), while ftFloat
    // keeps 0.1 exactly.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("S"))->AsFloat(), double(0.1f));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("F"))->AsFloat(), 0.1);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("S"))->Value().toDouble(), double(0.1f));
    // The edit text of a single has 7 significant digits, that of a double 15.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("S"))->AsString(), QStringLiteral("0.1"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("F"))->AsString(), QStringLiteral("0.1"));
    ds.Edit();
    ds.FieldByName(QStringLiteral("S"))->SetAsFloat(12345678);
    ds.FieldByName(QStringLiteral("F"))->SetAsFloat(1e300);
    ds.Post();
    // 12345678 needs more than 7 significant digits, so the text switches to exponent form,
    // 1.234568E7.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("S"))->Text(), QStringLiteral("1.234568E7"));
    ds.Edit();
    ds.FieldByName(QStringLiteral("S"))->SetAsFloat(1e300); // beyond single: infinity, no trap
    ds.Post();
    EXPECT_TRUE(std::isinf(ds.FieldByName(QStringLiteral("S"))->AsFloat()));
}

struct TConversionCase {
    TFieldType Type;
    QVariant In;      // set through SetValue
    QString AsString; // expected AsString
    bool Null;
};

TEST(DataSetValues, ConversionsBetweenTypes)
{
    // Trace of the table: 2.5, 3.5 and -2.5 round to the even 2, 4 and -2; " 42 " is trimmed; an
    // empty string makes a number field null but leaves a string field empty and not null; a
    // date-time at midnight shows the date alone.
    const TConversionCase cases[] = {
        {ftInteger, QVariant(12), QStringLiteral("12"), false},
        {ftInteger, QVariant(2.5), QStringLiteral("2"), false}, // half to even
        {ftInteger, QVariant(3.5), QStringLiteral("4"), false},
        {ftInteger, QVariant(-2.5), QStringLiteral("-2"), false},
        {ftInteger, QVariant(QStringLiteral(" 42 ")), QStringLiteral("42"), false},
        {ftInteger, QVariant(QString()), QString(), true},
        {ftInteger, QVariant(true), QStringLiteral("1"), false},
        {ftSingle, QVariant(QStringLiteral("1.5e3")), QStringLiteral("1500"), false},
        {ftSingle, QVariant(QStringLiteral("")), QString(), true},
        {ftFloat, QVariant(qint64(1) << 40), QStringLiteral("1099511627776"), false},
        {ftString, QVariant(3.25), QStringLiteral("3.25"), false},
        {ftString, QVariant(QStringLiteral("")), QString(), false},
        {ftDateTime, QVariant(QStringLiteral("2024-05-01 10:30:00")),
         QStringLiteral("2024-05-01 10:30:00"), false},
        {ftDateTime, QVariant(QDateTime(QDate(2024, 5, 1), QTime(0, 0), Qt::UTC)),
         QStringLiteral("2024-05-01"), false},
        {ftDateTime, QVariant(QDate(2024, 5, 2)), QStringLiteral("2024-05-02"), false},
        {ftBlob, QVariant(QByteArray("abc")), QStringLiteral("abc"), false},
        {ftInteger, QVariant(), QString(), true},
    };
    for (const TConversionCase &c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1 <- %2").arg(FieldTypeName(c.Type), c.In.toString()).toStdString());
        // Each case gets a fresh one-field table of its own type.
        TClientDataSet ds;
        ds.AddField(QStringLiteral("V"), c.Type);
        ds.CreateDataSet();
        ds.Append();
        TField *f = ds.FieldByName(QStringLiteral("V"));
        f->SetValue(c.In);
        ds.Post();
        EXPECT_EQ(f->IsNull(), c.Null);
        EXPECT_EQ(f->AsString(), c.AsString);
    }
}

TEST(DataSetValues, ImpossibleConversionsThrowAndLeaveTheValue)
{
    TClientDataSet ds;
    ds.AddField(QStringLiteral("I"), ftInteger);
    ds.AddField(QStringLiteral("D"), ftDateTime);
    ds.AddField(QStringLiteral("B"), ftBlob);
    ds.AddField(QStringLiteral("S"), ftString);
    ds.CreateDataSet();
    ds.Append();
    TField *i = ds.FieldByName(QStringLiteral("I"));
    TField *d = ds.FieldByName(QStringLiteral("D"));
    TField *b = ds.FieldByName(QStringLiteral("B"));
    TField *s = ds.FieldByName(QStringLiteral("S"));
    i->SetAsInteger(5);
    // Each of these conversions would lose or invent data, so it throws: "1.5" is not whole, 3e9
    // is outside the int range, NaN has no integer, and bytes cannot become an integer. The
    // earlier 5 stays.
    EXPECT_THROW(i->SetAsString(QStringLiteral("1.5")), EDatabaseError);
    EXPECT_THROW(i->SetAsString(QStringLiteral("abc")), EDatabaseError);
    EXPECT_THROW(i->SetAsFloat(3e9), EDatabaseError);
    EXPECT_THROW(i->SetAsFloat(std::nan("")), EDatabaseError);
    EXPECT_THROW(i->SetAsBytes(QByteArray("x")), EDatabaseError);
    EXPECT_EQ(i->AsInteger(), 5);
    EXPECT_THROW(d->SetAsString(QStringLiteral("2024-13-01")), EDatabaseError);
    EXPECT_THROW(b->SetAsInteger(1), EDatabaseError);
    EXPECT_THROW(b->AsFloat(), EDatabaseError);
    s->SetAsString(QStringLiteral("not a number"));
    EXPECT_THROW(s->AsFloat(), EDatabaseError);
    EXPECT_THROW(s->AsInteger(), EDatabaseError);
    EXPECT_THROW(s->AsDateTime(), EDatabaseError);
    EXPECT_THROW(d->SetValue(QVariant(QPoint(1, 2))), EDatabaseError);
    s->SetAsFloat(2e9);
    // The string "2000000000" fits in an int, so it converts. A date-time of 3e9 days does not
    // fit, so reading it as an integer throws.
    EXPECT_EQ(s->AsInteger(), 2000000000);
    d->SetAsFloat(3e9); // days far in the future are still a number
    EXPECT_THROW(d->AsInteger(), EDatabaseError);
}

TEST(DataSetValues, NullsReadAsZeroEmptyAndNothing)
{
    TClientDataSet ds;
    FillSample(ds);
    ASSERT_TRUE(ds.Locate(QStringLiteral("ID"), 5));
    TField *acc = ds.FieldByName(QStringLiteral("Acceleration max"));
    EXPECT_TRUE(acc->IsNull());
    // A null number reads as 0, an empty string and an invalid QVariant.
    EXPECT_EQ(acc->AsFloat(), 0.0);
    EXPECT_EQ(acc->AsInteger(), 0);
    EXPECT_EQ(acc->AsString(), QString());
    EXPECT_EQ(acc->DisplayText(), QString());
    EXPECT_FALSE(acc->Value().isValid());
    TField *chart = ds.FieldByName(QStringLiteral("Chart"));
    EXPECT_TRUE(chart->IsNull());
    EXPECT_TRUE(chart->AsImage().isNull());
    EXPECT_EQ(chart->Text(), QString());
    // A closed table or one without records reads null everywhere.
    TClientDataSet empty;
    DefineEventFields(empty);
    // A table without records reads its fields as null and zero.
    EXPECT_TRUE(empty.FieldByName(QStringLiteral("ID"))->IsNull());
    EXPECT_EQ(empty.FieldByName(QStringLiteral("ID"))->AsInteger(), 0);
}

TEST(DataSetValues, PicturesAreStoredLosslessly)
{
    TClientDataSet ds;
    FillSample(ds);
    // Each column has its own alpha, from 200 to 216, so a store that dropped alpha or lost colour
    // would not compare equal.
    QImage picture(17, 9, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgba(x * 13, y * 25, (x * y) % 256, 200 + x));
    ASSERT_TRUE(ds.Locate(QStringLiteral("ID"), 3));
    ds.Edit();
    ds.FieldByName(QStringLiteral("Chart"))->SetAsImage(picture);
    ds.Post();
    // Moving away and locating again reads the picture back from the posted record.
    ds.First();
    ASSERT_TRUE(ds.Locate(QStringLiteral("ID"), 3));
    const QImage back = ds.FieldByName(QStringLiteral("Chart"))->AsImage();
    EXPECT_EQ(back.convertToFormat(QImage::Format_ARGB32), picture);
    // A non-null blob shows "(BLOB)" as its text.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Chart"))->Text(), QStringLiteral("(BLOB)"));
    ds.Edit();
    // An empty QImage stores null.
    ds.FieldByName(QStringLiteral("Chart"))->SetAsImage(QImage());
    ds.Post();
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("Chart"))->IsNull());
}

struct TDisplayCase {
    const char *Field;
    QString Format;
    QString Display;
    QString Text;
};

TEST(DataSetValues, DisplayFormatsApplyToDisplayTextOnly)
{
    TClientDataSet ds;
    FillSample(ds);
    ASSERT_TRUE(ds.Locate(QStringLiteral("ID"), 4)); // 2024-05-03 12:00:00.500, 2.5
    // In these formats nn is minutes and z milliseconds. Text ignores the display format and shows
    // whole seconds. A two-section number format uses its first section for the positive 2.5.
    const TDisplayCase cases[] = {
        {"Timestamp", QStringLiteral("yyyy-mm-dd hh:nn:ss.z"),
         QStringLiteral("2024-05-03 12:00:00.500"), QStringLiteral("2024-05-03 12:00:00")},
        {"Timestamp", QStringLiteral("dd.mm.yy hh:nn:ss"), QStringLiteral("03.05.24 12:00:00"),
         QStringLiteral("2024-05-03 12:00:00")},
        {"Timestamp", QString(), QStringLiteral("2024-05-03 12:00:00"),
         QStringLiteral("2024-05-03 12:00:00")},
        {"Acceleration max", QStringLiteral("0.000"), QStringLiteral("2.500"),
         QStringLiteral("2.5")},
        {"Acceleration max", QStringLiteral("0.00 g;(0.00 g)"), QStringLiteral("2.50 g"),
         QStringLiteral("2.5")},
        {"ID", QStringLiteral("000"), QStringLiteral("004"), QStringLiteral("4")},
    };
    for (const TDisplayCase &c : cases) {
        SCOPED_TRACE(c.Format.toStdString());
        TField *f = ds.FieldByName(QLatin1String(c.Field));
        f->SetDisplayFormat(c.Format);
        EXPECT_EQ(f->DisplayText(), c.Display);
        EXPECT_EQ(f->Text(), c.Text);
        // DisplayTextAt takes a zero-based row, hence RecNo() - 1.
        EXPECT_EQ(f->DisplayTextAt(ds.RecNo() - 1), c.Display);
    }
}

TEST(DataSetValues, DateTimeEditTextFollowsTheFormatSettings)
{
    TDataSetFormatSettings &fs = DataSetFormatSettings();
    // The settings are global, so they are saved here and restored at the end for the tests that
    // follow.
    const TDataSetFormatSettings saved = fs;
    fs.DateTime = ToolkitFormat::TRegionalDateTime(QLocale(QLocale::French, QLocale::France));
    // French regional settings give day/month/year with the time to the second.
    EXPECT_EQ(DateTimeEditText(Day(3, 12, 0, 5)), QStringLiteral("03/05/2024 12:00:05"));
    EXPECT_EQ(DateTimeEditText(Day(3)), QStringLiteral("03/05/2024")); // midnight: date alone
    // 0.4 / 86400000 of a day is 0.4 ms, which rounds to midnight, so the date shows alone.
    EXPECT_EQ(DateTimeEditText(Day(3) + 0.4 / 86400000.0), QStringLiteral("03/05/2024"));
    EXPECT_EQ(DateTimeEditText(std::nan("")), QString());
    fs.DateTime = ToolkitFormat::TRegionalDateTime(QLocale::c());
    EXPECT_EQ(DateTimeEditText(Day(3, 12, 0, 5)), QStringLiteral("2024-05-03 12:00:05"));
    fs = saved;
}

TEST(DataSetValues, DateTimeTextsAreReadStrictly)
{
    struct TCase {
        QString Text;
        bool Ok;
        double Days;
    };
    // 2024-05-03 is day 45415.
    const TCase cases[] = {
        {QStringLiteral("2024-05-03"), true, 45415.0},
        {QStringLiteral(" 2024-05-03 12:00 "), true, 45415.5},
        {QStringLiteral("2024-05-03T12:00:05"), true, 45415.5 + 5 / 86400.0},
        {QStringLiteral("2024-05-03 12:00:05.25"), true, 45415.5 + 5.25 / 86400.0},
        {QStringLiteral("45415.5"), true, 45415.5},
        {QStringLiteral("1899-12-29 06:00"), true, -1.25},
        {QStringLiteral("2024-02-30"), false, 0},
        {QStringLiteral("2024-05-03 24:00"), false, 0},
        {QStringLiteral("2024-05-03 12:60"), false, 0},
        {QStringLiteral("2024-05-03 12"), false, 0},
        {QStringLiteral("2024-5-3"), false, 0},
        {QStringLiteral("2024-05-03x"), false, 0},
        {QStringLiteral("2024-05-03 12:00:05."), false, 0},
        {QStringLiteral(""), false, 0},
        {QStringLiteral("inf"), false, 0},
    };
    // Accepted are ISO dates, a T or a space before the time, surrounding spaces and a plain day
    // number; rejected are impossible dates or times, an hour without minutes, unpadded month or
    // day, trailing characters, a trailing dot, empty text and "inf".
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        // The start value -99 is only checked against when parsing succeeded.
        double d = -99;
        EXPECT_EQ(TryTextToDateTime(c.Text, d), c.Ok);
        if (c.Ok) {
            EXPECT_NEAR(d, c.Days, 1e-9);
        }
    }
}

// Order ----------------------------------------------------------------------------------

struct TOrderCase {
    const char *Fields;
    TIndexOptions Options;
    const char *DescFields;
    std::vector<int> Expected;
};

TEST(DataSetOrder, IndexesSortStablyWithNullsFirstAscendingAndLastDescending)
{
    TClientDataSet ds;
    FillSample(ds);
    // Accelerations in the sample tie between IDs 1 and 4 and between IDs 0 and 3, and ties keep
    // table order in both directions. With ID as a descending second key those ties flip, giving
    // 5, 4, 1, 3, 0, 2.
    const TOrderCase cases[] = {
        {"Acceleration max", 0, "", {5, 1, 4, 0, 3, 2}},
        {"Acceleration max", ixDescending, "", {2, 0, 3, 1, 4, 5}}, // ties keep table order
        {"Timestamp", ixDescending, "", {5, 4, 3, 2, 1, 0}},
        {"Name", 0, "", {4, 1, 5, 0, 3, 2}},
        {"Name", ixCaseInsensitive, "", {4, 0, 1, 5, 3, 2}},
        {"Acceleration max;ID", 0, "ID", {5, 4, 1, 3, 0, 2}},
        {"Acceleration max;Name", ixDescending, "", {2, 3, 0, 1, 4, 5}},
        {"Name;ID", 0, "Name", {2, 3, 0, 1, 5, 4}},
    };
    int n = 0;
    for (const TOrderCase &c : cases) {
        SCOPED_TRACE(c.Fields);
        // A new index name per case, since index names must be unique.
        const QString name = QStringLiteral("I%1").arg(n++);
        ds.AddIndex(name, QString::fromUtf8(c.Fields), c.Options, QString::fromUtf8(c.DescFields));
        ds.SetIndexName(name);
        EXPECT_EQ(ds.IndexName(), name);
        EXPECT_EQ(IDs(ds), c.Expected);
    }
    // An empty index name returns to table order.
    ds.SetIndexName(QString());
    EXPECT_EQ(IDs(ds), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // Sorting by a field list uses no named index, and setting a named index clears the field
    // list, so only one of them is in effect.
    ds.SetIndexFieldNames(QStringLiteral("Acceleration max;Timestamp"));
    EXPECT_EQ(ds.IndexName(), QString());
    EXPECT_EQ(IDs(ds), (std::vector<int>{5, 1, 4, 0, 3, 2}));
    ds.SetIndexName(QStringLiteral("I1"));
    EXPECT_EQ(ds.IndexFieldNames(), QString());
}

TEST(DataSetOrder, NaNSortsAfterEveryNumber)
{
    TClientDataSet ds;
    ds.AddField(QStringLiteral("ID"), ftInteger);
    ds.AddField(QStringLiteral("V"), ftSingle);
    ds.CreateDataSet();
    const float values[] = {3, NAN, -INFINITY, 1, NAN, INFINITY};
    for (int i = 0; i < 6; ++i) {
        ds.Append();
        ds.Fields(0)->SetAsInteger(i);
        ds.Fields(1)->SetAsFloat(double(values[i]));
        ds.Post();
    }
    ds.SetIndexFieldNames(QStringLiteral("V"));
    // Ascending: -inf (ID 2), 1 (ID 3), 3 (ID 0), +inf (ID 5), then the NaNs in table order.
    // Descending puts the NaNs first.
    EXPECT_EQ(IDs(ds), (std::vector<int>{2, 3, 0, 5, 1, 4}));
    ds.AddIndex(QStringLiteral("VDesc"), QStringLiteral("V"), ixDescending);
    ds.SetIndexName(QStringLiteral("VDesc"));
    EXPECT_EQ(IDs(ds), (std::vector<int>{1, 4, 5, 0, 3, 2}));
}

TEST(DataSetOrder, ChangingTheIndexKeepsTheCurrentRecord)
{
    TClientDataSet ds;
    FillSample(ds);
    ds.AddIndex(QStringLiteral("IDDesc"), QStringLiteral("ID"), ixDescending);
    ASSERT_TRUE(ds.Locate(QStringLiteral("ID"), 1));
    EXPECT_EQ(ds.RecNo(), 2);
    ds.SetIndexName(QStringLiteral("IDDesc"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ID"))->AsInteger(), 1);
    // ID 1 is row 2 in table order and row 5 of six in descending ID order.
    EXPECT_EQ(ds.RecNo(), 5);
}

TEST(DataSetOrder, IndexAndFilterTogether)
{
    TClientDataSet ds;
    FillSample(ds);
    ds.AddIndex(QStringLiteral("MaxAccDesc"), QStringLiteral("Acceleration max"), ixDescending);
    ds.SetIndexName(QStringLiteral("MaxAccDesc"));
    ds.SetFilter(QStringLiteral("ID >= 1 AND ID <= 4"));
    ds.SetFiltered(true);
    EXPECT_EQ(IDs(ds), (std::vector<int>{2, 3, 1, 4}));
    ds.SetIndexName(QString());
    EXPECT_EQ(IDs(ds), (std::vector<int>{1, 2, 3, 4}));
    ds.SetIndexName(QStringLiteral("MaxAccDesc"));
    ds.SetFilter(QStringLiteral("[Acceleration max] < 7"));
    // A new filter keeps the index; ID 2 fails "< 7", and ID 5, whose acceleration is null, is not
    // matched either.
    EXPECT_EQ(IDs(ds), (std::vector<int>{0, 3, 1, 4}));
    // Appending to a sorted, filtered table places the record by its key.
    AppendEvent(ds, {6, Day(5), 6.5f, QString()});
    AppendEvent(ds, {7, Day(5), 8.0f, QString()});
    // 6.5 passes and sorts first as the largest value under 7, while 8.0 fails the filter and
    // stays out of the view.
    EXPECT_EQ(IDs(ds), (std::vector<int>{6, 0, 3, 1, 4}));
}

// A key range is one slice of a table sorted by its key, and a plain filter in any other
// order; both give the same records and keep the current record where they can.
TEST(DataSetOrder, KeyRangesInEveryOrder)
{
    const struct {
        const char *sName;
        const char *sIndex; // "" : the table's own order
        int iLow, iHigh;
        std::vector<int> Expected;
    } cases[] = {
        {"own order", "", 1, 3, {1, 2, 3}},
        {"own order, one record", "", 4, 4, {4}},
        {"own order, beyond the ends", "", -5, 99, {0, 1, 2, 3, 4, 5}},
        {"own order, empty range", "", 3, 2, {}},
        {"own order, before every key", "", -3, -1, {}},
        {"descending", "IDDesc", 1, 3, {3, 2, 1}},
        {"by another field", "MaxAccDesc", 1, 4, {2, 3, 1, 4}},
    };
    // Each case starts from fresh sample data, with both indexes defined before the range is set.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sName);
        TClientDataSet ds;
        FillSample(ds);
        ds.AddIndex(QStringLiteral("IDDesc"), QStringLiteral("ID"), ixDescending);
        ds.AddIndex(QStringLiteral("MaxAccDesc"), QStringLiteral("Acceleration max"), ixDescending);
        ds.SetIndexName(QString::fromLatin1(c.sIndex));
        ds.SetKeyRangeFilter(QStringLiteral("ID"), c.iLow, c.iHigh);
        ds.SetFiltered(true);
        EXPECT_EQ(IDs(ds), c.Expected);
        EXPECT_EQ(ds.RecordCount(), int(c.Expected.size()));
    }

    TClientDataSet ds;
    FillSample(ds);
    ds.SetKeyRangeFilter(QStringLiteral("ID"), 0, 5);
    ds.SetFiltered(true);
    // An edit of the key that keeps it in the range keeps the record current.
    ASSERT_TRUE(ds.Locate(QStringLiteral("ID"), 5));
    ds.Edit();
    ds.FieldByName(QStringLiteral("ID"))->SetAsInteger(4);
    ds.Post();
    // ID 5 becomes 4, which stays inside 0..5, so the record stays current at row 6.
    EXPECT_EQ(ds.RecNo(), 6);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Beta"));
    ds.SetKeyRangeFilter(QStringLiteral("ID"), 4, 4);
    // Two records now have ID 4.
    EXPECT_EQ(ds.RecordCount(), 2);
    // A record appended with a smaller key: the table's own order no longer follows the key.
    AppendEvent(ds, {-7, Day(6), 1.0f, QString()});
    ds.SetKeyRangeFilter(QStringLiteral("ID"), -10, 1);
    EXPECT_EQ(IDs(ds), (std::vector<int>{0, 1, -7}));
    ds.SetIndexFieldNames(QStringLiteral("ID"));
    // Sorting by ID puts -7 first.
    EXPECT_EQ(IDs(ds), (std::vector<int>{-7, 0, 1}));
}

// Cursor and bookmarks -------------------------------------------------------------------

TEST(DataSetCursor, FirstNextEofFollowTheToolkitRules)
{
    TClientDataSet ds;
    FillSample(ds);
    ds.First();
    EXPECT_TRUE(ds.Bof());
    EXPECT_FALSE(ds.Eof());
    EXPECT_EQ(ds.RecNo(), 1);
    ds.Prior(); // at the first record: stays, Bof
    EXPECT_EQ(ds.RecNo(), 1);
    EXPECT_TRUE(ds.Bof());
    ds.Next();
    EXPECT_FALSE(ds.Bof());
    EXPECT_EQ(ds.RecNo(), 2);
    ds.Last();
    EXPECT_TRUE(ds.Eof());
    EXPECT_EQ(ds.RecNo(), 6);
    ds.Next(); // past the last: stays on it
    EXPECT_TRUE(ds.Eof());
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ID"))->AsInteger(), 5);
    ds.Prior();
    EXPECT_FALSE(ds.Eof());
    EXPECT_EQ(ds.RecNo(), 5);

    // MoveBy returns the rows actually moved: from row 5, -10 stops at row 1 (-4), +3 reaches row
    // 4, +10 stops at row 6 (2), and any further move gives 0.
    EXPECT_EQ(ds.MoveBy(-10), -4);
    EXPECT_TRUE(ds.Bof());
    EXPECT_EQ(ds.MoveBy(3), 3);
    EXPECT_EQ(ds.RecNo(), 4);
    EXPECT_EQ(ds.MoveBy(10), 2);
    EXPECT_TRUE(ds.Eof());
    EXPECT_EQ(ds.MoveBy(1), 0);

    ds.SetRecNo(3);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ID"))->AsInteger(), 2);
    // Row numbers outside 1..6 are ignored, so the cursor stays at row 3.
    ds.SetRecNo(0);
    ds.SetRecNo(7);
    EXPECT_EQ(ds.RecNo(), 3);

    // A loop from First while not Eof visits every record once, also with one record.
    ds.SetFilter(QStringLiteral("ID = 4"));
    ds.SetFiltered(true);
    EXPECT_EQ(IDs(ds), (std::vector<int>{4}));
    ds.SetFilter(QStringLiteral("ID = 40"));
    // A filter that matches nothing leaves Eof and Bof true and RecNo 0.
    EXPECT_TRUE(ds.Eof());
    EXPECT_TRUE(ds.Bof());
    EXPECT_EQ(ds.RecordCount(), 0);
    EXPECT_EQ(ds.RecNo(), 0);
    EXPECT_EQ(IDs(ds), (std::vector<int>{}));
}

TEST(DataSetCursor, AFilterChangeGoesToTheFirstRecord)
{
    TClientDataSet ds;
    FillSample(ds);
    ds.Last();
    ds.SetFilter(QStringLiteral("ID >= 2"));
    EXPECT_EQ(ds.RecNo(), 6); // not filtered yet: nothing moves
    ds.SetFiltered(true);
    // Switching the filter on moves to the first row of the view, ID 2, with Bof set.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ID"))->AsInteger(), 2);
    EXPECT_TRUE(ds.Bof());
    ds.Last();
    ds.SetFilter(QStringLiteral("ID >= 3"));
    // Changing the text of an active filter also moves to the first row.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ID"))->AsInteger(), 3);
    ds.Last();
    ds.SetFiltered(false);
    // Switching the filter off moves to the first record, ID 0.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ID"))->AsInteger(), 0);
}

// The navigator's sequence: remember the record when it stays in the new window, filter,
// go back to it.
TEST(DataSetCursor, BookmarksSurviveFilterAndIndexChanges)
{
    TClientDataSet ds;
    FillSample(ds);
    ds.AddIndex(QStringLiteral("TimestampDesc"), QStringLiteral("Timestamp"), ixDescending);
    ASSERT_TRUE(ds.Locate(QStringLiteral("ID"), 3));
    const TBookmark bm = ds.GetBookmark();
    EXPECT_FALSE(bm.IsNull());

    ds.SetFilter(QStringLiteral("ID >= 2 AND ID <= 4"));
    ds.SetFiltered(true);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ID"))->AsInteger(), 2);
    ASSERT_TRUE(ds.BookmarkValid(bm));
    ds.GotoBookmark(bm);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ID"))->AsInteger(), 3);

    ds.SetIndexName(QStringLiteral("TimestampDesc"));
    // The index change keeps ID 3 current; in descending timestamp order the view 2..4 reads 4, 3,
    // 2, so it is row 2.
    EXPECT_EQ(ds.RecNo(), 2);
    ds.First();
    ds.GotoBookmark(bm);
    EXPECT_EQ(ds.RecNo(), 2);

    // Outside the view: not valid, and going there is a clear error that moves nothing.
    ds.SetFilter(QStringLiteral("ID < 3"));
    ds.Last();
    EXPECT_FALSE(ds.BookmarkValid(bm));
    EXPECT_THROW(ds.GotoBookmark(bm), EDatabaseError);
    // Last in the descending view under "ID < 3" is ID 0, and the failed jump leaves the cursor
    // there.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ID"))->AsInteger(), 0);
    ds.SetFiltered(false);
    EXPECT_TRUE(ds.BookmarkValid(bm));

    EXPECT_FALSE(ds.BookmarkValid(TBookmark()));
    // A made-up position of 999 with this table's generation is still invalid.
    EXPECT_FALSE(ds.BookmarkValid(TBookmark{999, bm.Generation}));
    TClientDataSet other;
    FillSample(other);
    EXPECT_FALSE(ds.BookmarkValid(other.GetBookmark())); // another generation
    TClientDataSet empty;
    DefineEventFields(empty);
    EXPECT_TRUE(empty.GetBookmark().IsNull());
}

struct TLocateCase {
    const char *Fields;
    QVariant Values;
    TLocateOptions Options;
    int ExpectedID; // -1: not found
};

TEST(DataSetCursor, LocateFindsTheFirstMatchInTheViewOrLeavesTheCursor)
{
    TClientDataSet ds;
    FillSample(ds);
    // The value is converted to the field's type: "4" and 4.0 find ID 4, while 4.5 and 5e12 do not
    // fit an integer and simply miss. A null value finds the first null, ID 4 for Name and ID 5
    // for acceleration. Partial keys match a prefix. Several fields take a QVariantList.
    const TLocateCase cases[] = {
        {"ID", 4, 0, 4},
        {"ID", QStringLiteral("4"), 0, 4},
        {"ID", 4.0, 0, 4},
        {"ID", 4.5, 0, -1},
        {"ID", 99, 0, -1},
        {"ID", 5e12, 0, -1},
        {"ID", QVariant(), 0, -1},
        {"Name", QStringLiteral("Beta"), 0, 1},
        {"Name", QStringLiteral("beta"), 0, -1},
        {"Name", QStringLiteral("beta"), loCaseInsensitive, 1},
        {"Name", QStringLiteral("del"), loPartialKey, 3},
        {"Name", QStringLiteral("DEL"), loPartialKey | loCaseInsensitive, 3},
        {"Name", QVariant(), 0, 4},
        {"Acceleration max", 2.5, 0, 1},
        {"Acceleration max", QVariant(), 0, 5},
        {"Timestamp", Day(3, 12, 0, 0, 500), 0, 4},
        {"Timestamp", QStringLiteral("2024-05-02 09:30"), 0, 2},
        {"Timestamp", QVariant(QDateTime(QDate(2024, 5, 4), QTime(8, 0), Qt::UTC)), 0, 5},
        {"Name;Acceleration max", QVariantList{QStringLiteral("Beta"), QVariant()}, 0, 5},
        {"Name;ID", QVariantList{QStringLiteral("Beta"), 1}, 0, 1},
        {"Name;ID", QVariantList{QStringLiteral("Beta"), 2}, 0, -1},
    };
    for (const TLocateCase &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 = %2")
                         .arg(QLatin1String(c.Fields), c.Values.toString())
                         .toStdString());
        // Each search starts from row 3, ID 2, so a miss can be seen to leave the cursor there.
        ds.SetRecNo(3);
        const bool found = ds.Locate(QLatin1String(c.Fields), c.Values, c.Options);
        EXPECT_EQ(found, c.ExpectedID >= 0);
        EXPECT_EQ(ds.FieldByName(QStringLiteral("ID"))->AsInteger(), found ? c.ExpectedID : 2);
    }
    EXPECT_THROW(ds.Locate(QStringLiteral("Nope"), 1), EDatabaseError);
    EXPECT_THROW(ds.Locate(QStringLiteral("Chart"), 1), EDatabaseError);
    // An unknown field, the blob field and two field names with only one value each throw.
    EXPECT_THROW(ds.Locate(QStringLiteral("ID;Name"), 1), EDatabaseError);

    // Only the view is searched.
    ds.SetFilter(QStringLiteral("ID <> 4"));
    ds.SetFiltered(true);
    EXPECT_FALSE(ds.Locate(QStringLiteral("ID"), 4));
    // Acceleration 2.5 belongs to IDs 1 and 4; with 4 filtered out, the match is ID 1.
    EXPECT_TRUE(ds.Locate(QStringLiteral("Acceleration max"), 2.5));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ID"))->AsInteger(), 1);
}

// Duplicate IDs: the first in view order wins, also through the ID look-up map after the view
// changes.
TEST(DataSetCursor, LocateOfAnIntegerKeyFollowsTheViewOrder)
{
    TClientDataSet ds;
    DefineEventFields(ds);
    AppendEvent(ds, {1, Day(1), 1.0f, QStringLiteral("a")});
    AppendEvent(ds, {1, Day(2), 2.0f, QStringLiteral("b")});
    AppendEvent(ds, {2, Day(3), 3.0f, QStringLiteral("c")});
    ASSERT_TRUE(ds.Locate(QStringLiteral("ID"), 1));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("a"));
    ds.AddIndex(QStringLiteral("TsDesc"), QStringLiteral("Timestamp"), ixDescending);
    ds.SetIndexName(QStringLiteral("TsDesc"));
    ASSERT_TRUE(ds.Locate(QStringLiteral("ID"), 1));
    // Descending timestamp puts "b" (day 2) before "a" (day 1), so the first ID 1 in the view is
    // "b".
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("b"));
    AppendEvent(ds, {3, Day(9), 1.0f, QStringLiteral("d")});
    ASSERT_TRUE(ds.Locate(QStringLiteral("ID"), 3));
    // Day 9 is the latest timestamp, so ID 3 sorts first.
    EXPECT_EQ(ds.RecNo(), 1);
    ds.Edit();
    ds.FieldByName(QStringLiteral("ID"))->SetAsInteger(4);
    ds.Post();
    // The ID look-up follows the edit: key 3 is gone and 4 is found.
    EXPECT_FALSE(ds.Locate(QStringLiteral("ID"), 3));
    EXPECT_TRUE(ds.Locate(QStringLiteral("ID"), 4));
}

// Notifications --------------------------------------------------------------------------

struct TSignalCounts {
    // One QSignalSpy per signal of the data set.
    explicit TSignalCounts(TClientDataSet &ds)
        : Layout(&ds, &TClientDataSet::LayoutChanged), Data(&ds, &TClientDataSet::DataSetChanged),
          Record(&ds, &TClientDataSet::RecordChanged), Cursor(&ds, &TClientDataSet::CursorMoved)
    {
    }
    void Clear()
    {
        Layout.clear();
        Data.clear();
        Record.clear();
        Cursor.clear();
    }
    int Total() const { return int(Layout.size() + Data.size() + Record.size() + Cursor.size()); }
    QSignalSpy Layout, Data, Record, Cursor;
};

TEST(DataSetControls, NestedDisableControlsAnnouncesOnceAtTheOuterEnable)
{
    TClientDataSet ds;
    FillSample(ds);
    TSignalCounts spy(ds);
    // Disabling twice needs two enables; after the first, nothing has been announced yet.
    ds.DisableControls();
    ds.DisableControls();
    EXPECT_TRUE(ds.ControlsDisabled());
    for (int i = 0; i < 100; ++i)
        AppendEvent(ds, {100 + i, Day(5), 1.0f, QString()});
    ds.SetFilter(QStringLiteral("ID > 50"));
    ds.SetFiltered(true);
    ds.Last();
    ds.EnableControls();
    EXPECT_TRUE(ds.ControlsDisabled());
    EXPECT_EQ(spy.Total(), 0);
    ds.EnableControls();
    EXPECT_FALSE(ds.ControlsDisabled());
    EXPECT_EQ(spy.Layout.size(), 0);
    // The outer enable sums up the appends, the filter and the move as one DataSetChanged and one
    // CursorMoved.
    EXPECT_EQ(spy.Data.size(), 1);
    EXPECT_EQ(spy.Cursor.size(), 1);
    EXPECT_EQ(spy.Record.size(), 0);

    // Unmatched enables are ignored; a walk alone only announces the cursor.
    spy.Clear();
    ds.EnableControls();
    {
        // The guard disables controls for its scope and enables them again when the scope ends.
        TDisableControlsGuard guard(ds);
        ds.First();
        while (!ds.Eof())
            ds.Next();
    }
    EXPECT_EQ(spy.Data.size(), 0);
    EXPECT_EQ(spy.Cursor.size(), 1);

    // Nothing at all happened: nothing is announced.
    spy.Clear();
    ds.DisableControls();
    ds.EnableControls();
    EXPECT_EQ(spy.Total(), 0);

    // A structure change wins over a data change.
    spy.Clear();
    ds.DisableControls();
    // Closing and redefining the fields is a structure change, so one LayoutChanged is sent
    // instead of DataSetChanged.
    ds.EmptyDataSet();
    ds.Close();
    DefineEventFields(ds);
    ds.EnableControls();
    EXPECT_EQ(spy.Layout.size(), 1);
    EXPECT_EQ(spy.Data.size(), 0);
    EXPECT_EQ(spy.Cursor.size(), 1);
}

TEST(DataSetControls, GuardEnablesAgainWhenTheScopeThrows)
{
    TClientDataSet ds;
    FillSample(ds);
    try {
        TDisableControlsGuard guard(ds);
        // The broken filter throws EFilterError, and the guard still enables controls as the scope
        // unwinds.
        ds.SetFilter(QStringLiteral("broken ("));
    } catch (const EFilterError &) {
    }
    EXPECT_FALSE(ds.ControlsDisabled());
}

TEST(DataSetControls, EnabledControlsHearEachChange)
{
    TClientDataSet ds;
    FillSample(ds);
    TSignalCounts spy(ds);
    ds.Next();
    EXPECT_EQ(spy.Cursor.size(), 1);
    ds.Edit();
    ds.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("x"));
    ds.Post();
    ASSERT_GE(spy.Record.size(), 1);
    // A posted edit announces RecordChanged only; re-sorting announces DataSetChanged, and hiding
    // a field LayoutChanged.
    EXPECT_EQ(spy.Record.last().at(0).toInt(), 1);
    EXPECT_EQ(spy.Data.size(), 0);
    ds.SetIndexFieldNames(QStringLiteral("Name"));
    EXPECT_EQ(spy.Data.size(), 1);
    ds.FieldByName(QStringLiteral("Name"))->SetVisible(false);
    EXPECT_EQ(spy.Layout.size(), 1);
}

// Speed paths ----------------------------------------------------------------------------

// The incremental view (appends without a rebuild) must equal a view built from scratch,
// whatever mix of appends, inserts, edits, deletes, filters and indexes came before.
TEST(DataSetConsistency, IncrementalViewEqualsAFreshRebuild)
{
    // A fixed seed repeats the same sequence, so the step number in a failure reproduces it.
    QRandomGenerator rng(7);
    TClientDataSet ds;
    DefineEventFields(ds);
    ds.AddIndex(QStringLiteral("Acc"), QStringLiteral("Acceleration max"), ixDescending);
    int nextID = 0;
    for (int step = 0; step < 2000; ++step) {
        // Actions 0 to 4 append, 5 inserts, 6 deletes, 7 sets a filter, 8 sets or clears the index
        // and 9 edits an acceleration.
        const int action = rng.bounded(10);
        if (action < 5) {
            AppendEvent(ds, {nextID++, Day(1) + step, float(rng.bounded(5)), QString()});
        } else if (action == 5 && !ds.IsEmpty()) {
            ds.SetRecNo(1 + rng.bounded(ds.RecordCount()));
            ds.Insert();
            ds.FieldByName(QStringLiteral("ID"))->SetAsInteger(nextID++);
            ds.FieldByName(QStringLiteral("Timestamp"))->SetAsDateTime(Day(1));
            ds.Post();
        } else if (action == 6 && !ds.IsEmpty()) {
            ds.SetRecNo(1 + rng.bounded(ds.RecordCount()));
            ds.Delete();
        } else if (action == 7) {
            ds.SetFilter(rng.bounded(2)
                             ? QStringLiteral("ID > %1").arg(rng.bounded(nextID + 1))
                             : QStringLiteral("[Acceleration max] >= %1").arg(rng.bounded(5)));
            // The new filter is switched on in two cases out of three.
            ds.SetFiltered(rng.bounded(3) != 0);
        } else if (action == 8) {
            ds.SetIndexName(rng.bounded(2) ? QStringLiteral("Acc") : QString());
        } else if (!ds.IsEmpty()) {
            ds.SetRecNo(1 + rng.bounded(ds.RecordCount()));
            ds.Edit();
            ds.FieldByName(QStringLiteral("Acceleration max"))->SetAsFloat(rng.bounded(5));
            ds.Post();
        }
        if (rng.bounded(2))
            (void)ds.RecordCount(); // a clean view, so that the next append grows it in place
        // Every third step a copy is built from scratch with the same data, index and filter, and
        // its view must list the same IDs.
        if (step % 3 == 2) {
            const std::vector<int> before = IDs(ds);
            TClientDataSet copy;
            copy.AssignData(ds);
            // AssignData copies no index definitions, so they are assigned separately before the
            // index is chosen.
            copy.IndexDefs().Assign(ds.IndexDefs());
            copy.SetIndexName(ds.IndexName());
            copy.SetFilter(ds.Filter());
            copy.SetFiltered(ds.Filtered());
            ASSERT_EQ(IDs(copy), before) << "step " << step;
        }
    }
}

TEST(DataSetConsistency, LargeAppendWithDisabledControlsStaysInOrder)
{
    TClientDataSet ds;
    ds.AddField(QStringLiteral("ID"), ftInteger, true);
    ds.AddField(QStringLiteral("Timestamp"), ftDateTime, true);
    ds.AddField(QStringLiteral("Temp."), ftSingle);
    ds.CreateDataSet();
    ds.SetLogChanges(false);
    const int n = 200000;
    {
        TDisableControlsGuard guard(ds);
        ds.Reserve(n);
        for (int j = 0; j < n; ++j) {
            ds.Append();
            ds.Fields(0)->SetAsInteger(j);
            ds.Fields(1)->SetAsDateTime(45000 + j / 1440.0);
            // Every record whose j is a multiple of 7 keeps a null temperature; the others run
            // from 20 to 29.9 (20 + 99 / 10).
            if (j % 7)
                ds.Fields(2)->SetAsFloat(20 + (j % 100) / 10.0);
            ds.Post();
        }
    }
    EXPECT_EQ(ds.RecordCount(), n);
    ds.AddIndex(QStringLiteral("Temp.Desc"), QStringLiteral("Temp."), ixDescending);
    ds.SetIndexName(QStringLiteral("Temp.Desc"));
    ds.First();
    // The largest temperature, 29.9, comes first descending and the nulls come last.
    EXPECT_FLOAT_EQ(float(ds.FieldByName(QStringLiteral("Temp."))->AsFloat()), 29.9f);
    ds.Last();
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("Temp."))->IsNull());
    ds.SetFilter(QStringLiteral("ID >= 1000 AND ID <= 1999"));
    ds.SetFiltered(true);
    EXPECT_EQ(ds.RecordCount(), 1000);
    ASSERT_TRUE(ds.Locate(QStringLiteral("ID"), 1500));
    const TBookmark bm = ds.GetBookmark();
    ds.SetIndexName(QString());
    // In table order the filtered view starts at ID 1000, so ID 1500 is row 501.
    EXPECT_EQ(ds.RecNo(), 501);
    ds.First();
    ds.GotoBookmark(bm);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ID"))->AsInteger(), 1500);
}

} // namespace

// The unfiltered view and the order behind a filter stay one list of rows through appends,
// deletes and the filter going on and off.
TEST(DataSetView, RowsSurviveTheFilterGoingOnAndOffAroundChanges)
{
    TClientDataSet ds;
    FillSample(ds);
    EXPECT_EQ(IDs(ds), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    AppendEvent(ds, {6, Day(5, 1), 1.0f, QString()});
    ds.First();
    ds.Next();
    // After First and Next the cursor is on row 2, ID 1.
    ds.Delete(); // ID 1
    EXPECT_EQ(IDs(ds), (std::vector<int>{0, 2, 3, 4, 5, 6}));

    ds.SetFilter(QStringLiteral("ID >= 3"));
    ds.SetFiltered(true);
    EXPECT_EQ(IDs(ds), (std::vector<int>{3, 4, 5, 6}));
    AppendEvent(ds, {7, Day(5, 2), 1.0f, QString()});
    AppendEvent(ds, {2, Day(5, 3), 1.0f, QString()}); // appended, but outside the filter
    EXPECT_EQ(IDs(ds), (std::vector<int>{3, 4, 5, 6, 7}));

    ds.SetFiltered(false);
    // The unfiltered view holds both records with ID 2, the appended one at the end.
    EXPECT_EQ(IDs(ds), (std::vector<int>{0, 2, 3, 4, 5, 6, 7, 2}));
    ds.First();
    ds.Delete(); // ID 0
    ds.SetFiltered(true);
    EXPECT_EQ(IDs(ds), (std::vector<int>{3, 4, 5, 6, 7}));
    ds.SetFiltered(false);
    ds.AddIndex(QStringLiteral("MaxAccDesc"), QStringLiteral("Acceleration max"), ixDescending);
    ds.SetIndexName(QStringLiteral("MaxAccDesc"));
    // The records appended with acceleration 1.0 tie with each other and keep table order, and ID
    // 5, whose acceleration is null, comes last.
    EXPECT_EQ(IDs(ds), (std::vector<int>{2, 3, 4, 6, 7, 2, 5}));
    ds.SetIndexName(QString());
    EXPECT_EQ(IDs(ds), (std::vector<int>{2, 3, 4, 5, 6, 7, 2}));
}
