#pragma once
// The base of every calculation data object: the whole bridge, the six supports and the four
// calculators. It holds the project information and the results, saves and loads the object as a
// data file, packs the input stream that goes to the calculation service and loads the reply into
// the results, drives the progress window and writes and shows the outputs. Each structure
// overrides the stream, the reports and its type names.
//
// A calculation worker uses it in this order: construct its own object (inside a
// CCalculationCodeScope), LoadFromFile, set the output base path and the progress sink,
// UpdateProgress, PackInput, RequestCalculation (operation code), UnpackResults, WriteResults,
// ShowResults.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/CalcServiceLink.h"
#include "model/ProgressSink.h"
#include "model/ProjectInfo.h"
#include "model/ValueRecord.h"
#include "platform/Archive.h"
#include "output/VxDebug.h"

class CUnicodeTextFile;
class CMS_Word;

// Whether the calculation book `book` on disk is the book of the data file `dataFile` as it stands:
// false when its last writing in this run did not end whole (what lies there is an earlier
// calculation's book), when an earlier run's write of it was cut or failed and its older bytes are
// still kept aside (InterruptedWriteNotice), when the data file was modified after the book was written, or when either
// is not there. Where only the data file's change time is later than the book (a change of mode,
// owner, access list or links, which leaves its bytes, or a modification time put back, which may
// not), the book's own 计算时间 decides: it must be `calculationTime`, the time the data file's
// project record gives its book (TProjectInfo::CalculationTimeText; empty where it is not known).
bool BookIsOfDataFile(const std::string& book, const std::string& dataFile, const std::string& calculationTime = {});

// A file whose last write was cut (or failed, its old bytes kept aside) is named as such, with the
// copy of its older bytes, each time the user opens it, whether it reads cleanly or not: a load's
// own message of the file names it in its place (InterruptedWriteNoticeToTell), and the open tells
// it after a load that said nothing of it. The sentence (empty for any other file), noted as told on
// this thread.
std::string InterruptedWriteNoticeToTell(const std::string& path);
// Whether a sentence of InterruptedWriteNoticeToTell was taken on this thread since the last call.
bool TakeInterruptedWriteTold();

class CGeneralData {
public:
    CGeneralData();
    // A copy takes the project information and the status, like assignment; the result list, the
    // exchange buffers, the progress sink and the log are the copy's own.
    CGeneralData(const CGeneralData& other);
    CGeneralData& operator=(const CGeneralData& other);
    virtual ~CGeneralData();

    // The data-file stream of the structure (nothing in the base).
    virtual void Serialize(CArchive& ar);
    // The status result, then an int count and each result of the list.
    virtual void SerializeResults(CArchive& ar);
    virtual void WriteTextReport(CUnicodeTextFile* file, int noHeader, int withInput, int withResults);
    virtual void WriteWordReportCN(CMS_Word* word, int noHeader, int withInput, int withResults);
    virtual void WriteWordReportFR(CMS_Word* word, int noHeader, int withInput, int withResults);
    virtual void WriteDataCheck(CUnicodeTextFile* file, CMS_Word* word, int flag1, int flag2);
    // Returns 1. The project's modification time is left as the data file holds it (the one save
    // road stamps it, CGeneralView::SaveAndWrite): a book prints it as its 计算时间, the time of the
    // data it was calculated from, never the moment of the calculation (BookIsOfDataFile).
    virtual int PrepareCalculation();
    // The text book base path + ".txt" and, for output form 2 where the Word books hold content of
    // their own (WordBooksHaveContent), the Word books the user asks for; where they hold none, no
    // question and no Word book. 0 when the text book cannot be written or Word cannot be started,
    // else 1.
    virtual int WriteResults(const std::string& basePath);
    // The text book base path + ".txt" alone (the first step of WriteResults); 0 when it cannot be
    // written, else 1. A book not written whole is noted as an earlier calculation's for the rest of
    // the run (BookIsOfDataFile).
    int WriteTextResults(const std::string& basePath);
    // Opens base path + ".txt" in the configured text editor, unless the output form is 2 and the
    // Word books hold content of their own (then those are the books to read).
    virtual void ShowResults(const std::string& basePath);
    // WriteResults, then, when the books were written and `show` is set, ShowResults: a book that
    // was not written (its message was shown) is never opened. The one road of every calculation,
    // on a worker and on the user interface's thread alike. \returns WriteResults' answer.
    int WriteAndShowResults(const std::string& basePath, bool show = true);
    // Whether the Word calculation books of this structure hold content of their own: the one place
    // that decides whether output form 2 asks for them and writes them. \returns false here (no
    // structure's Word calculation books carry its results: every support, the whole bridge, the RC
    // section and the other calculators have the text book only); a structure whose Word books
    // carry its results overrides it.
    virtual bool WordBooksHaveContent() const { return false; }
    virtual std::string GetFileExtension() const;
    virtual std::string GetTypeName() const;
    virtual int GetTypeIndex() const;
    virtual int GetCategory() const;
    // Serialises the input stream into the input buffer.
    virtual void PackInput();
    // Decodes the service's reply and loads it through SerializeResults. A failed request, a reply
    // that cannot be decoded or one that ends before the results do leaves the status and the
    // results as they were.
    virtual void UnpackResults();
    // Loads a decoded reply through SerializeResults. A reply that ends before its results do, or
    // holds a damaged value, is reported and leaves the status and the results as they were (false);
    // bytes after the results are logged.
    bool LoadResults(const uint8_t* data, size_t length);

    // Writes the data file through a temporary file beside it that replaces the old file only when
    // the whole stream was written. Nothing is done for a path that contains '*' (a project without
    // a file). Failures are shown with the framework's message; false then, and the old file stays.
    bool SaveToFile(const std::string& path);
    // The same, with the failure's message (naming the file and the reason) given in *error instead of
    // shown, for a caller that tells several failures at once; *declined (where given) tells a file
    // not written because the user answered 否 (IsDeclinedWrite).
    bool SaveToFile(const std::string& path, std::string* error, bool* declined = nullptr);
    // Reads the data file. A file that cannot be opened or read to the end of its stream is
    // reported with the framework's message, one that opens as no data file of this program does
    // (OpensLikeDataFile) as such; either leaves the object as it was; false then.
    bool LoadFromFile(const std::string& path);
    // Whether the file at `path` is a whole data file of this object's type as this program writes
    // it: it loads (into this object) with every record read and nothing after them, without a word
    // (no older-file warning, no error; its messages are kept quiet), and saved again under the
    // switches its project record holds it gives the file's bytes back (some types read each other's
    // files whole: the rib and column abutments, the hollow pier's as a column abutment's). It adds
    // no concrete grade. For telling a data file's type by its content (FileLoadsWholeAs).
    bool LoadsWholeQuietly(const std::string& path);
    // Reads the data-file stream from the stream's current position, as LoadFromFile does with its
    // file: a stream that does not load is reported and leaves the object as it was (false). Each
    // type's Serialize tells whether the stream may go on after its last record.
    bool LoadFromStream(CArchiveStream& stream);

    // Drives the progress window (nothing without one): step 0..99 sets the step bar (and the
    // overall bar from start and span), below -1 advances it; overall likewise when the step did
    // not set it; non-empty texts replace the texts; then a repaint, with no pause.
    void UpdateProgress(int overall, const std::string& text1, int step, const std::string& text2);

    // Sends the packed input to the calculation service with the operation code; the reply is this
    // object's own, for UnpackResults. False when nothing was sent or the request failed.
    bool RequestCalculation(int operation);

    // The status (first int: -1 not calculated, 0 or below failed, 1 or above calculated).
    int GetStatus() const { return m_Status.ints.empty() ? -1 : m_Status.ints[0]; }

    const std::vector<uint8_t>& GetInput() const { return m_Input; }
    int GetInputLength() const { return m_nInputLength; }
    // The reply of the last request (null before the first).
    const CCalcReply* GetReply() const { return m_pReply.get(); }
    CCalcReply& Reply();

    TProjectInfo m_ProjectInfo;
    CResult m_Status;
    std::vector<CResult> m_Results;
    std::string m_strBasePath;
    IProgressSink* m_pProgress = nullptr;  // not owned
    VX_DEBUG m_Log;                        // the object's own log, off
    std::string m_strExtra;

protected:
    std::vector<uint8_t> m_Input;
    int m_nInputLength = 0;
    std::vector<uint8_t> m_Reply;
    int m_nReplyLength = 0;
    std::unique_ptr<CCalcReply> m_pReply;
};

// Whether the file at `path` is a whole data file of type T (LoadsWholeQuietly of a new object, made
// and loaded under a design code of this thread's own, so that the user interface's stays).
template <class T>
bool FileLoadsWholeAs(const std::string& path)
{
    CCalculationCodeScope code;
    T object;
    return object.LoadsWholeQuietly(path);
}
