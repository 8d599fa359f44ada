#pragma once
#include "DataSetTypes.h"
#include "RegionalDateTime.h"
#include "TFilterExpression.h"
#include <QImage>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class TClientDataSet;
class TColumnAppender;

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

struct TFieldDef {
    QString Name;
    TFieldType DataType = ftUnknown;
    int Size = 0; // informative only; texts are never cut
    bool Required = false;
};

class TFieldDefs
{
public:
    TFieldDef &Add(const QString &Name, TFieldType DataType, int Size = 0, bool Required = false);
    void Clear() { FItems.clear(); }
    int Count() const { return int(FItems.size()); }
    // Throws EDatabaseError when Index is out of range.
    const TFieldDef &Items(int Index) const;
    // Case-insensitive; -1 when absent.
    int IndexOf(const QString &Name) const;
    void Assign(const TFieldDefs &Source) { FItems = Source.FItems; }

private:
    std::vector<TFieldDef> FItems;
};

enum TIndexOption { ixDescending = 0x1, ixCaseInsensitive = 0x2 };
using TIndexOptions = int;

// A named sort order on one or more fields, each ascending or descending. Records with equal
// keys keep their order in the table (stable). Empty values sort before any value when
// ascending, after every value when descending; NaN sorts after every number.
struct TIndexDef {
    QString Name;
    QStringList Fields;
    std::vector<bool> Descending; // one per field
    bool CaseInsensitive = false;

    QString FieldsText() const { return Fields.join(QLatin1Char(';')); }
};

class TIndexDefs
{
public:
    // Fields as "A;B". ixDescending makes every field descending; DescFields ("A;B") names the
    // descending ones one by one. Throws EDatabaseError for an empty or duplicate name or an
    // empty field list.
    TIndexDef &Add(const QString &Name, const QString &Fields, TIndexOptions Options = 0,
                   const QString &DescFields = QString());
    // For field names that may hold ';' (the user's channel names).
    TIndexDef &AddFields(const QString &Name, const QStringList &Fields,
                         const std::vector<bool> &Descending, bool bCaseInsensitive = false);
    void Clear() { FItems.clear(); }
    int Count() const { return int(FItems.size()); }
    const TIndexDef &Items(int Index) const;
    int IndexOf(const QString &Name) const; // case-insensitive
    const TIndexDef *Find(const QString &Name) const;
    void Delete(int Index);
    void Assign(const TIndexDefs &Source) { FItems = Source.FItems; }

private:
    std::vector<TIndexDef> FItems;
};

enum TLocateOption { loCaseInsensitive = 0x1, loPartialKey = 0x2 };
using TLocateOptions = int;

// Identifies one record for as long as it exists. A bookmark of a record that was deleted, or
// taken before the table was emptied or rebuilt, is no longer valid.
struct TBookmark {
    qint64 Slot = -1;
    quint64 Generation = 0;
    bool IsNull() const { return Slot < 0; }
    bool operator==(const TBookmark &) const = default;
};

// The edit text of date-time fields: the short date and long time of the system's regional
// settings (ISO under the C and POSIX locales). A value at exactly midnight shows the date
// alone.
struct TDataSetFormatSettings {
    ToolkitFormat::TRegionalDateTime DateTime = ToolkitFormat::TRegionalDateTime::System();
};
TDataSetFormatSettings &DataSetFormatSettings();
QString DateTimeEditText(double dDays);

// Access to one field of the current record (or, through the ...At members, of any row of the
// current view without moving the cursor). Owned by its dataset; a new structure
// (CreateDataSet, AssignData) makes new fields, so do not keep pointers across it.
//
// Reading a null value gives 0, "" or an empty array. Conversions follow the toolkit: a Single
// reads as text with 7 significant digits, a Float with 15, a date-time as its edit text; an
// integer field set from a fraction rounds half to even; an empty text makes a numeric or
// date-time field null. A conversion that cannot be made throws EDatabaseError.
class TField
{
public:
    const QString &FieldName() const { return FName; }
    TFieldType DataType() const { return FType; }
    int Index() const { return FIndex; }
    int Size() const { return FSize; }
    bool Required() const { return FRequired; }
    TClientDataSet *DataSet() const { return FDataSet; }

    // Caption of the column in bound grids; the field name unless set.
    QString DisplayLabel() const { return FDisplayLabel.isEmpty() ? FName : FDisplayLabel; }
    void SetDisplayLabel(const QString &Value);
    // A FormatFloat pattern for numbers, a date pattern for date-times; empty: the edit text.
    QString DisplayFormat() const { return FDisplayFormat; }
    void SetDisplayFormat(const QString &Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);

    bool IsNull() const;
    qint32 AsInteger() const;
    double AsFloat() const;
    double AsDateTime() const;
    QString AsString() const;
    QByteArray AsBytes() const;
    QImage AsImage() const;
    // Invalid QVariant for null; int, double (date-times as days), QString or QByteArray.
    QVariant Value() const;
    // The value as a grid shows it: DisplayFormat applied.
    QString DisplayText() const;
    // The value's own text, whatever the display format (what table exports write).
    QString Text() const;

    void SetAsInteger(qint32 Value);
    void SetAsFloat(double Value);
    void SetAsDateTime(double Value);
    void SetAsString(const QString &Value);
    void SetAsBytes(const QByteArray &Value);
    // Stored losslessly as PNG; a null image clears the field.
    void SetAsImage(const QImage &Value);
    // Accepts invalid/null (clears), bool, integers, floating point, QString, QByteArray,
    // QDateTime and QDate (as days), QImage.
    void SetValue(const QVariant &Value);
    void Clear();

    bool IsNullAt(int iRow) const;
    QVariant ValueAt(int iRow) const;
    QString DisplayTextAt(int iRow) const;
    double AsFloatAt(int iRow) const;

private:
    friend class TClientDataSet;
    TField(TClientDataSet *DataSet, int Index, const TFieldDef &Def);

    TCellValue Current() const;
    void Assign(const TCellValue &Value);
    TCellValue FromInteger(qint32 Value) const;
    TCellValue FromFloat(double Value) const;
    QString CellText(const TCellValue &Value, bool bDisplay) const;
    QVariant CellVariant(const TCellValue &Value) const;
    double CellFloat(const TCellValue &Value) const;

    TClientDataSet *FDataSet;
    int FIndex;
    QString FName;
    TFieldType FType;
    int FSize;
    bool FRequired;
    QString FDisplayLabel;
    QString FDisplayFormat;
    bool FVisible = true;
};

// An in-memory table: typed columns, a cursor over a view (the records that pass the filter,
// in the order of the active index), bookmarks, named indexes, filter texts and bound-control
// notifications.
//
// Cursor rules (as the toolkit's): First sets Bof, Last sets Eof; Next on the last record sets
// Eof and stays there; Prior on the first sets Bof. An empty view has Bof and Eof both set.
// A change of the filter goes to the first record; a change of the index keeps the current
// record. Moving, or changing index or filter, while a record is being edited or inserted posts
// it first.
//
// Speed: Append + Post is O(1) amortised (column storage; with no active index and no pending
// rebuild the view grows in place). An active index re-sorts lazily, once, when the view is
// next read, O(n log n); a filter change costs one O(n) pass; cursor moves are O(1). Bulk loads
// use Append (Insert places the record before the current one in the table's own order and
// costs O(n) each). Fill large tables with controls disabled so that bound views refresh once.
class TClientDataSet : public QObject
{
    Q_OBJECT
public:
    explicit TClientDataSet(QObject *parent = nullptr);
    ~TClientDataSet() override;

    // Structure ---------------------------------------------------------------------------
    TFieldDefs &FieldDefs() { return FFieldDefs; }
    const TFieldDefs &FieldDefs() const { return FFieldDefs; }
    void AddField(const QString &Name, TFieldType DataType, bool bRequired = false, int Size = 0)
    {
        FFieldDefs.Add(Name, DataType, Size, bRequired);
    }
    TIndexDefs &IndexDefs() { return FIndexDefs; }
    const TIndexDefs &IndexDefs() const { return FIndexDefs; }
    // Adds an index definition, checking its fields when the table has a structure.
    void AddIndex(const QString &Name, const QString &Fields, TIndexOptions Options = 0,
                  const QString &DescFields = QString());

    // Makes the fields from FieldDefs and opens the table empty. Throws EDatabaseError for no
    // fields, an empty or duplicate name (case-insensitive) or an unknown type; the table is
    // then left as it was. A filter text that no longer fits the new fields is kept but
    // switched off; an index name that no longer fits is dropped.
    void CreateDataSet();
    // Takes the structure and every record of Source (all of them, whatever its filter, in
    // its own record order); not its indexes, filter or display settings. Opens this table.
    void AssignData(const TClientDataSet &Source);
    // Removes every record; structure, indexes and filter stay.
    void EmptyDataSet();
    // A table without a data provider cannot be opened: Open does nothing on an open table and
    // throws EDatabaseError on a closed one (use CreateDataSet or AssignData).
    void Open();
    // Closes the table and frees its records (an edit in progress is cancelled). The fields
    // stay, reading empty, until the next CreateDataSet or AssignData.
    void Close();
    bool Active() const { return FActive; }
    void SetActive(bool bValue) { bValue ? Open() : Close(); }
    TDataSetState State() const { return FState; }
    // Change logging: accepted and ignored (no undo log is kept).
    bool LogChanges() const { return FLogChanges; }
    void SetLogChanges(bool bValue) { FLogChanges = bValue; }
    // Makes room for n records.
    void Reserve(int n);

    int FieldCount() const { return int(FFields.size()); }
    TField *Fields(int Index) const;                // throws when out of range
    TField *FindField(const QString &Name) const;   // nullptr when absent
    TField *FieldByName(const QString &Name) const; // throws when absent

    // Editing ----------------------------------------------------------------------------
    void Append();
    void Insert();
    // Throws EDatabaseError when there is no current record.
    void Edit();
    // Throws EDatabaseError when a required field is empty; the record stays in edit.
    void Post();
    void Cancel();
    void Delete();

    // Cursor -----------------------------------------------------------------------------
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int Distance);
    bool Eof() const;
    bool Bof() const;
    bool IsEmpty() const { return RecordCount() == 0; }
    // 1-based position in the view; 0 without a current record. Setting a number outside
    // 1..RecordCount does nothing.
    int RecNo() const;
    void SetRecNo(int Value);
    // Records in the view (filter applied); 0 when closed.
    int RecordCount() const;

    // Moves to the first record of the view whose fields ("A;B") equal the values (one value,
    // or a QVariantList with one per field; an invalid QVariant matches an empty field).
    // Returns false and leaves the cursor where it was when no record matches.
    bool Locate(const QString &KeyFields, const QVariant &KeyValues, TLocateOptions Options = 0);

    TBookmark GetBookmark() const;
    // True when the bookmark's record exists and is in the current view.
    bool BookmarkValid(const TBookmark &Bookmark) const;
    // Throws EDatabaseError when the bookmark is not valid.
    void GotoBookmark(const TBookmark &Bookmark);

    // Order ------------------------------------------------------------------------------
    QString IndexName() const { return FIndexName; }
    // "" for the table's own record order. Throws EDatabaseError for an unknown index.
    void SetIndexName(const QString &Value);
    QString IndexFieldNames() const { return FIndexFieldNames; }
    // Ascending on the fields "A;B"; "" for the record order.
    void SetIndexFieldNames(const QString &Value);

    // Filter (see TFilterExpression for the language) -----------------------------------
    QString Filter() const { return FFilterText; }
    // Throws EFilterError when the table has fields and the text does not fit them; the
    // previous text then stays.
    void SetFilter(const QString &Value);
    bool Filtered() const { return FFiltered; }
    // Throws EFilterError when switching on a text that does not fit; Filtered stays false.
    void SetFiltered(bool bValue);
    TFilterOptions FilterOptions() const { return FFilterOptions; }
    void SetFilterOptions(TFilterOptions Value);
    // A set of values that an integer field must hold, joined to the filter text by AND and
    // applied while Filtered is on. A null set removes it. Throws EDatabaseError when the
    // field is not an integer field of the table.
    using TKeySet = std::shared_ptr<const std::unordered_set<qint32>>;
    void SetKeySetFilter(const QString &Field, TKeySet Keys);
    // The same with a range of values, both ends included; replaces a set.
    void SetKeyRangeFilter(const QString &Field, qint32 iLow, qint32 iHigh);
    std::optional<std::pair<qint32, qint32>> KeyRange() const { return FKeyRange; }
    QString KeySetField() const { return FKeySetField; }
    TKeySet KeySet() const { return FKeySet; }

    // Bound controls ---------------------------------------------------------------------
    // Nested: notifications resume when every DisableControls has its EnableControls; then
    // what happened meanwhile is announced once (DataSetChanged or LayoutChanged, then
    // CursorMoved). Unmatched EnableControls calls are ignored.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return FDisableCount > 0; }

signals:
    // Fields or open state changed: columns must be rebuilt.
    void LayoutChanged();
    // Records, their order or the filter changed: rows must be reloaded.
    void DataSetChanged();
    // The values of the record at view row iRow changed in place.
    void RecordChanged(int iRow);
    // The current record changed.
    void CursorMoved();
    // Browse, edit or insert state changed.
    void StateChanged();

private:
    friend class TField;
    friend class TColumnAppender;

    void CheckActive() const;
    void CheckBrowseMode();
    void CheckEditing() const;
    bool FilterActive() const
    {
        return FFiltered && ((FFilterExpr && !FFilterExpr->IsEmpty()) || FKeySet || FKeyRange);
    }
    bool Passes(size_t iSlot) const;
    std::vector<TFilterField> FilterFields() const;
    std::vector<int> ResolveIndex(const TIndexDef &Def) const;
    void GoFirst() const;
    void BuildStructure(const std::vector<TFieldDef> &Defs);
    void AfterNewStructure();
    // Opens on the structure and rows just put in place.
    void OpenNewStructure();
    void InvalidateOrder();
    void InvalidateView();
    void UseIndex(std::optional<TIndexDef> Index, std::vector<int> Fields);
    void ReplaceFilter(const QString &Text, TFilterOptions Options);
    // Shows the rows again from the first after the filter changed.
    void Refilter();

    void EnsureView() const;
    void BuildOrder() const;
    void SortOrder(TColumnVector<qint32> &Order) const;
    int PosOfSlot(qint64 iSlot) const;
    void SetPos(int iPos);
    qint64 CurrentSlot() const;
    bool BufferActive() const { return FState == dsEdit || FState == dsInsert; }
    TCellValue CellAt(int iField, int iRow) const;
    bool MatchKey(int iField, size_t iSlot, const QVariant &Key, TLocateOptions Options) const;

    void NotifyLayout();
    void NotifyData();
    void NotifyRecord(int iRow);
    void NotifyCursor();
    void NotifyState();

    // structure
    TFieldDefs FFieldDefs;
    TIndexDefs FIndexDefs;
    std::vector<std::unique_ptr<TField>> FFields;
    std::vector<TDataColumn> FColumns;
    bool FHasStructure = false;
    bool FActive = false;
    bool FLogChanges = true;
    TDataSetState FState = dsInactive;

    // records: slots never move; FNatural is the table's own record order
    TColumnVector<quint8> FDeleted;
    TColumnVector<qint32> FNatural;
    quint64 FGeneration = 0;
    quint64 FDataVersion = 0;

    // order and filter
    QString FIndexName;
    QString FIndexFieldNames;
    std::optional<TIndexDef> FActiveIndex;
    std::vector<int> FActiveIndexFields;
    QString FFilterText;
    bool FFiltered = false;
    TFilterOptions FFilterOptions = 0;
    QString FKeySetField;
    TKeySet FKeySet;
    int FKeySetColumn = -1;
    std::optional<std::pair<qint32, qint32>> FKeyRange;
    std::unique_ptr<TFilterExpression> FFilterExpr;

    // the view, rebuilt lazily
    mutable TColumnVector<qint32> FOrder;
    mutable TColumnVector<qint32> FView;
    mutable bool FOrderDirty = true;
    mutable bool FViewDirty = true;
    // Without a filter FView holds the order and FOrder is empty.
    mutable bool FViewIsOrder = false;
    mutable quint64 FViewVersion = 1;
    mutable TColumnVector<qint32> FViewPosOfSlot;
    mutable quint64 FViewPosVersion = 0;
    struct TCachedOrder {
        quint64 DataVersion = 0;
        TColumnVector<qint32> Order;
    };
    mutable std::map<QString, TCachedOrder> FOrderCache;
    // Counts the orders built, so that what is known of one order is not taken for the next.
    mutable quint64 FOrderStamp = 0;
    // Whether the keys of one integer column never fall along the order (no nulls): then a
    // key range is one slice of the order.
    struct TRise {
        int iColumn = -1;
        quint64 iDataVersion = 0, iOrderStamp = 0;
        bool bRises = false;
    };
    mutable TRise FRise;
    bool OrderRisesIn(int iColumn) const;
    mutable int FLocateField = -1;
    mutable quint64 FLocateVersion = 0;
    mutable quint64 FLocateDataVersion = 0;
    mutable std::unordered_map<qint32, int> FLocateMap;

    // cursor: the current record is FCurSlot; FPos is its place in the view
    mutable qint64 FCurSlot = -1;
    mutable int FPos = -1;
    mutable bool FBof = true;
    mutable bool FEof = true;

    // edit buffer
    std::vector<TCellValue> FBuffer;
    std::vector<quint8> FBufferChanged;
    qint64 FInsertBefore = -1; // slot before which an Insert goes; -1 appends

    // bound controls
    int FDisableCount = 0;
    bool FPendingLayout = false;
    bool FPendingData = false;
    bool FPendingCursor = false;
    bool FPendingState = false;
};

// Appends many records at once, filled column by column straight into the table's storage:
// no edit buffer, no per-cell conversion. Every cell of the new records starts empty; the
// caller writes values and clears null marks through the spans, then calls Commit, which
// checks the required fields and makes the records part of the table (appended in the
// table's own order, the cursor where it was, bound controls told once). Records not
// committed when the appender goes are dropped again. Text and image fields stay empty.
class TColumnAppender
{
public:
    template <class T> struct TSpan {
        T *Values;     // iCount values
        quint8 *Nulls; // iCount marks, 1 = empty; a written value needs its mark set to 0
    };

    // Throws EDatabaseError on a closed table; a record being edited is posted first.
    TColumnAppender(TClientDataSet &DataSet, int iCount);
    ~TColumnAppender();
    TColumnAppender(const TColumnAppender &) = delete;
    TColumnAppender &operator=(const TColumnAppender &) = delete;

    int Count() const { return FCount; }
    // The new records' cells of one field. Throws EDatabaseError when the field is not of
    // this table or its type does not fit: Integers for ftInteger, Singles for ftSingle,
    // Doubles for ftFloat and ftDateTime.
    TSpan<qint32> Integers(const TField *pField);
    TSpan<float> Singles(const TField *pField);
    TSpan<double> Doubles(const TField *pField);
    // Throws EDatabaseError, naming the field, when a required field was left empty; the
    // records are then still pending.
    void Commit();

private:
    TDataColumn &Column(const TField *pField, TFieldType Type1, TFieldType Type2);
    void Rollback();

    TClientDataSet &FDataSet;
    size_t FFirst;
    int FCount;
    bool FDone = false;
};

// Disables the controls of a dataset for a scope; enables them again however the scope ends.
class TDisableControlsGuard
{
public:
    explicit TDisableControlsGuard(TClientDataSet &DataSet) : FDataSet(DataSet)
    {
        FDataSet.DisableControls();
    }
    ~TDisableControlsGuard() { FDataSet.EnableControls(); }
    TDisableControlsGuard(const TDisableControlsGuard &) = delete;
    TDisableControlsGuard &operator=(const TDisableControlsGuard &) = delete;

private:
    TClientDataSet &FDataSet;
};
