// Appending records column by column: values, empty cells, the checks on fields and types,
// and records that are dropped when they are not committed.
#include "DataSetFixtures.h"
#include <functional>
#include <gtest/gtest.h>

namespace
{

const QString fID = QStringLiteral("ID");
const QString fStamp = QStringLiteral("Timestamp");
const QString fAcc = QStringLiteral("Acceleration max");
const QString fName = QStringLiteral("Name");

// Three records: IDs 10..12, one empty acceleration.
void AppendThree(TClientDataSet &ds)
{
    // The appender is sized for three new records; each requested column hands back Values and
    // Nulls arrays that are filled here and only become records on Commit. Nulls[1] of the
    // acceleration column is never written, and the first test expects that record's acceleration
    // to read as empty, so untouched cells count as null.
    TColumnAppender rows(ds, 3);
    const auto id = rows.Integers(ds.FieldByName(fID));
    const auto stamp = rows.Doubles(ds.FieldByName(fStamp));
    const auto acc = rows.Singles(ds.FieldByName(fAcc));
    const int ids[] = {10, 11, 12};
    // Day takes the day of the month first, so these are 01:00, 02:00 and 03:00 on days 5, 6 and 7
    // of the fixture's month.
    const double stamps[] = {Day(5, 1), Day(5, 2), Day(5, 3)};
    for (int i = 0; i < 3; ++i) {
        id.Values[i] = ids[i];
        id.Nulls[i] = 0;
        stamp.Values[i] = stamps[i];
        stamp.Nulls[i] = 0;
    }
    acc.Values[0] = 1.25f;
    acc.Nulls[0] = 0;
    acc.Values[2] = -3.5f;
    acc.Nulls[2] = 0;
    // All three records go in through this single call; the first test checks that it raises
    // exactly one change signal.
    rows.Commit();
}

TEST(ColumnAppender, RecordsFollowTheExistingOnes)
{
    TClientDataSet ds;
    FillSample(ds);
    // The spy is created after FillSample, so it counts only the signals from AppendThree.
    QSignalSpy changed(&ds, &TClientDataSet::DataSetChanged);
    AppendThree(ds);
    EXPECT_EQ(changed.count(), 1);
    // The six sample records plus the three appended ones.
    EXPECT_EQ(ds.RecordCount(), 9);
    EXPECT_EQ(IDs(ds), (std::vector<int>{0, 1, 2, 3, 4, 5, 10, 11, 12}));

    struct TCell {
        int iRow;
        bool bAccNull;
        double dAcc;
        double dStamp;
    };
    // The new records take rows 6 to 8 in the order they were written. The null row expects 0 from
    // AsFloatAt, so reading a null as a number yields zero.
    const TCell cells[] = {
        {6, false, 1.25, Day(5, 1)}, {7, true, 0, Day(5, 2)}, {8, false, -3.5, Day(5, 3)}};
    TField *acc = ds.FieldByName(fAcc);
    TField *stamp = ds.FieldByName(fStamp);
    TField *name = ds.FieldByName(fName);
    for (const TCell &c : cells) {
        SCOPED_TRACE(c.iRow);
        EXPECT_EQ(acc->IsNullAt(c.iRow), c.bAccNull);
        EXPECT_EQ(acc->AsFloatAt(c.iRow), c.dAcc);
        EXPECT_EQ(stamp->AsFloatAt(c.iRow), c.dStamp);
        // Fields the appender was not asked for stay empty.
        EXPECT_TRUE(name->IsNullAt(c.iRow));
        // "Chart" is the blob field from the fixture; blobs stay empty as well.
        EXPECT_TRUE(ds.FieldByName(QStringLiteral("Chart"))->IsNullAt(c.iRow));
    }
}

TEST(ColumnAppender, AnActiveIndexAndTheFilterTakeTheNewRecords)
{
    TClientDataSet ds;
    FillSample(ds);
    // The descending index orders accelerations 9.75 (ID 2), 6.0 (0, 3), 2.5 (1, 4), 1.25 (10),
    // -3.5 (12), then the nulls (5, 11), which gives the expected ID list below.
    ds.AddIndex(QStringLiteral("AccDesc"), fAcc, ixDescending);
    ds.SetIndexName(QStringLiteral("AccDesc"));
    // The cursor is placed on ID 3 before the append, so the check below shows the append does not
    // move it.
    ds.Locate(fID, 3);
    AppendThree(ds);
    // The cursor stays on its record.
    EXPECT_EQ(ds.FieldByName(fID)->AsInteger(), 3);
    // Empty values sort after every value when descending; ties keep their record order.
    EXPECT_EQ(IDs(ds), (std::vector<int>{2, 0, 3, 1, 4, 10, 12, 5, 11}));

    // Only 1.25 (ID 10) and -3.5 (ID 12) are below 2; null accelerations fail the comparison. The
    // index keeps the two in descending order.
    ds.SetFilter(QStringLiteral("[Acceleration max] < 2"));
    ds.SetFiltered(true);
    EXPECT_EQ(IDs(ds), (std::vector<int>{10, 12}));
}

TEST(ColumnAppender, UncommittedRecordsAreDropped)
{
    TClientDataSet ds;
    FillSample(ds);
    {
        // Four records are reserved and one value is written. The appender then leaves scope
        // without Commit.
        TColumnAppender rows(ds, 4);
        rows.Integers(ds.FieldByName(fID)).Values[0] = 99;
    }
    // Leaving the scope without Commit added no record.
    EXPECT_EQ(ds.RecordCount(), 6);
    // The table goes on as before: a record appended the usual way follows the six.
    AppendEvent(ds, {7, Day(9), 1.0f, QStringLiteral("x")});
    EXPECT_EQ(IDs(ds), (std::vector<int>{0, 1, 2, 3, 4, 5, 7}));
}

TEST(ColumnAppender, RequiredFieldsMustHaveEveryValue)
{
    struct TCase {
        const char *sName;
        bool bIDs, bStamps;
        const char *sMessage;
    };
    // Each case marks every value of one required field as empty; the message names the field that
    // failed.
    const TCase cases[] = {
        {"no IDs", false, true, "Field 'ID' must have a value"},
        {"no time stamps", true, false, "Field 'Timestamp' must have a value"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.sName);
        TClientDataSet ds;
        FillSample(ds);
        {
            TColumnAppender rows(ds, 2);
            const auto id = rows.Integers(ds.FieldByName(fID));
            const auto stamp = rows.Doubles(ds.FieldByName(fStamp));
            for (int i = 0; i < 2; ++i) {
                // A Nulls entry of 1 marks the cell empty, and 0 marks it as holding the value.
                id.Nulls[i] = c.bIDs ? 0 : 1;
                stamp.Nulls[i] = c.bStamps ? 0 : 1;
            }
            try {
                rows.Commit();
                // Reached only if Commit returns normally, which would mean the required-field
                // check did not run.
                ADD_FAILURE() << "no error";
            } catch (const EDatabaseError &e) {
                EXPECT_EQ(e.Message(), QString::fromLatin1(c.sMessage));
            }
        }
        // A commit that threw added none of the two records.
        EXPECT_EQ(ds.RecordCount(), 6);
    }
}

TEST(ColumnAppender, FieldsMustBeOfTheTableAndOfTheType)
{
    TClientDataSet ds, other;
    FillSample(ds);
    FillSample(other);
    // One appender serves every case. Each request below throws before it returns a column.
    TColumnAppender rows(ds, 1);
    struct TCase {
        const char *sName;
        std::function<void()> Ask;
        const char *sMessage;
    };
    // The type messages name the field's actual type. A field of another dataset and a null
    // pointer both get the same "not one of this dataset" message.
    const TCase cases[] = {
        {"integers of a single", [&] { rows.Integers(ds.FieldByName(fAcc)); },
         "Field 'Acceleration max' is of type Single"},
        {"singles of an integer", [&] { rows.Singles(ds.FieldByName(fID)); },
         "Field 'ID' is of type Integer"},
        {"doubles of a text", [&] { rows.Doubles(ds.FieldByName(fName)); },
         "Field 'Name' is of type String"},
        {"another table's field", [&] { rows.Integers(other.FieldByName(fID)); },
         "The field is not one of this dataset"},
        {"no field", [&] { rows.Singles(nullptr); }, "The field is not one of this dataset"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.sName);
        try {
            c.Ask();
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError &e) {
            EXPECT_EQ(e.Message(), QString::fromLatin1(c.sMessage));
        }
    }
}

TEST(ColumnAppender, ClosedTableEmptyAppendAndSecondCommit)
{
    TClientDataSet closed;
    closed.AddField(fID, ftInteger);
    // The field is defined, but CreateDataSet is never called, so the table is not open and
    // constructing an appender on it throws.
    EXPECT_THROW(TColumnAppender(closed, 1), EDatabaseError);

    TClientDataSet ds;
    FillSample(ds);
    QSignalSpy changed(&ds, &TClientDataSet::DataSetChanged);
    // With zero records, Commit adds nothing and raises no change signal. The appender is still
    // spent: a second Commit throws, and so does asking for a column afterwards.
    TColumnAppender none(ds, 0);
    none.Commit();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(ds.RecordCount(), 6);
    EXPECT_THROW(none.Commit(), EDatabaseError);
    EXPECT_THROW(none.Integers(ds.FieldByName(fID)), EDatabaseError);
}

TEST(ColumnAppender, ARecordBeingInsertedIsPostedFirst)
{
    TClientDataSet ds;
    FillSample(ds);
    // Append leaves the dataset inserting a record with ID 6. AppendThree must post that record
    // before its own, which is why the dataset is back in browse state and 6 comes before 10 to
    // 12.
    ds.Append();
    ds.FieldByName(fID)->SetAsInteger(6);
    ds.FieldByName(fStamp)->SetAsDateTime(Day(4, 9));
    AppendThree(ds);
    EXPECT_EQ(ds.State(), dsBrowse);
    EXPECT_EQ(IDs(ds), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 10, 11, 12}));
}

} // namespace
