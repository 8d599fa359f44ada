// The data file container: blocks in a zlib stream, the header check, typed values,
// texts, the writer and its limits, plain block records.
#include "DatafileTestUtil.h"
#include "uDataFile1V0.h"
#include "uSingleMarkers.h"

#include "support/FileAccessRules.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <cmath>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace
{

// One block as the reader hands it out. The defaulted equality compares both type and payload, so
// whole block sequences can be compared with ==.
struct TBlock {
    quint16 wsType;
    QByteArray Payload;
    bool operator==(const TBlock &o) const = default;
};

// Reads blocks until ReadBlock returns false without calling IsLoadOk first, so the header block
// comes out as the first entry. That is why callers expect one block more than they wrote.
std::vector<TBlock> ReadAll(const QString &sPath)
{
    std::vector<TBlock> v;
    auto df = TDataFile::CreateLoad(sPath);
    while (df->ReadBlock())
        v.push_back({df->BlockType(), df->Payload()});
    return v;
}

// A raw block: type word, then payload size as a 16-bit word, both in host byte order, then the
// payload. The size must fit in 16 bits.
QByteArray BlockBytes(quint16 wsType, const QByteArray &Payload)
{
    QByteArray b;
    const quint16 head[2] = {wsType, quint16(Payload.size())};
    b.append(reinterpret_cast<const char *>(head), 4);
    return b + Payload;
}

// The whole blocks among everything zlib hands out from File (a damaged stream gives a
// prefix of its content).
std::vector<TBlock> WholeBlocksZlibGives(const QByteArray &File)
{
    // Inflate returns whatever zlib produced before the stream ended or failed.
    const QByteArray Prefix = TJoltekFixture::Inflate(File);
    std::vector<TBlock> Blocks;
    for (qsizetype p = 0; p + 4 <= Prefix.size();) {
        quint16 head[2];
        std::memcpy(head, Prefix.constData() + p, 4);
        // A size of 0 ends the sequence, as it does in the reader, and a block cut short by the
        // end of the prefix is dropped.
        if (head[1] == 0 || p + 4 + head[1] > Prefix.size())
            break;
        Blocks.push_back({head[0], Prefix.mid(p + 4, head[1])});
        p += 4 + head[1];
    }
    return Blocks;
}

// A type-0 block whose payload is the text as StringPayload encodes it, followed by the words 1
// and 0. For "BRENNADIX" that payload is 2 + 9 + 4 = 15 bytes.
QByteArray HeaderBytes(const QByteArray &sText = "BRENNADIX")
{
    return BlockBytes(0, TJoltekFixture::StringPayload(sText) + QByteArray("\1\0\0\0", 4));
}

} // namespace

TEST(DataFileWriter, EmptyFileHoldsOnlyTheHeaderBlock)
{
    TTempDir d;
    // Close with no block written still leaves a complete stream holding the header block.
    TDataFile::CreateSave(d.Path("a.joltek"))->Close();

    QFile f(d.Path("a.joltek"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray Content = TJoltekFixture::Inflate(f.readAll());
    // Type 0, size 15, length word 9, the nine text bytes and the words 1 and 0: 4 + 15 = 19
    // bytes.
    EXPECT_EQ(Content, QByteArray("\0\0\x0F\0\x09\0BRENNADIX\1\0\0\0", 19));

    auto df = TDataFile::CreateLoad(d.Path("a.joltek"));
    // IsLoadOk reads and checks the header block itself, so the following ReadBlock has nothing
    // left, and a second call at the end stays false.
    EXPECT_TRUE(df->IsLoadOk());
    EXPECT_FALSE(df->ReadBlock());
    EXPECT_FALSE(df->ReadBlock());
}

TEST(DataFileWriter, DestructorFinishesTheStream)
{
    TTempDir d;
    {
        auto df = TDataFile::CreateSave(d.Path("a.joltek"));
        df->NewBlock(1);
        df->WriteString("zul700_fetch.exe");
        df->WriteBlock();
        df->NewBlock(2);
        df->WriteDouble(1.5); // never passed to WriteBlock: discarded
    }
    const auto v = ReadAll(d.Path("a.joltek"));
    // Only the header and the creator block arrive, because the pending block 2 was never passed
    // to WriteBlock.
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[1], (TBlock{1, TJoltekFixture::StringPayload("zul700_fetch.exe")}));
}

TEST(DataFileWriter, UsesFastestCompression)
{
    TTempDir d;
    TDataFile::CreateSave(d.Path("a.joltek"))->Close();
    QFile f(d.Path("a.joltek"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    ASSERT_GE(b.size(), 2);
    EXPECT_EQ(uchar(b[0]), 0x78);
    EXPECT_EQ(uchar(b[1]), 0x01); // zlib header: 32 KiB window, fastest level
}

TEST(DataFileWriter, EmptyPayloadWritesNothingAndKeepsTheType)
{
    TTempDir d;
    {
        auto df = TDataFile::CreateSave(d.Path("a.joltek"));
        df->NewBlock(5);
        df->WriteBlock(); // nothing yet
        df->WriteWord(7);
        df->WriteBlock();
        // WriteBlock keeps the block type, so the writes that follow form further type-5 blocks
        // without another NewBlock.
        EXPECT_EQ(df->BlockType(), 5);
        df->WriteWord(8);
        df->WriteBlock();
        df->Close();
    }
    const auto v = ReadAll(d.Path("a.joltek"));
    // Header plus two blocks: the WriteBlock with an empty payload added nothing to the file.
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[1], (TBlock{5, QByteArray("\7\0", 2)}));
    EXPECT_EQ(v[2], (TBlock{5, QByteArray("\x08\0", 2)}));
}

TEST(DataFileWriter, PayloadLimit)
{
    TTempDir d;
    auto df = TDataFile::CreateSave(d.Path("a.joltek"));
    df->NewBlock(9);
    const QByteArray Full(MAX_BLOCK_PAYLOAD, 'x');
    df->WriteBytes(Full.constData(), int(Full.size()));
    // MAX_BLOCK_PAYLOAD is 65,535 bytes, the largest size one 16-bit size word can state.
    EXPECT_EQ(df->BlockSize(), 65535);
    // One byte more cannot be described by the size word: refused, payload unchanged.
    EXPECT_THROW(df->WriteWord(1), EWriteError);
    EXPECT_THROW(df->WriteBytes("y", 1), EWriteError);
    // Both refused writes left the full payload untouched, so it can still be written as it
    // stands.
    EXPECT_EQ(df->PayloadSize(), MAX_BLOCK_PAYLOAD);
    df->WriteBlock();

    df->NewBlock(10);
    // WriteString's 2-byte length word counts toward the block: 2 + 65,534 = 65,536 is one byte
    // over.
    EXPECT_THROW(df->WriteString(QByteArray(65534, 's')), EWriteError); // 2 + 65534 bytes
    // A refused string writes nothing, not even its length word.
    EXPECT_EQ(df->PayloadSize(), 0);
    EXPECT_THROW(df->WriteString(QByteArray(70000, 's')), EWriteError);
    // 2 + 65,533 = 65,535 bytes fills the block exactly.
    df->WriteString(QByteArray(65533, 's'));
    df->WriteBlock();
    df->Close();

    const auto v = ReadAll(d.Path("a.joltek"));
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[1], (TBlock{9, Full}));
    EXPECT_EQ(v[2].Payload.size(), 65535);
}

TEST(DataFileWriter, CreateFailsOnAnUnwritablePath)
{
    TTempDir d;
    // Missing parent folders are not created, so the open fails with EFOpenError.
    EXPECT_THROW(TDataFile::CreateSave(d.Path("no/such/folder/a.joltek")), EFOpenError);
}

TEST(DataFileWriter, WriteBlockNeedsAFile)
{
    // A TDataFile made without CreateSave can build a payload in memory, but it has no file to
    // write that payload into.
    TDataFile b;
    b.NewBlock(1);
    b.WriteWord(1);
    EXPECT_THROW(b.WriteBlock(), EWriteError);
}

TEST(DataFileReader, RoundTripOfManyBlocks)
{
    // Random sizes and incompressible payloads, so that blocks straddle both the input
    // pieces and the window the reader cuts them from.
    TTempDir d;
    // A fixed seed keeps the sizes and bytes the same from run to run.
    std::mt19937 Rnd(7);
    std::vector<TBlock> Written;
    {
        auto df = TDataFile::CreateSave(d.Path("a.joltek"));
        for (int i = 0; i < 120; ++i) {
            // Every seventh block, starting with the first, is full size, and the rest are 1 to
            // 40,000 bytes long.
            const int n = i % 7 == 0 ? MAX_BLOCK_PAYLOAD : 1 + int(Rnd() % 40000);
            QByteArray p(n, Qt::Uninitialized);
            for (char &c : p)
                c = char(Rnd());
            // Types run from 0 to 39, so type 0 also appears among the data blocks.
            const quint16 t = quint16(Rnd() % 40);
            df->NewBlock(t);
            df->WriteBytes(p.constData(), n);
            df->WriteBlock();
            Written.push_back({t, p});
        }
        df->Close();
    }
    auto v = ReadAll(d.Path("a.joltek"));
    ASSERT_EQ(v.size(), Written.size() + 1);
    // The header block comes first and is dropped before comparing with what was written.
    v.erase(v.begin());
    EXPECT_TRUE(v == Written);
}

TEST(DataFileReader, BytesAfterTheStreamAreNeverRead)
{
    TTempDir d;
    const QByteArray Content = HeaderBytes() + BlockBytes(3, "abc");
    QByteArray File = TJoltekFixture::Compress(Content);
    // A second complete stream behind the first must stay unseen, as must garbage.
    File += TJoltekFixture::Compress(BlockBytes(4, "zzz")) + QByteArray(100, '\xAB');
    TJoltekFixture::WriteFile(d.Path("a.joltek"), File);
    const auto v = ReadAll(d.Path("a.joltek"));
    // Only the header and "abc" are read; the reader stops at the end of the first stream.
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[1], (TBlock{3, "abc"}));
}

TEST(DataFileReader, EndingsOfTheBlockSequence)
{
    const QByteArray Head = HeaderBytes();
    const QByteArray One = BlockBytes(3, "abc");
    struct TCase {
        const char *sName;
        QByteArray Content;
        size_t iBlocks; // blocks delivered, header included
    };
    // A fragment shorter than a whole block at the end is dropped silently, whether it is a type
    // word, part of one, a head, or a head with only 2 of its 5 payload bytes. A size word of 0
    // ends the sequence even though "abc" follows, so only the header comes out. Empty content
    // yields no block at all, not even the header.
    const TCase Cases[] = {
        {"clean end", Head + One, 2},
        {"ends after a type word", Head + One + QByteArray("\3\0", 2), 2},
        {"ends after one byte of a type word", Head + One + QByteArray("\3", 1), 2},
        {"ends after a size word", Head + One + QByteArray("\3\0\5\0", 4), 2},
        {"ends inside a payload", Head + One + QByteArray("\3\0\5\0ab", 6), 2},
        {"size word 0 ends the sequence", Head + QByteArray("\3\0\0\0", 4) + One, 1},
        {"empty content", QByteArray(), 0},
    };
    TTempDir d;
    for (const TCase &c : Cases) {
        SCOPED_TRACE(c.sName);
        TJoltekFixture::WriteFile(d.Path("a.joltek"), TJoltekFixture::Compress(c.Content));
        auto df = TDataFile::CreateLoad(d.Path("a.joltek"));
        size_t n = 0;
        while (df->ReadBlock())
            ++n;
        EXPECT_EQ(n, c.iBlocks);
        // Once ReadBlock has returned false, no payload is left over from the last block or from a
        // fragment.
        EXPECT_EQ(df->PayloadSize(), 0);
    }
}

TEST(DataFileReader, FilesThatAreNoStream)
{
    TTempDir d;
    // An empty file, bytes that are not zlib, the uncompressed content, and the first three bytes
    // of a compressed file.
    const QByteArray Files[] = {QByteArray(), QByteArray("PK\3\4 not zlib at all"),
                                HeaderBytes(), // the content without compression
                                TJoltekFixture::Compress(HeaderBytes()).left(3)};
    for (const QByteArray &b : Files) {
        TJoltekFixture::WriteFile(d.Path("a.joltek"), b);
        auto df = TDataFile::CreateLoad(d.Path("a.joltek"));
        // None of these passes the load check, and none of them yields a block.
        EXPECT_FALSE(df->IsLoadOk());
        EXPECT_FALSE(df->ReadBlock());
    }
}

TEST(DataFileReader, DamagedStreamDeliversExactlyTheWholeBlocksBeforeTheDamage)
{
    TTempDir d;
    std::mt19937 Rnd(3);
    QByteArray Content = HeaderBytes();
    for (int i = 0; i < 40; ++i) {
        QByteArray p(1000 + int(Rnd() % 20000), Qt::Uninitialized);
        for (char &c : p)
            c = char('a' + Rnd() % 8); // compressible, so the damage hits Huffman codes
        Content += BlockBytes(quint16(i), p);
    }
    const QByteArray Good = TJoltekFixture::Compress(Content);
    // One byte is damaged at 20%, 50%, 80% and 97% of the file's length.
    for (const double dAt : {0.2, 0.5, 0.8, 0.97}) {
        SCOPED_TRACE(dAt);
        QByteArray File = Good;
        const qsizetype i = qsizetype(File.size() * dAt);
        // XOR with 0x5A changes four bits of that byte.
        File[i] = char(File[i] ^ 0x5A);
        TJoltekFixture::WriteFile(d.Path("a.joltek"), File);

        // What zlib hands out before it notices, cut to whole blocks.
        EXPECT_EQ(ReadAll(d.Path("a.joltek")), WholeBlocksZlibGives(File));
    }
}

namespace
{

// Content compressed with a window of 2^iWindowBits bytes.
QByteArray CompressWithWindow(const QByteArray &Content, int iWindowBits)
{
    // Level 6, memory level 8 and the default strategy; only the window size changes between
    // calls. A window of 9 to 15 bits is written into the zlib header.
    z_stream z{};
    if (deflateInit2(&z, 6, Z_DEFLATED, iWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // deflateBound gives room for the whole output, so a single deflate call with Z_FINISH can
    // finish the stream.
    QByteArray Out(int(deflateBound(&z, uLong(Content.size()))), '\0');
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(Content.constData()));
    z.avail_in = uInt(Content.size());
    z.next_out = reinterpret_cast<Bytef *>(Out.data());
    z.avail_out = uInt(Out.size());
    const int r = deflate(&z, Z_FINISH);
    Out.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    // A stream that did not finish is returned empty, and the test's isEmpty check then catches
    // it.
    return r == Z_STREAM_END ? Out : QByteArray();
}

// zlib's own verdict on a whole file: the stream ends, header and checksum right.
bool ZlibTakesWhole(const QByteArray &File)
{
    // Inflates into a 64 KiB buffer whose contents are thrown away; only the final return code
    // matters.
    z_stream z{};
    inflateInit(&z);
    std::vector<Bytef> Out(1 << 16);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(File.constData()));
    z.avail_in = uInt(File.size());
    int r = Z_OK;
    // Z_OK means progress was made. Any error, or Z_BUF_ERROR once the input runs out before the
    // end, stops the loop. Only Z_STREAM_END, reached after zlib has checked the trailing
    // checksum, counts as whole.
    while (r == Z_OK) {
        z.next_out = Out.data();
        z.avail_out = uInt(Out.size());
        r = inflate(&z, Z_NO_FLUSH);
    }
    inflateEnd(&z);
    return r == Z_STREAM_END;
}

// The stream's two header bytes replaced, the check bits made right for them.
QByteArray WithHeader(QByteArray File, uchar Cmf, uchar FlgHigh)
{
    // The check bits must make Cmf × 256 + FLG a multiple of 31. For Cmf 0x78 and FlgHigh 0x00,
    // Base is 30,720, and 30,720 mod 31 = 30, so the check bits are 1 and FLG is 0x01, as the
    // writer's own header shows. Masking with 0xE0 keeps only the preset-dictionary bit and the
    // level bits of FlgHigh.
    const uint Base = Cmf * 256u + (FlgHigh & 0xE0u);
    File[0] = char(Cmf);
    File[1] = char((FlgHigh & 0xE0u) | ((31 - Base % 31) % 31));
    return File;
}

} // namespace

// The reader checks the stream's header and checksum itself: it must take and refuse
// exactly what zlib takes and refuses, keep every whole block, and say when the end is bad.
TEST(DataFileReader, HeaderAndChecksumAsZlibJudgesThem)
{
    std::mt19937 Rnd(11);
    const auto ContentOf = [&](int iBlocks) {
        QByteArray c = HeaderBytes();
        for (int i = 0; i < iBlocks; ++i) {
            QByteArray p(1000 + int(Rnd() % 30000), Qt::Uninitialized);
            for (char &ch : p)
                ch = char('a' + Rnd() % 16);
            c += BlockBytes(quint16(3 + i % 5), p);
        }
        return c;
    };
    // Small files are inflated inline, large ones on the helper thread.
    for (const int iBlocks : {3, 150}) {
        SCOPED_TRACE(iBlocks);
        const QByteArray Content = ContentOf(iBlocks);
        const QByteArray Good = TJoltekFixture::Compress(Content);
        // Flips the lowest bit of the byte iFromEnd places from the end. The last four bytes are
        // the checksum, so 1 and 4 hit its last and first bytes.
        const auto Flipped = [&](qsizetype iFromEnd) {
            QByteArray b = Good;
            b[b.size() - iFromEnd] = char(b[b.size() - iFromEnd] ^ 0x01);
            return b;
        };
        struct TCase {
            const char *sName;
            QByteArray File;
            bool bBadChecksum = false; // whole, but the stored checksum does not match
        };
        // A cut checksum leaves the deflate data complete, but zlib does not accept the stream as
        // whole, so the read counts as broken off while it still keeps the blocks zlib handed out.
        // Each header case changes only the first two bytes and keeps the check bits right, except
        // the case whose check bits are wrong on purpose.
        std::vector<TCase> Cases = {
            {"as written", Good},
            {"garbage after the checksum", Good + QByteArray(7, '\x5A')},
            {"checksum's last byte changed", Flipped(1), true},
            {"checksum's first byte changed", Flipped(4), true},
            {"checksum cut by one byte", Good.left(Good.size() - 1)},
            {"checksum cut by three bytes", Good.left(Good.size() - 3)},
            {"no checksum at all", Good.left(Good.size() - 4)},
            {"header: another method", WithHeader(Good, 0x77, 0x00)},
            {"header: a 64 KB window", WithHeader(Good, 0x88, 0x00)},
            {"header: a preset dictionary", WithHeader(Good, 0x78, 0x20)},
            {"header: check bits wrong",
             [&] {
                 QByteArray b = Good;
                 b[1] = char(b[1] ^ 0x01);
                 return b;
             }()},
            {"one header byte only", Good.left(1)},
        };
        // Windows of 9 to 15 bits; the reader must accept every window up to the 32 KiB that 15
        // bits give.
        for (int w = 9; w <= 15; ++w)
            Cases.push_back({"written with a smaller window", CompressWithWindow(Content, w)});
        // Stored blocks, sized so that the checksum straddles two of the reader's 64 KB
        // reads of the file.
        for (int n = 65000; n < 66000; ++n) {
            // Level 0 writes stored blocks, so the file grows by a fixed amount as n grows, which
            // lets the search hit a chosen size.
            const QByteArray Stored =
                TJoltekFixture::Compress(HeaderBytes() + BlockBytes(3, QByteArray(n, 'x')), 0);
            // At 65,538 bytes the checksum sits in bytes 65,534 to 65,537: two of its bytes fall
            // in the first 65,536-byte read and two in the next.
            if (Stored.size() == 65536 + 2) {
                Cases.push_back({"checksum across two reads", Stored});
                Cases.push_back({"that checksum changed",
                                 [&] {
                                     QByteArray b = Stored;
                                     // Flipping bit 4 of the final byte leaves the stream whole
                                     // but its checksum wrong.
                                     b[b.size() - 1] = char(b[b.size() - 1] ^ 0x10);
                                     return b;
                                 }(),
                                 true});
                break;
            }
        }
        // This fails if no n in the range gave the wanted size, so the two straddling cases cannot
        // go missing without notice.
        ASSERT_EQ(std::string(Cases.back().sName), "that checksum changed");

        TTempDir d;
        for (const TCase &c : Cases) {
            SCOPED_TRACE(c.sName);
            // CompressWithWindow returns empty on failure, and an empty file would make the case
            // meaningless.
            ASSERT_FALSE(c.File.isEmpty());
            TJoltekFixture::WriteFile(d.Path("a.joltek"), c.File);
            auto df = TDataFile::CreateLoad(d.Path("a.joltek"));
            std::vector<TBlock> Got;
            while (df->ReadBlock())
                Got.push_back({df->BlockType(), df->Payload()});

            const bool bWhole = ZlibTakesWhole(c.File);
            // A stream that ran to its end is never said to break off; only its checksum
            // can be wrong.
            EXPECT_EQ(df->DataBrokenOff(), !bWhole && !c.bBadChecksum);
            EXPECT_EQ(df->ChecksumMismatch(), c.bBadChecksum);
            // Everything zlib hands out, cut to whole blocks; all of them for a stream whose
            // only fault is at its end.
            const std::vector<TBlock> Expected = WholeBlocksZlibGives(c.File);
            EXPECT_EQ(Got.size(), Expected.size());
            EXPECT_TRUE(Got == Expected);
            // A stream that zlib takes as whole must yield the header plus at least one data
            // block.
            if (bWhole) {
                EXPECT_GE(Got.size(), 2u);
            }
        }
    }
}

// Only a regular file is opened, at once and with the system's reason when it cannot be:
// a pipe that no one writes to would block the open for good.
TEST(DataFileReader, OpenRefusesWhatIsNoRecordingWithTheReason)
{
    TTempDir d;
    const QString Pipe = d.Path("pipe.joltek");
    // A named pipe that no one writes to, the case the comment above warns about.
    ASSERT_EQ(mkfifo(QFile::encodeName(Pipe).constData(), 0600), 0);
    ASSERT_TRUE(QDir(d.Folder()).mkdir("folder.joltek"));
    const QString Locked = d.Path("locked.joltek");
    TJoltekFixture().Save(Locked);
    // The file keeps only its owner's write permission, so opening it for reading is denied.
    ASSERT_TRUE(QFile::setPermissions(Locked, QFileDevice::WriteOwner));

    struct TCase {
        QString sPath;
        const char *sReason;
    };
    const TCase Cases[] = {
        {d.Path("missing.joltek"), "No such file or directory"},
        {Pipe, "It is not a regular file."},
        {d.Path("folder.joltek"), "It is not a regular file."},
        {QStringLiteral("/dev/null"), "It is not a regular file."},
        {Locked, "Permission denied"},
    };
    TFileAccessAsUser AsUser;
    for (const TCase &c : Cases) {
        SCOPED_TRACE(c.sPath.toStdString());
        try {
            // Every case must throw; reaching the next line means the file was opened.
            TDataFile::CreateLoad(c.sPath);
            ADD_FAILURE() << "opened";
        } catch (const EFOpenError &e) {
            // The reason is the system's message for a failed open, or the reader's own text for
            // anything that is not a regular file.
            EXPECT_EQ(e.sReason, QString(c.sReason));
            // The exception's message also names the path, so the user sees which file failed.
            EXPECT_TRUE(QString::fromStdString(e.what()).contains(c.sPath));
        }
    }
}

// An old file name in an 8-bit code page is not valid UTF-8; the program holds it as its
// Latin-1 reading and finds the file under those bytes again.
TEST(DataFileReader, OpensAnOldLatin1Name)
{
    TTempDir d;
    // The name holds the single byte 0xFC, which is not valid UTF-8 on its own.
    const QByteArray Name = QFile::encodeName(d.Folder()) + "/Fahrt M\xfcnchen.joltek";
    const QByteArray Content = TJoltekFixture().Creator("zul700_fetch.exe").Compressed();
    {
        // POSIX open creates the file under exactly these bytes, with no encoding by Qt in
        // between.
        const int fd = ::open(Name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, Content.constData(), size_t(Content.size())), Content.size());
        ::close(fd);
    }
    // Latin-1 maps each byte to the code point of the same number, so the name reads as "München".
    const QString Path = QString::fromLatin1(Name);
    EXPECT_TRUE(Path.endsWith(QStringLiteral("Fahrt M\u00fcnchen.joltek")));
    // The check must find the file under the original bytes, fail for a name that does not exist,
    // and fail for a folder.
    EXPECT_TRUE(RecordingFileExists(Path));
    auto df = TDataFile::CreateLoad(Path);
    EXPECT_TRUE(df->IsLoadOk());
    EXPECT_FALSE(RecordingFileExists(Path + "x"));
    EXPECT_FALSE(RecordingFileExists(d.Folder()));
}

TEST(DataFileHeader, Acceptance)
{
    struct TCase {
        const char *sName;
        QByteArray Content;
        bool bOk;
    };
    const QByteArray TwoWords("\1\0\0\0", 4);
    // Only type 0 as the first block is accepted, with a payload of exactly 15 bytes and one of
    // the two texts matched exactly, including case. The two words after the text are not checked,
    // as the case with other words shows. A 15-byte payload whose text is shorter still fails.
    const TCase Cases[] = {
        {"writer's text", HeaderBytes("BRENNADIX"), true},
        {"second accepted text", HeaderBytes("QUORVELIN"), true},
        {"lower case", HeaderBytes("brennadix"), false},
        {"other text of the same length", HeaderBytes("BRENNADIY"), false},
        {"other words",
         BlockBytes(0, TJoltekFixture::StringPayload("BRENNADIX") + QByteArray("\7\0\x09\0", 4)),
         true},
        {"trailing blank, 16 bytes",
         BlockBytes(0, TJoltekFixture::StringPayload("BRENNADIX ") + TwoWords), false},
        {"16 bytes, right text",
         BlockBytes(0, TJoltekFixture::StringPayload("BRENNADIX") + TwoWords + "x"), false},
        {"14 bytes",
         BlockBytes(0, TJoltekFixture::StringPayload("BRENNADIX") + QByteArray("\1\0\0", 3)),
         false},
        {"type 1", BlockBytes(1, TJoltekFixture::StringPayload("BRENNADIX") + TwoWords), false},
        {"short text padded to 15",
         BlockBytes(0, TJoltekFixture::StringPayload("BRENNADI") + TwoWords + "x"), false},
        {"header after another block",
         BlockBytes(2, QByteArray(8, '\0')) + HeaderBytes("BRENNADIX"), false},
    };
    TTempDir d;
    for (const TCase &c : Cases) {
        SCOPED_TRACE(c.sName);
        TJoltekFixture::WriteFile(d.Path("h.joltek"), TJoltekFixture::Compress(c.Content));
        auto df = TDataFile::CreateLoad(d.Path("h.joltek"));
        EXPECT_EQ(df->IsLoadOk(), c.bOk);
    }
}

TEST(DataFileHeader, TextLongerThanItsBlockIsAReadError)
{
    TTempDir d;
    // Length word 14: the 13 bytes that follow cannot hold it.
    const QByteArray Payload = QByteArray("\x0E\0", 2) + "BRENNADIX" + QByteArray("\1\0\0\0", 4);
    TJoltekFixture::WriteFile(d.Path("h.joltek"), TJoltekFixture::Compress(BlockBytes(0, Payload)));
    auto df = TDataFile::CreateLoad(d.Path("h.joltek"));
    // IsLoadOk throws EReadError here rather than returning false.
    try {
        df->IsLoadOk();
        FAIL() << "no read error";
    } catch (const EReadError &e) {
        EXPECT_STREQ(e.what(), "Stream read error");
    }
}

TEST(DataFilePayload, TypedValuesRoundTrip)
{
    TDataFile b;
    b.NewBlock(12);
    b.WriteWord(0xFFFE);
    b.WriteSmallint(-2);
    b.WriteLongint(std::numeric_limits<qint32>::min());
    b.WriteSingle(std::bit_cast<float>(0x7FC00001u)); // a NaN keeps its bits
    b.WriteDouble(-1.0 / 3.0);
    b.WriteString("abc");
    b.WriteString(QByteArray());
    // 2 + 2 + 4 + 4 + 8, then "abc" as 2 + 3, then the empty text as its 2-byte length word alone:
    // 27 bytes.
    EXPECT_EQ(b.BlockSize(), 2 + 2 + 4 + 4 + 8 + 5 + 2);
    // Each write moves the position to the end of the payload.
    EXPECT_EQ(b.BlockPos(), b.BlockSize());
    EXPECT_EQ(b.BlockType(), 12);

    // Reading starts again from position 0 over the same bytes.
    b.SetPayloadPos(0);
    EXPECT_EQ(b.ReadWord(), 0xFFFE);
    EXPECT_EQ(b.ReadSmallint(), -2);
    EXPECT_EQ(b.ReadLongint(), std::numeric_limits<qint32>::min());
    EXPECT_EQ(std::bit_cast<quint32>(b.ReadSingle()), 0x7FC00001u);
    EXPECT_EQ(b.ReadDouble(), -1.0 / 3.0);
    EXPECT_EQ(b.ReadString(), QByteArray("abc"));
    EXPECT_EQ(b.ReadString(), QByteArray(" ")); // an empty text reads back as one blank
    // The empty text took only its 2-byte length word, so nothing is left after it.
    EXPECT_EQ(b.Remaining(), 0);
}

TEST(DataFilePayload, LittleEndianLayout)
{
    TDataFile b;
    // Values can be written without NewBlock.
    b.WriteWord(0x0102);
    b.WriteLongint(0x03040506);
    b.WriteDouble(1.0);
    // 0x0102 is stored as 02 01 and 0x03040506 as 06 05 04 03. The double 1.0, with IEEE bits
    // 0x3FF0000000000000, is stored with its low byte first.
    EXPECT_EQ(b.Payload(), QByteArray("\x02\x01\x06\x05\x04\x03\0\0\0\0\0\0\xF0\x3F", 14));
}

TEST(DataFilePayload, ReadPastTheEndIsAStreamReadError)
{
    struct TCase {
        const char *sName;
        QByteArray Payload;
        int iPosBefore;
        std::function<void(TDataFile &)> Read;
    };
    // Each read needs more bytes than remain from its position. For example, the Single is read at
    // position 1 of a 4-byte payload, and the String's length word claims 5 bytes where only 3
    // follow.
    const TCase Cases[] = {
        {"Word from 1 byte", "a", 0, [](TDataFile &f) { f.ReadWord(); }},
        {"Smallint at the end", "ab", 2, [](TDataFile &f) { f.ReadSmallint(); }},
        {"Longint from 3 bytes", "abc", 0, [](TDataFile &f) { f.ReadLongint(); }},
        {"Single from 3 bytes", "abcd", 1, [](TDataFile &f) { f.ReadSingle(); }},
        {"Double from 7 bytes", "abcdefg", 0, [](TDataFile &f) { f.ReadDouble(); }},
        {"String longer than the rest", QByteArray("\x05\0abc", 5), 0,
         [](TDataFile &f) { f.ReadString(); }},
        {"String without its length", "a", 0, [](TDataFile &f) { f.ReadString(); }},
    };
    for (const TCase &c : Cases) {
        SCOPED_TRACE(c.sName);
        TDataFile b;
        b.NewBlock(1);
        b.WriteBytes(c.Payload.constData(), int(c.Payload.size()));
        b.SetPayloadPos(c.iPosBefore);
        try {
            c.Read(b);
            ADD_FAILURE() << "no read error";
        } catch (const EReadError &e) {
            EXPECT_STREQ(e.what(), "Stream read error");
        }
        // A failed read leaves the position at the end of the payload, not where the read began.
        EXPECT_EQ(b.PayloadPos(), b.PayloadSize());
    }
}

TEST(DataFilePayload, CopyBlockTakesTheWholePayloadAndType)
{
    TDataFile a, b;
    a.NewBlock(27);
    a.WriteWord(1);
    a.WriteWord(2);
    // The source position of 2 does not limit the copy: CopyBlock takes the whole 4-byte payload.
    a.SetPayloadPos(2);
    b.NewBlock(3);
    b.WriteDouble(9);
    // The copy replaces both b's type and its earlier double.
    b.CopyBlock(a);
    EXPECT_EQ(b.BlockType(), 27);
    EXPECT_EQ(b.Payload(), QByteArray("\1\0\2\0", 4));
    // After the copy the position stands at the end of the copied payload.
    EXPECT_EQ(b.BlockPos(), 4);
    b.CopyBlock(b); // onto itself: unchanged
    EXPECT_EQ(b.Payload(), QByteArray("\1\0\2\0", 4));
}

TEST(DataFilePayload, CopyBlockFromAReaderSurvivesItsNextBlock)
{
    TTempDir d;
    TJoltekFixture f;
    f.Block(3, "first").Block(4, "second");
    f.Save(d.Path("a.joltek"));
    auto df = TDataFile::CreateLoad(d.Path("a.joltek"));
    ASSERT_TRUE(df->IsLoadOk());
    ASSERT_TRUE(df->ReadBlock());
    TDataFile Copy;
    Copy.CopyBlock(*df);
    // Reading the next block into the source leaves the copy's bytes unchanged.
    ASSERT_TRUE(df->ReadBlock());
    EXPECT_EQ(Copy.Payload(), QByteArray("first"));
    EXPECT_EQ(df->Payload(), QByteArray("second"));
}

TEST(DataFileRecord, StoreAndRestore)
{
    TDataFile a;
    a.NewBlock(0x1B);
    a.WriteString("ID-1");
    QBuffer Buf;
    Buf.open(QIODevice::ReadWrite);
    a.storeBufStream(Buf);
    // The record is a 32-bit type 0x1B, a 32-bit size 6, then the payload: length word 4 and
    // "ID-1".
    EXPECT_EQ(Buf.data(), QByteArray("\x1B\0\0\0\6\0\0\0\4\0ID-1", 14));

    TDataFile Empty;
    Empty.NewBlock(5);
    Empty.storeBufStream(Buf); // nothing to store
    EXPECT_EQ(Buf.size(), 14);

    Buf.seek(0);
    TDataFile b;
    // Restoring sets both the type and the payload from the record.
    ASSERT_TRUE(b.restoreBufStream(Buf));
    EXPECT_EQ(b.BlockType(), 0x1B);
    EXPECT_EQ(b.Payload(), a.Payload());
    EXPECT_EQ(b.BlockPos(), 6); // at the end of the copied bytes, not at 0
    b.SetPayloadPos(0);
    EXPECT_EQ(b.ReadString(), QByteArray("ID-1"));
}

TEST(DataFileRecord, RestoreRefusals)
{
    struct TCase {
        const char *sName;
        QByteArray Bytes;
        bool bOk;
        qint64 iPosAfter;
        int iSize;
    };
    // With fewer than 8 bytes nothing is consumed. A size that is too large, or negative, still
    // consumes the 8-byte head, sets the type and empties the payload, yet returns false. Only the
    // low 16 bits of the 32-bit type are kept: 0x00010005 gives type 5.
    const TCase Cases[] = {
        {"7 bytes left", QByteArray(7, '\0'), false, 0, 0},
        {"size larger than the rest", QByteArray("\5\0\0\0\x09\0\0\0abc", 11), false, 8, 0},
        {"negative size",
         QByteArray("\5\0\0\0\xFF\xFF\xFF\xFF"
                    "abc",
                    11),
         false, 8, 0},
        {"size 0", QByteArray("\5\0\0\0\0\0\0\0", 8), true, 8, 0},
        {"type in the low 16 bits", QByteArray("\5\0\1\0\1\0\0\0z", 9), true, 9, 1},
    };
    for (const TCase &c : Cases) {
        SCOPED_TRACE(c.sName);
        QBuffer Buf;
        Buf.setData(c.Bytes);
        Buf.open(QIODevice::ReadOnly);
        TDataFile b;
        b.NewBlock(77);
        b.WriteWord(1);
        EXPECT_EQ(b.restoreBufStream(Buf), c.bOk);
        EXPECT_EQ(Buf.pos(), c.iPosAfter);
        // A position of 0 after the call marks the cases where the block was left as it was.
        if (c.iPosAfter == 0) {
            EXPECT_EQ(b.BlockType(), 77); // nothing consumed, block unchanged
            EXPECT_EQ(b.PayloadSize(), 2);
        } else {
            EXPECT_EQ(b.BlockType(), 5);
            EXPECT_EQ(b.PayloadSize(), c.iSize);
        }
    }
}

TEST(AnsiText, Windows1252Table)
{
    struct TCase {
        uchar cByte;
        char16_t u;
    };
    // Each byte must map to the listed code point and back again. Bytes the code page leaves
    // undefined, such as 0x81, map to the code point of the same number, so they too survive the
    // round trip.
    const TCase Cases[] = {{0x41, u'A'},   {0x80, 0x20AC}, {0x81, 0x0081}, {0x8A, 0x0160},
                           {0x92, 0x2019}, {0x96, 0x2013}, {0x9F, 0x0178}, {0xA0, 0x00A0},
                           {0xE4, 0x00E4}, {0xFF, 0x00FF}, {0x00, 0x0000}};
    for (const TCase &c : Cases) {
        SCOPED_TRACE(int(c.cByte));
        const QString s = AnsiToUnicode(QByteArray(1, char(c.cByte)));
        ASSERT_EQ(s.size(), 1);
        EXPECT_EQ(s[0].unicode(), c.u);
        EXPECT_EQ(UnicodeToAnsi(s), QByteArray(1, char(c.cByte)));
    }
}

TEST(AnsiText, EveryByteSurvivesARoundTrip)
{
    QByteArray All(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        All[i] = char(i);
    // All 256 bytes come back unchanged after conversion to Unicode and back.
    EXPECT_EQ(UnicodeToAnsi(AnsiToUnicode(All)), All);
}

TEST(AnsiText, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    EXPECT_EQ(UnicodeToAnsi(QString::fromUtf8("a\u03A9b")), QByteArray("a?b"));
    // A character outside the Basic Multilingual Plane is two UTF-16 units, yet it gives a single
    // '?'.
    EXPECT_EQ(UnicodeToAnsi(QString::fromUtf8("\U0001F600")), QByteArray("?"));
    // U+0080 has no byte, because byte 0x80 stands for the euro sign.
    EXPECT_EQ(UnicodeToAnsi(QString(QChar(0x0080))), QByteArray("?"));
}

TEST(AnsiText, WrittenAndReadThroughAFile)
{
    TTempDir d;
    const QString sTitle = QString::fromUtf8("Müller – 5 € „Ware“");
    {
        auto df = TDataFile::CreateSave(d.Path("a.joltek"));
        df->NewBlock(1);
        // WriteString given a QString stores it in code-page bytes, as the raw bytes read back
        // below show.
        df->WriteString(sTitle);
        df->WriteBlock();
        df->Close();
    }
    auto df = TDataFile::CreateLoad(d.Path("a.joltek"));
    ASSERT_TRUE(df->IsLoadOk());
    ASSERT_TRUE(df->ReadBlock());
    const QByteArray Raw = df->ReadString();
    // Each character is stored as one byte: the umlaut, the dash, the euro sign and both quotation
    // marks.
    EXPECT_EQ(Raw, QByteArray("M\xFCller \x96 5 \x80 \x84Ware\x93"));
    EXPECT_EQ(AnsiToUnicode(Raw), sTitle);
}

TEST(DayOffset, Range)
{
    // The accepted range runs from 0 to 36,500 inclusive. Any value just outside it, NaN and
    // either infinity are refused.
    const struct {
        double x;
        bool bOk;
    } Cases[] = {{0, true},
                 {36500, true},
                 {1e-300, true},
                 {12345.678, true},
                 {-0.000001, false},
                 {36500.001, false},
                 {std::nan(""), false},
                 {std::numeric_limits<double>::infinity(), false},
                 {-std::numeric_limits<double>::infinity(), false}};
    for (const auto &c : Cases)
        EXPECT_EQ(IsValidDayOffset(c.x), c.bOk) << c.x;
}

TEST(SingleMarkers, KindsAndNaNs)
{
    // Only 0xFFFFFFFE (kind 2) and 0xFFFFFFFF (kind 1) are markers. Every other NaN pattern,
    // 0xFFFFFFFD among them, is a NaN of kind 0, and the infinities are neither markers nor NaN.
    const struct {
        quint32 iBits;
        int iKind;
        bool bNaN;
    } Cases[] = {
        {0xFFFFFFFE, 2, true},  {0xFFFFFFFF, 1, true},  {0x7FC00000, 0, true},
        {0xFFC00000, 0, true},  {0x7F800001, 0, true},  {0x7F800000, 0, false},
        {0xFF800000, 0, false}, {0x00000000, 0, false}, {0x80000000, 0, false},
        {0x3F800000, 0, false}, {0x7F7FFFFF, 0, false}, {0xFFFFFFFD, 0, true},
    };
    for (const auto &c : Cases) {
        SCOPED_TRACE(c.iBits);
        EXPECT_EQ(SingleMarkerKind(c.iBits), c.iKind);
        EXPECT_EQ(IsSingleNaN(c.iBits), c.bNaN);
    }
}
