#pragma once
// The form view every input view derives from: the file of the open project (new, open, save, save
// as, with the save prompts), the project-information dialog, the information label, the progress
// window, the pre-checks before a calculation, the data-check listing, the viewing of results, and
// the routing of the main frame's commands and of the form's notifications.
//
// A calculation worker runs with its own copy of TCalcThreadParam (StartCalculation); it reaches
// the view only through TCalcThreadParam::SendCalcStart / SendCalcDone and the progress window,
// each of which waits for the user-interface thread. While it runs, closing the program, switching
// the structure, New, Open and a second Calculate are refused with a message.
#include <atomic>
#include <functional>
#include <vector>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/FileIdentity.h"
#include "platform/ui/Form.h"
#include "shell/Messages.h"
#include "shell/controls/TransparentImageStatic.h"

class CDlgProject;
class CDlgExecute;
class CGeneralData;
class CPictal;
struct TProjectInfo;

class CGeneralView : public ui::CForm {
    Q_OBJECT
public:
    explicit CGeneralView(int templateId, QWidget* parent = nullptr);
    ~CGeneralView() override;

    // The framework's initial update: builds the form (when not built yet) and then OnInitialUpdate.
    void InitialUpdate(QWidget* parent);
    virtual void OnInitialUpdate();

    // Virtual operations.
    virtual void OnAppCommand(int code);
    virtual void OnFileNew();
    virtual void OnFileOpen();
    virtual void OnFileSave();
    virtual void OnFileSaveAs();
    virtual void OnProjectInfo();
    virtual void OnPreview();
    // The save the listing is made from: nothing to do for a saved project; a value Save would
    // refuse is told as Save tells it, with nothing asked (IDCANCEL); otherwise the save question
    // (an answer other than 是 is returned) and the save. The views then list the saved file.
    virtual int OnDataCheck();
    // Opens the calculation book of the data file; one that is not there is told, one whose last
    // write was cut or failed (its older bytes kept aside) only when the user answers 是 to
    // CutBookQuestion, and one that is not this data's (BookIsOfDataFile; or the data were edited
    // since they were saved) only when the user answers 是 to StaleBookQuestion.
    virtual void OnViewResult();
    virtual int CheckServiceLink();
    // The pre-checks of a calculation: a value of the view's number fields that no calculation can
    // use (text that is no number, a value outside its field's range, as a stored file may hold)
    // refuses it with the field's message (CALC_REFUSED_VALUE); then the save question (2 when the
    // data file is not saved) and the service link; 0 when the calculation may go on.
    virtual int OnCalculate(int flag);
    // Whether every number field of the view holds a value a calculation can use; else the first
    // one's message is shown and the field focused (its page shown). Base: the view's own form.
    virtual bool CheckValuesForCalculation();
    // Whether every number field of the view holds a value Save takes (a number within its field's
    // range; relations are left to the calculation); else the first one's message is shown and the
    // field focused (its page shown), as Save shows it. Base: the view's own form.
    virtual bool CheckValuesForSave();
    // The messages of the view's number fields whose values lie outside their ranges; the data check
    // lists them. Base: the view's own form. (A view may show its parts in turn to list them all.)
    virtual std::vector<std::string> ListValuesOutOfRange();
    virtual void OnHelp() {}
    virtual void SetModified(bool flag);
    virtual void SetCalculating(bool flag);
    virtual bool ExchangeData(bool save) { return UpdateData(save); }
    virtual void ReloadCodeLists() {}
    virtual void OnCodeChanged() { ReloadCodeLists(); }
    virtual int QueryBodyPage(int arg) { return 0; }
    virtual int GetStructureKind() const { return 0; }
    // The kind of support the pages show (1 abutment, 2 pier): the structure kind, unless the view
    // shows supports of both kinds in turn (the whole bridge: its current support's).
    virtual int GetShownSupportKind() const { return GetStructureKind(); }
    virtual std::string GetViewTypeName() const { return m_strTypeName; }
    virtual void RefreshInfoLabel();
    virtual void DrawPreview(CPictal* control, int showDimensions, int view) {}
    virtual bool IsPreviewDisabled() const { return false; }
    virtual void OnDestroy() {}
    // Records the open data (what the view's fields and grids hold, its project information, path,
    // title, modified flag and the user interface's design code, and the object of RecordOwnData) and
    // returns what puts them back: a command that fails leaves the data as they were before it.
    std::function<void()> RecordOpenState();
    // What a view holds besides its fields (the data object it edits): recorded and put back with
    // them. The default holds nothing; see RecordDataObject.
    virtual std::function<void()> RecordOwnData() { return {}; }
    // Records a data object as its data file holds it, and returns what loads it back.
    static std::function<void()> RecordDataObject(CGeneralData& data);
    // The same for the object that `target` gives, recorded now and loaded back into the one it
    // gives then (a view that replaces its object, as Open does).
    static std::function<void()> RecordDataObject(const std::function<CGeneralData&()>& target);
    // The size the view needs to show its whole form (its template's size unless it grew to fit
    // its pages), and the fit of the form to the room the screen leaves the view: a view whose pages
    // are larger than its template grows up to that room; beyond it, the pages scroll.
    virtual QSize WorkSize() const { return FormSize(); }
    virtual void FitToRoom(const QSize& room) {}
    void OnRadioClicked(int id) override;
    void OnCheckClicked(int id) override;
    void OnButtonClicked(int id) override;
    void OnComboSelChange(int id) override;
    void OnEditChange(int id) override;

    // Non-virtual operations.
    void SetFileType(const std::string& typeName, const std::string& filter, const std::string& helpPage);
    // True when the path differs from the previous path or the document is modified, and the path is
    // a real file (never the "*.ext" placeholder). The modified flag is left for the caller to clear
    // once the file has been written or read.
    bool CheckAndResetModified();
    bool HasValidPath() const;
    // This view's extension with its dot (".hrp").
    std::string OwnExtension() const;
    // Whether the path ends in this view's extension (in either case).
    bool HasOwnExtension(const std::string& path) const;
    // Why a chosen file without this view's extension is not opened here: it is not there (the
    // framework's file-not-found text), it is the data file of another view (named, with where to
    // open it), or of no type of the program. The file's type is that of its extension, or of
    // `typeExtension` where it is given (a type known by the file's content).
    std::string WhyNotOpened(const std::string& path, const std::string& typeExtension = {}) const;
    bool IsSaved() const;
    // The save-as dialog; true when a file was chosen. The chosen path is taken (TakeChosenPath); the
    // title names it only once its file has been written.
    bool DoSaveAsDialog();
    // Save As: the dialog, then the view's Save for the chosen file. A chosen file that was not
    // written (a value refused, a file that cannot be written) is given up: path, result base and
    // title stay on the open file, also while the refusal's message is up. False when the dialog
    // was cancelled.
    bool SaveToChosenFile();
    std::string GetResultFileName(int form) const;
    void WriteDataCheckReport(CGeneralData* data);
    void WriteAndShowResults(CGeneralData* data);
    // Asks "当前数据已修改，是否保存？" when modified and saves on Yes; then clears the flag. False
    // while a calculation runs (nothing done).
    bool CloseView();
    // Writes the data file through write(path) when the path is a real file; on success clears the
    // modified flag; on failure tells the user and leaves the flag set. Returns success.
    bool WriteDataFile(const std::function<bool(const std::string& path)>& write);
    // The save question before New and Open: false when the user wanted the data saved and they
    // were not (the command then does nothing).
    bool ConfirmLeaveData();
    // Refuses (with the message) while a calculation runs; returns whether one runs.
    bool RefuseWhileCalculating() const;
    bool IsCalculating() const;

    // Starts worker on its own thread with a copy of the parameter block (filled here from the
    // view). The done notice reaches the view also when the worker throws. False when one runs.
    using CalcWorker = std::function<void(const TCalcThreadParam&)>;
    bool StartCalculation(const CalcWorker& worker);
    // Returned by CalculateOnWorker when a calculation of this view is still running.
    enum { CALC_REFUSED_RUNNING = 3, CALC_REFUSED_VALUE = 4 };
    // The Calculate command of a view whose calculation runs on a worker: refused (with the
    // message) while one runs; then the pre-checks of OnCalculate (save prompt, service link), whose
    // non-zero result is returned at once; then the worker started. 1 when it was started.
    int CalculateOnWorker(const CalcWorker& worker, int flag);
    // Handlers of the worker's notices (UI thread).
    virtual void OnCalcStart();
    virtual void OnCalcDone();
    void ResetAfterCalculation();
    // Waits (processing events) until the running worker has ended.
    void WaitForWorker();

    // Opens the file as Open does, without the file dialog (a file given on the command line).
    void OpenDataFile(const std::string& path);
    // The Open command of a view with a data file: the save question and the file dialog of
    // OnFileOpen, then load(path) for a chosen file. Path, previous path, result base and title
    // change only when the load succeeded (a file that does not load leaves the project on screen
    // as it was). True when a file was loaded; false when none was chosen, the same unmodified file
    // was chosen again, or it did not load.
    bool OpenAndLoad(const std::function<bool(const std::string& path)>& load);
    // The Save command of a view with a data file: the Save As dialog of OnFileSave for a project
    // without a file, then write(path) when the path is a real file and something changed; the
    // modified flag clears on success. A data file that changed on disk since this view opened or
    // last wrote it is overwritten only when the user answers 是 (ConfirmOverwriteChangedFile); 否
    // writes nothing and leaves the project modified. A path chosen for this save whose file could not be written
    // is given up again: path, result base and title as before (the title never names a file that
    // was not written, not even while a refusal's message is up). The project information is
    // stamped with the time of the save (TProjectInfo::StampModified) before write runs, so that
    // the file, and a book calculated from it, holds the time of the data it holds; a file not
    // written keeps the time it had. A write over the view's own file that failed (and put its old
    // bytes back) leaves the view holding the file as it is now. True when the file was written.
    bool SaveAndWrite(const std::function<bool(const std::string& path)>& write);

    TProjectInfo& GetProjectInfo();
    CDlgProject& GetProjectDialog() { return *m_pDlgProject; }
    CDlgExecute* GetProgressWindow() const { return m_pProgress.get(); }

    std::string m_strPath;        // data file, or the filter while the project has no file
    std::string m_strResultBase;  // folder + title + "_结果"
    std::string m_strHelpPath;
    std::string m_strFilter;
    std::string m_strTypeName;
    std::vector<std::string> m_viewNames;
    std::string m_strPrevPath;
    TCalcThreadParam m_param;
    CTransparentImageStatic m_logo;

protected:
    void OnControlsCreated() override;
    void OnOK() override {}
    void OnCancel() override {}
    // Sets path and result base for a chosen file (the title is left to the caller).
    void TakeChosenPath(const std::string& path);
    // After the data file was written at the path: the modified flag cleared, the title on the path.
    void Written();
    // The frame's title for the data file `path` of this view's type.
    void ShowPathInTitle(const std::string& path) const;
    // Path, previous path and result base, to be put back (with the title) when a chosen file was
    // neither loaded nor written.
    struct TPathState {
        std::string path, prev, base;
    };
    TPathState GetPathState() const { return {m_strPath, m_strPrevPath, m_strResultBase}; }
    void RestorePathState(const TPathState& state);
    // Puts the state back when the path changed since (its file was not written).
    void GiveUpUnwrittenPath(const TPathState& before);
    // Whether the data file at the path may be written: true unless it is the file this view opened
    // or last wrote and another program changed it since (its identity differs, size and both times
    // to the nanosecond, or, where they are the same, its bytes; a file that is gone is simply
    // written), and the user answered 否 to the question that names it.
    bool ConfirmOverwriteChangedFile();
    // Whether the data file at the path is the one this view opened or last wrote, still as it was
    // then (StillAsTaken: the same file, size and modification time, and where only its change time
    // moved, the same bytes).
    bool DataFileAsTaken() const;
    // Takes the state of the data file at the path as this view has it now (opened or written).
    void TakeFileIdentity();

private:
    std::unique_ptr<CDlgProject> m_pDlgProject;
    std::unique_ptr<CDlgExecute> m_pProgress;
    std::string m_strPendingOpen;
    bool m_bSaveAsked = false;
    unsigned m_nWrites = 0;  // data files written (Save As tells by it whether its file was)
    // The data file as this view last opened or wrote it (its identity and the digest of its bytes),
    // and its path (empty: none).
    std::string m_strIdentityPath;
    TFileState m_fileState;
    std::thread m_worker;
    std::atomic<bool> m_workerRunning {false};
};

// The work view of the main frame when it is an input view (nullptr otherwise); the frame sets it.
CGeneralView* GetWorkView();
void SetWorkView(CGeneralView* view);
// The drawing preview dialog that OnPreview runs (installed at start-up).
void SetPreviewDialogRunner(std::function<void(CGeneralView&)> runner);
// Opens a text output in the editor of the program options (the desktop's opener when none is
// chosen); a chosen editor that does not exist is reported and nothing is started.
bool OpenWithConfiguredEditor(const std::string& file);
// The question 查看结果 asks before it opens a book that is not the open data's.
std::string StaleBookQuestion(const std::string& book);
// What 查看结果 asks of a book whose last write was cut or failed (`notice`: InterruptedWriteNotice).
std::string CutBookQuestion(const std::string& book, const std::string& notice);
// The message shown when an operation is refused while a calculation runs.
extern const char* const kCalculationRunningText;
