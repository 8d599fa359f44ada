/*
 * Exercises TDataSetTableModel, a Qt item model over a TClientDataSet. Its columns are the visible
 * fields and its rows are the dataset's filtered and sorted view. The tests cover headers and
 * roles, cursor and selection kept in step both ways, a frozen model while controls are disabled,
 * columns rebuilt on structure changes, and a dataset deleted under the model. Every fixture test
 * runs under QAbstractItemModelTester in warning mode. A message handler collects the tester's
 * "FAIL!" warnings, and TearDown fails the test if any were collected.
 */
#include "DataSetFixtures.h"
#include "TDataSetTableModel.h"
#include <QAbstractItemModelTester>
#include <QFont>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTableView>
#include <gtest/gtest.h>

namespace
{

// The model tester reports in warnings starting with "FAIL!"; they are collected and fail the
// test that caused them.
QStringList TesterFailures;
// The handler that was installed before the test, kept so messages can still reach it and it can
// be put back in TearDown.
QtMessageHandler PreviousHandler = nullptr;

// Collects only the tester's failure warnings. Every message, failures included, is still passed
// on to the previous handler.
void CollectTesterFailures(QtMsgType type, const QMessageLogContext &context, const QString &msg)
{
    if (msg.contains(QLatin1String("FAIL!")))
        TesterFailures.append(msg);
    if (PreviousHandler)
        PreviousHandler(type, context, msg);
}

class TableModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TesterFailures.clear();
        // The handler is installed before the model and tester exist, so warnings from their
        // construction are caught too.
        PreviousHandler = qInstallMessageHandler(CollectTesterFailures);
        FillSample(ds);
        model = std::make_unique<TDataSetTableModel>(&ds);
        // Warning mode makes the tester report through qWarning instead of aborting, which is what
        // the collecting handler relies on.
        tester = std::make_unique<QAbstractItemModelTester>(
            model.get(), QAbstractItemModelTester::FailureReportingMode::Warning);
    }

    void TearDown() override
    {
        // The tester goes before the model it observes, and the handler is restored only after
        // both are gone. Any warnings from teardown are therefore collected before the check.
        tester.reset();
        model.reset();
        qInstallMessageHandler(PreviousHandler);
        EXPECT_TRUE(TesterFailures.isEmpty())
            << TesterFailures.join(QLatin1Char('\n')).toStdString();
    }

    // Reads the display role as text; a null cell yields an empty string.
    QString Cell(int row, int column) const
    {
        return model->data(model->index(row, column)).toString();
    }

    TClientDataSet ds;
    std::unique_ptr<TDataSetTableModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(TableModelTest, ShowsVisibleFieldsAndTheFilteredSortedView)
{
    ds.FieldByName(QStringLiteral("Chart"))->SetVisible(false);
    ds.FieldByName(QStringLiteral("Acceleration max"))
        ->SetDisplayLabel(QStringLiteral("Max. Acc. (g)"));
    ds.FieldByName(QStringLiteral("Acceleration max"))->SetDisplayFormat(QStringLiteral("0.00"));
    // Five fields with "Chart" hidden leave four columns: ID, Timestamp, Acceleration max and
    // Name.
    ASSERT_EQ(model->columnCount(), 4);
    // The display role shows the display label, while FieldNameRole still returns the field's
    // name.
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Max. Acc. (g)"));
    EXPECT_EQ(model->headerData(2, Qt::Horizontal, TDataSetTableModel::FieldNameRole).toString(),
              QStringLiteral("Acceleration max"));
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("ID"));
    // Vertical headers are one-based record numbers: row 2 shows 3.
    EXPECT_EQ(model->headerData(2, Qt::Vertical).toInt(), 3);
    EXPECT_EQ(model->rowCount(), 6);
    // The "0.00" display format renders 9.75 as "9.75" and 2.5 as "2.50".
    EXPECT_EQ(Cell(2, 2), QStringLiteral("9.75"));
    EXPECT_EQ(Cell(1, 2), QStringLiteral("2.50"));
    EXPECT_EQ(Cell(5, 2), QString()); // null
    // RawValueRole returns the unformatted value, and an invalid variant for a null.
    EXPECT_EQ(model->data(model->index(1, 2), TDataSetTableModel::RawValueRole).toDouble(), 2.5);
    EXPECT_FALSE(model->data(model->index(5, 2), TDataSetTableModel::RawValueRole).isValid());
    // The numeric ID column is aligned right and the text Name column left, both centered
    // vertically.
    EXPECT_EQ(model->data(model->index(0, 0), Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(model->data(model->index(0, 3), Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignLeft | Qt::AlignVCenter));
    // The lookup ignores case, and a hidden field has no column (-1).
    EXPECT_EQ(model->ColumnOfField(QStringLiteral("name")), 3);
    EXPECT_EQ(model->ColumnOfField(QStringLiteral("Chart")), -1);
    EXPECT_FALSE(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);

    // With ID <= 3 and descending acceleration, the rows are IDs 2 (9.75), 0 and 3 (6.0, in record
    // order), then 1 (2.5).
    ds.AddIndex(QStringLiteral("MaxAccDesc"), QStringLiteral("Acceleration max"), ixDescending);
    ds.SetIndexName(QStringLiteral("MaxAccDesc"));
    ds.SetFilter(QStringLiteral("ID <= 3"));
    ds.SetFiltered(true);
    ASSERT_EQ(model->rowCount(), 4);
    EXPECT_EQ(Cell(0, 0), QStringLiteral("2"));
    EXPECT_EQ(Cell(3, 0), QStringLiteral("1"));
    // Out-of-range reads are empty, not a crash.
    EXPECT_FALSE(model->data(model->index(10, 0)).isValid());
    EXPECT_EQ(model->FieldOfColumn(9), nullptr);
}

TEST_F(TableModelTest, CurrentRowFollowsTheDatasetAndTheSelection)
{
    QItemSelectionModel selection(model.get());
    model->AttachSelectionModel(&selection);
    QSignalSpy rowSpy(model.get(), &TDataSetTableModel::CurrentRowChanged);
    // Attaching a selection model puts its current index on the dataset's current record, which
    // FillSample left at the first one.
    EXPECT_EQ(selection.currentIndex().row(), 0);

    // RecNo is one-based and rows are zero-based, so record 4 is row 3. The model selects the
    // whole row and emits one CurrentRowChanged.
    ds.SetRecNo(4);
    EXPECT_EQ(model->CurrentRow(), 3);
    EXPECT_EQ(selection.currentIndex().row(), 3);
    EXPECT_TRUE(selection.isRowSelected(3, QModelIndex()));
    ASSERT_EQ(rowSpy.size(), 1);
    EXPECT_EQ(rowSpy.last().at(0).toInt(), 3);

    // A selection change moves the dataset: row 1 becomes RecNo 2, which is ID 1.
    selection.setCurrentIndex(model->index(1, 2), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(ds.RecNo(), 2);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ID"))->AsInteger(), 1);
    EXPECT_EQ(rowSpy.size(), 2);

    model->SetCurrentRow(5);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ID"))->AsInteger(), 5);
    EXPECT_EQ(selection.currentIndex().row(), 5);
    // Out-of-range rows, both 99 and -1, are ignored: the dataset stays on RecNo 6 from the call
    // before.
    model->SetCurrentRow(99); // nothing
    model->SetCurrentRow(-1);
    EXPECT_EQ(ds.RecNo(), 6);

    // A new sort keeps the record; the selection moves to its new row.
    ds.AddIndex(QStringLiteral("IDDesc"), QStringLiteral("ID"), ixDescending);
    // The current record, ID 5, becomes the first row under the descending ID index.
    ds.SetIndexName(QStringLiteral("IDDesc"));
    EXPECT_EQ(selection.currentIndex().row(), 0);
    EXPECT_EQ(model->CurrentRow(), 0);

    // An empty view clears the selection.
    ds.SetFilter(QStringLiteral("ID > 100"));
    ds.SetFiltered(true);
    EXPECT_FALSE(selection.currentIndex().isValid());
    EXPECT_EQ(model->CurrentRow(), -1);
    // Detaching with nullptr is allowed.
    model->AttachSelectionModel(nullptr);
}

// A grid click while the current record cannot be posted leaves both where they are.
TEST_F(TableModelTest, SelectionGoesBackWhenTheDatasetCannotMove)
{
    QItemSelectionModel selection(model.get());
    model->AttachSelectionModel(&selection);
    // Clearing the required ID means posting this edit fails. Moving the dataset to the clicked
    // row needs that post, so the click cannot take effect.
    ds.Edit();
    ds.FieldByName(QStringLiteral("ID"))->Clear(); // required: the post will fail
    selection.setCurrentIndex(model->index(3, 0), QItemSelectionModel::ClearAndSelect);
    // The dataset stays on record 1, and the selection is put back on row 0.
    EXPECT_EQ(ds.RecNo(), 1);
    EXPECT_EQ(selection.currentIndex().row(), 0);
    // Cancel drops the failed edit, so TearDown finds the dataset browsing.
    ds.Cancel();
}

TEST_F(TableModelTest, DisabledControlsFreezeTheModelUntilOneReset)
{
    QSignalSpy resetSpy(model.get(), &QAbstractItemModel::modelReset);
    QSignalSpy changedSpy(model.get(), &QAbstractItemModel::dataChanged);
    // While controls are disabled, the model announces no changes.
    ds.DisableControls();
    ds.EmptyDataSet();
    for (int i = 0; i < 3; ++i)
        AppendEvent(ds, {i, Day(1), 1.0f, QString()});
    ds.Last();
    // The model still reports what it last announced; rows gone read as empty.
    EXPECT_EQ(model->rowCount(), 6);
    EXPECT_FALSE(model->data(model->index(5, 0)).isValid());
    EXPECT_EQ(Cell(2, 0), QStringLiteral("2"));
    EXPECT_EQ(resetSpy.size(), 0);
    // Enabling controls issues exactly one reset, after which the count, and the current row from
    // Last, are up to date.
    ds.EnableControls();
    EXPECT_EQ(resetSpy.size(), 1);
    EXPECT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->CurrentRow(), 2);
    // The whole update came through the reset, with no dataChanged signals.
    EXPECT_EQ(changedSpy.size(), 0);

    // An edit in place refreshes one row, not the model.
    ds.First();
    ds.Edit();
    ds.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("x"));
    // The edit buffer shows before Post.
    EXPECT_EQ(Cell(0, 3), QStringLiteral("x")); // the edited values show at once
    ds.Post();
    EXPECT_EQ(resetSpy.size(), 1);
    ASSERT_GE(changedSpy.size(), 1);
    // Posting in place signals dataChanged starting at row 0 and no further reset.
    EXPECT_EQ(changedSpy.last().at(0).value<QModelIndex>().row(), 0);
}

TEST_F(TableModelTest, StructureChangesRebuildColumnsAndKeepHeaderMarksByFieldName)
{
    QFont bold;
    bold.setBold(true);
    // Column 2 is "Acceleration max". The mark is stored by field name, and a column out of range
    // is refused.
    ASSERT_TRUE(model->setHeaderData(2, Qt::Horizontal, bold, Qt::FontRole));
    EXPECT_TRUE(model->headerData(2, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(model->setHeaderData(99, Qt::Horizontal, bold, Qt::FontRole));

    // A closed dataset leaves the model with no columns and no rows.
    ds.Close();
    EXPECT_EQ(model->columnCount(), 0);
    EXPECT_EQ(model->rowCount(), 0);
    ds.FieldDefs().Clear();
    // In the new structure, "Acceleration max" is column 0. The bold mark follows it there, and
    // ID, now column 1, has none.
    ds.AddField(QStringLiteral("Acceleration max"), ftSingle);
    ds.AddField(QStringLiteral("ID"), ftInteger);
    ds.CreateDataSet();
    EXPECT_EQ(model->columnCount(), 2);
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_TRUE(model->headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(model->headerData(1, Qt::Horizontal, Qt::FontRole).isValid());
    // Setting an invalid variant removes the mark.
    ASSERT_TRUE(model->setHeaderData(0, Qt::Horizontal, QVariant(), Qt::FontRole));
    EXPECT_FALSE(model->headerData(0, Qt::Horizontal, Qt::FontRole).isValid());
}

TEST_F(TableModelTest, BindsToATableView)
{
    QTableView view;
    view.setModel(model.get());
    // The view's own selection model is attached, so the view and the dataset move together.
    model->AttachSelectionModel(view.selectionModel());
    view.resize(400, 200);
    view.show();
    // RecNo 3 shows as row 2. Picking row 4 in the view moves the dataset to RecNo 5.
    ds.SetRecNo(3);
    EXPECT_EQ(view.currentIndex().row(), 2);
    view.setCurrentIndex(model->index(4, 1));
    EXPECT_EQ(ds.RecNo(), 5);
    // ID >= 3 leaves IDs 3, 4 and 5, and the view's current index is expected on row 0.
    ds.SetFilter(QStringLiteral("ID >= 3"));
    ds.SetFiltered(true);
    EXPECT_EQ(view.model()->rowCount(), 3);
    EXPECT_EQ(view.currentIndex().row(), 0);
}

TEST(TableModelLifetime, ADeletedDatasetEmptiesTheModel)
{
    auto ds = std::make_unique<TClientDataSet>();
    FillSample(*ds);
    TDataSetTableModel model(ds.get());
    EXPECT_EQ(model.rowCount(), 6);
    // The dataset is destroyed while the model still refers to it. The model then reports no rows,
    // no columns and no current row.
    ds.reset();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
    EXPECT_EQ(model.CurrentRow(), -1);
    // This call only has to return without a crash, since no dataset is left.
    model.SetCurrentRow(1);
}

} // namespace
