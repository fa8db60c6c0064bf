#include "shell/GeneralView.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <thread>

#include "model/CalcServiceLink.h"
#include "model/FaultFile.h"
#include "model/GeneralData.h"
#include "model/ProgramOptions.h"
#include "model/ProjectInfo.h"
#include "model/codes/CodeContent.h"
#include "model/support/SupportFile.h"
#include "platform/Codepage.h"
#include "platform/EditorLauncher.h"
#include "platform/Archive.h"
#include "platform/Prompt.h"
#include "platform/TempFiles.h"
#include "platform/ui/Command.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/PictureBox.h"
#include "shell/MainFrame.h"
#include "shell/TalvorDoc.h"
#include "shell/ViewRegistry.h"
#include "shell/dialogs/DlgExecute.h"
#include "shell/dialogs/DlgProject.h"
#include "output/MSWord.h"
#include "output/UnicodeTextFile.h"
#include "output/VxDebug.h"

const char* const kCalculationRunningText = "计算正在进行，请等待计算结束后再进行此操作！";

static const char* const kSaveQuestion = "当前数据已修改，是否保存？";

// ---------------------------------------------------------------------------------------------
// The worker's notices

void TCalcThreadParam::SendCalcStart() const
{
    if (CGeneralView* v = hView)
        ui::SendToUiThread([v] { v->OnCalcStart(); });
}

void TCalcThreadParam::SendCalcDone() const
{
    if (doneSent && doneSent->exchange(true))
        return;  // delivered once only
    if (CGeneralView* v = hView)
        ui::SendToUiThread([v] { v->OnCalcDone(); });
}

// ---------------------------------------------------------------------------------------------

CGeneralView::CGeneralView(int templateId, QWidget* parent)
    : ui::CForm(templateId, parent), m_pDlgProject(std::make_unique<CDlgProject>(nullptr))
{
}

CGeneralView::~CGeneralView()
{
    WaitForWorker();
    if (GetWorkView() == this)
        SetWorkView(nullptr);
}

void CGeneralView::InitialUpdate(QWidget* parent)
{
    if (!IsCreated())
        Create(parent, true);
    OnInitialUpdate();
}

void CGeneralView::OnControlsCreated()
{
    m_logo.Attach(Item<ui::CPictureBox>(995));
}

void CGeneralView::OnInitialUpdate()
{
    m_pProgress = std::make_unique<CDlgExecute>(nullptr);
    m_pProgress->CreateModeless();
    m_viewNames = {"三视图", "立面图", "平面图", "侧面图"};
    RefreshInfoLabel();
}

TProjectInfo& CGeneralView::GetProjectInfo() { return m_pDlgProject->m_info; }

std::function<void()> CGeneralView::RecordOpenState()
{
    QPointer<CGeneralView> self(this);
    const TProjectInfo info = GetProjectInfo();
    const TPathState path = GetPathState();
    const bool modified = GetActiveDocument()->IsModified();
    const int code = g_nCurrentCode;
    std::function<void()> controls = ui::RecordControls(this);
    std::function<void()> own = RecordOwnData();
    return [=] {
        if (!self)
            return;  // the view is gone: nothing of it to put back
        if (own)
            own();
        controls();
        self->GetProjectInfo() = info;
        g_nCurrentCode = code;
        self->RestorePathState(path);
        self->SetModified(modified);
        self->RefreshInfoLabel();
    };
}

std::function<void()> CGeneralView::RecordDataObject(CGeneralData& data)
{
    return RecordDataObject([&data]() -> CGeneralData& { return data; });
}

std::function<void()> CGeneralView::RecordDataObject(const std::function<CGeneralData&()>& target)
{
    auto bytes = std::make_shared<CMemFile>();
    {
        CArchive ar(*bytes, CArchive::store);
        target().Serialize(ar);
    }
    return [target, bytes] {
        bytes->SeekToBegin();
        CGeneralData& data = target();
        CCalculationCodeScope scope(data.m_ProjectInfo.m_nCodeIndex);
        data.LoadFromStream(*bytes);
    };
}

// ---------------------------------------------------------------------------------------------
// Commands

bool CGeneralView::IsCalculating() const { return GetActiveDocument()->IsCalculating() != 0; }

bool CGeneralView::RefuseWhileCalculating() const
{
    if (!IsCalculating())
        return false;
    PromptMessage(kCalculationRunningText, MB_OK | MB_ICONWARNING, "提醒");
    return true;
}

void CGeneralView::OnAppCommand(int code)
{
    switch (code) {
    case VC_NEW:
    case VC_OPEN:
        if (RefuseWhileCalculating() || !ConfirmLeaveData())
            break;
        m_bSaveAsked = true;
        if (code == VC_NEW)
            OnFileNew();
        else
            OnFileOpen();
        m_bSaveAsked = false;
        break;
    case VC_SAVE: OnFileSave(); break;
    case VC_SAVEAS: OnFileSaveAs(); break;
    case VC_HELP: OnHelp(); break;
    case VC_CALCULATE:
        if (!RefuseWhileCalculating())
            OnCalculate(0);
        break;
    case VC_PROJECTINFO: OnProjectInfo(); break;
    case VC_VIEWRESULT: OnViewResult(); break;
    case VC_PREVIEW:
        if (!IsPreviewDisabled())
            OnPreview();
        break;
    case VC_DATACHECK: OnDataCheck(); break;
    default: break;
    }
}

bool CGeneralView::ConfirmLeaveData()
{
    if (!GetActiveDocument()->IsModified())
        return true;
    if (PromptMessage(kSaveQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return true;
    OnFileSave();
    // The user wanted the data kept: when they were not saved, nothing else happens.
    return !GetActiveDocument()->IsModified();
}

void CGeneralView::OnFileNew()
{
    CTalvorDoc* doc = GetActiveDocument();
    if (!m_bSaveAsked && doc->IsModified() && PromptMessage(kSaveQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES)
        OnFileSave();
    doc->SetModifiedFlag(false);
    m_strPath = m_strFilter;
    m_strPrevPath = m_strPath;
    m_strIdentityPath.clear();
    ShowPathInTitle(m_strPath);
}

static std::string FileFilterText(const std::string& typeName, const std::string& filter)
{
    return typeName + "数据文件(" + filter + ")|" + filter + "|";
}

void CGeneralView::TakeChosenPath(const std::string& path)
{
    m_strPrevPath = m_strPath;
    m_strPath = path;
    size_t slash = path.find_last_of('/');
    std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    std::string title = dot == std::string::npos ? name : name.substr(0, dot);
    m_strResultBase = folder + title + "_结果";
}

void CGeneralView::OnFileOpen()
{
    CTalvorDoc* doc = GetActiveDocument();
    if (!m_bSaveAsked && doc->IsModified() && PromptMessage(kSaveQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES)
        OnFileSave();
    std::string chosen;
    if (!m_strPendingOpen.empty()) {
        chosen = m_strPendingOpen;
        m_strPendingOpen.clear();
    } else {
        ui::FileDialogRequest req;
        req.open = true;
        req.defaultExt = m_strFilter;
        req.filter = FileFilterText(m_strTypeName, m_strFilter);
        if (!ui::RunFileDialog(req, chosen))
            return;
    }
    // A file of another structure (its name typed into the dialog) or one that is not there is
    // not taken: the user is told why, the open project stays as it is.
    if (!HasOwnExtension(chosen)) {
        PromptMessage(WhyNotOpened(chosen), MB_OK | MB_ICONERROR);
        return;
    }
    TakeChosenPath(chosen);
    ShowPathInTitle(m_strPath);
}

std::string CGeneralView::WhyNotOpened(const std::string& path, const std::string& typeExtension) const
{
    if (!QFileInfo::exists(QString::fromStdString(path)))
        return CFileException(CFileException::fileNotFound, path).GetErrorMessage();
    const std::string ext =
        !typeExtension.empty() ? typeExtension : QFileInfo(QString::fromStdString(path)).suffix().toLower().toStdString();
    const int node = NodeForExtension(ext);
    const CMainFrame* frame = GetMainFrame();
    const CMainFrame::TNameIDTree* other = node && frame ? frame->FindNode(node) : nullptr;
    if (!other)
        return NoDataFileText(path);
    return "无法打开文件" + path + "：它是“" + other->name + "”的数据文件，不是" + m_strTypeName +
           "数据文件。请选择“" + other->name + "”后再打开它。";
}

bool CGeneralView::OpenAndLoad(const std::function<bool(const std::string& path)>& load)
{
    const TPathState before = GetPathState();
    // The dialog part sets the previous path only when a file was chosen.
    static const std::string kNoChoice(1, '\0');
    m_strPrevPath = kNoChoice;
    CGeneralView::OnFileOpen();
    if (m_strPrevPath == kNoChoice) {
        m_strPrevPath = before.prev;  // a cancelled dialog changes nothing (the edits on screen stay)
        return false;
    }
    if (!CheckAndResetModified()) {
        RestorePathState(before);  // nothing to read (the open file again, unmodified, or no data file)
        return false;
    }
    // The title names the open file until the chosen one has loaded: a refusal's message stands over
    // the file that stays open.
    ShowPathInTitle(before.path);
    // Taken before reading, so that a change made while it is read is not missed.
    const TFileState opened = FileStateOf(m_strPath);
    TakeInterruptedWriteTold();
    if (!load(m_strPath)) {
        RestorePathState(before);
        return false;
    }
    m_strIdentityPath = m_strPath;
    m_fileState = opened;
    ShowPathInTitle(m_strPath);
    // A file whose last write was cut is named as such even where it reads cleanly (once: a load's
    // own message may have named it already).
    if (!TakeInterruptedWriteTold())
        if (const std::string notice = InterruptedWriteNotice(m_strPath); !notice.empty())
            PromptMessage(notice, MB_OK | MB_ICONWARNING, "提醒");
    return true;
}

void CGeneralView::ShowPathInTitle(const std::string& path) const
{
    if (CMainFrame* f = GetMainFrame())
        f->UpdateTitle(path, m_strTypeName);
}

bool CGeneralView::SaveAndWrite(const std::function<bool(const std::string& path)>& write)
{
    const TPathState before = GetPathState();
    CGeneralView::OnFileSave();
    if (!CheckAndResetModified())
        return false;
    TProjectInfo& info = GetProjectInfo();
    const CTime stamped = info.m_tModified;
    if (ConfirmOverwriteChangedFile()) {
        info.StampModified();
        if (write(m_strPath)) {
            Written();
            return true;
        }
        // The file this view has, written over and put back by the failed write itself, is still
        // the one it read: its state is taken again, so that the next save does not ask about it.
        if (m_strIdentityPath == m_strPath)
            m_fileState = FileStateOf(m_strPath);
    }
    info.m_tModified = stamped;
    GiveUpUnwrittenPath(before);  // the message was shown; the project stays modified
    return false;
}

bool CGeneralView::ConfirmOverwriteChangedFile()
{
    if (m_strIdentityPath.empty() || m_strIdentityPath != m_strPath)
        return true;  // a file this view has not had yet
    // A file that is gone is simply written; one whose size and times are as this view left them
    // is also compared by its bytes, which a change in place within the same second of a file
    // system's time stamps (or with its modification time put back) leaves only there.
    if (!FileIdentityOf(m_strPath).exists || DataFileAsTaken())
        return true;
    // 是 loses the other program's change for good: Enter and Esc answer 否.
    return PromptMessage("数据文件“" + m_strPath + "”在打开或上次保存之后已被其他程序修改。是否用当前数据覆盖它？",
               MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, "询问") == IDYES;
}

bool CGeneralView::DataFileAsTaken() const
{
    if (m_strIdentityPath.empty() || m_strIdentityPath != m_strPath)
        return false;
    return StillAsTaken(m_fileState, FileIdentityOf(m_strPath),
        [this](uint64_t& digest) { return DigestOfFile(m_strPath, digest); });
}

void CGeneralView::TakeFileIdentity()
{
    m_strIdentityPath = m_strPath;
    m_fileState = FileStateOf(m_strPath);
}

void CGeneralView::Written()
{
    ++m_nWrites;
    TakeFileIdentity();
    SetModified(false);
    ShowPathInTitle(m_strPath);
}

void CGeneralView::RestorePathState(const TPathState& state)
{
    m_strPath = state.path;
    m_strPrevPath = state.prev;
    m_strResultBase = state.base;
    ShowPathInTitle(m_strPath);
}

void CGeneralView::GiveUpUnwrittenPath(const TPathState& before)
{
    if (m_strPath != before.path)
        RestorePathState(before);
}

void CGeneralView::OpenDataFile(const std::string& path)
{
    m_strPendingOpen = path;
    OnFileOpen();
    m_strPendingOpen.clear();
}

void CGeneralView::OnFileSave()
{
    if (!HasValidPath())
        DoSaveAsDialog();
}

void CGeneralView::OnFileSaveAs()
{
    SaveToChosenFile();
}

bool CGeneralView::SaveToChosenFile()
{
    const TPathState before = GetPathState();
    const unsigned writes = m_nWrites;
    m_strPrevPath = m_strPath;
    // A cancelled dialog writes nothing and leaves the project as it is.
    if (!DoSaveAsDialog())
        return false;
    if (CheckAndResetModified())
        OnFileSave();
    if (m_nWrites == writes)
        GiveUpUnwrittenPath(before);  // refused or not written: the open file's path and title
    return true;
}

bool CGeneralView::DoSaveAsDialog()
{
    ui::FileDialogRequest req;
    req.open = false;
    req.defaultExt = m_strFilter;
    req.initialPath = m_strPath;
    req.filter = FileFilterText(m_strTypeName, m_strFilter);
    std::string chosen;
    if (!ui::RunFileDialog(req, chosen))
        return false;
    // A name of another type typed into the dialog is no data file of this view: nothing is written.
    if (!HasOwnExtension(chosen)) {
        PromptMessage("不能保存为文件" + chosen + "：" + m_strTypeName + "数据文件的扩展名是" + OwnExtension() + "。",
            MB_OK | MB_ICONWARNING);
        return false;
    }
    TakeChosenPath(chosen);
    return true;
}

bool CGeneralView::CheckAndResetModified()
{
    if (!HasValidPath())
        return false;  // never read or write the "*.ext" placeholder
    return m_strPath != m_strPrevPath || GetActiveDocument()->IsModified();
}

bool CGeneralView::HasValidPath() const
{
    if (m_strPath.size() < 5 || m_strPath[0] == '*' || m_strPath.find('*') != std::string::npos)
        return false;
    return HasOwnExtension(m_strPath);
}

std::string CGeneralView::OwnExtension() const
{
    return m_strFilter.size() > 1 && m_strFilter[0] == '*' ? m_strFilter.substr(1) : m_strFilter;
}

bool CGeneralView::HasOwnExtension(const std::string& path) const
{
    const std::string ext = OwnExtension();
    if (ext.empty() || path.size() < ext.size())
        return false;
    // ".HRP" is a hollow pier's file as ".hrp" is.
    return std::equal(ext.begin(), ext.end(), path.end() - static_cast<std::ptrdiff_t>(ext.size()),
        [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
}

bool CGeneralView::IsSaved() const { return HasValidPath() && !GetActiveDocument()->IsModified(); }

bool CGeneralView::WriteDataFile(const std::function<bool(const std::string& path)>& write)
{
    if (!HasValidPath())
        return false;
    bool ok = false;
    try {
        ok = write(m_strPath);
    } catch (const std::exception& e) {
        ok = false;
    }
    if (!ok) {
        PromptMessage("数据文件" + m_strPath + "保存失败！", MB_OK | MB_ICONERROR);
        return false;
    }
    Written();
    return true;
}

void CGeneralView::OnProjectInfo()
{
    int code = GetProjectInfo().m_nCodeIndex;
    if (m_pDlgProject->DoModal(this) != IDOK)
        return;
    RefreshInfoLabel();
    if (GetProjectInfo().m_nCodeIndex != code)
        OnCodeChanged();
    SetModified(true);
}

static std::function<void(CGeneralView&)>& PreviewRunner()
{
    static std::function<void(CGeneralView&)> runner;
    return runner;
}

void SetPreviewDialogRunner(std::function<void(CGeneralView&)> runner) { PreviewRunner() = std::move(runner); }

void CGeneralView::OnPreview()
{
    if (PreviewRunner())
        PreviewRunner()(*this);
}

int CGeneralView::OnDataCheck()
{
    CTalvorDoc* doc = GetActiveDocument();
    if (HasValidPath() && !doc->IsModified())
        return 0;
    // The listing is made from the saved file: a value the save cannot take is told now, as Save
    // tells it, rather than after a question whose every answer leaves nothing to list.
    if (!CheckValuesForSave())
        return IDCANCEL;
    if (HasValidPath()) {
        int a = PromptMessage(kSaveQuestion, MB_YESNO | MB_ICONQUESTION);
        if (a != IDYES)
            return a;
    } else {
        int a = PromptMessage("复核数据文件前请先保存数据文件，是否保存？", MB_YESNO | MB_ICONQUESTION);
        if (a != IDYES)
            return a;
        if (!SaveToChosenFile())
            return IDCANCEL;
        return 0;
    }
    OnFileSave();
    return 0;
}

void CGeneralView::WriteDataCheckReport(CGeneralData* data)
{
    if (!data)
        return;
    const std::string base = GetResultFileName(-1);
    const std::string textPath = base + "_复核数据.txt";
    // The text listing is told with its name and the reason once, whether it could not be started or
    // could not be written whole; it then stays as it was before and is not shown.
    CUnicodeTextFile text;
    CFileException textError(CFileException::none, textPath);
    bool textOpen = text.Open(textPath, &textError);
    bool textFailed = !textOpen;
    auto writeText = [&](const std::function<void()>& write) {
        if (!textOpen)
            return;
        try {
            write();
        } catch (const CFileException& e) {
            textError = e;
            textOpen = false;
            textFailed = true;
        }
    };
    CMS_Word word;
    bool wordOn = word.Start(false, true, base + "_复核数据.doc");
    if (wordOn) {
        word.PageSetup(7, 56, 56, 70, 70);
        word.SetHeaderFooter(1);
        word.SetStyle(10, 0);
        word.WriteMarked("Ostrel下部计算软件Talvor-S计算数据复核单\r\n");
    } else {
        PromptMessage("Word启动失败,数据复核Word文档输出失败!", MB_OK | MB_ICONWARNING);
    }
    // The values no calculation can use head the listing.
    std::string notes;
    for (const std::string& message : ListValuesOutOfRange())
        notes += "注意：" + message + "\r\n";
    if (!notes.empty()) {
        notes += "\r\n";
        writeText([&] { text.WriteString(notes); });
        word.WriteMarked(notes);
    }
    // Nothing is written into a text file that failed to open. A structure writes its text listing
    // before its Word one: a text that fails on the way leaves the Word listing to a second call.
    if (textOpen) {
        writeText([&] { data->WriteDataCheck(&text, &word, 0, 1); });
        if (!textOpen)
            data->WriteDataCheck(nullptr, &word, 0, 1);
    } else {
        data->WriteDataCheck(nullptr, &word, 0, 1);
    }
    writeText([&] { text.Close(); });
    if (textFailed)
        TellWriteFailure(textError, "数据复核文本输出失败：" + textError.GetErrorMessage(), MB_OK | MB_ICONWARNING);
    if (wordOn) {
        word.Save();
        word.SetVisible(true);
    } else if (textOpen) {
        OpenWithConfiguredEditor(textPath);
    }
}

void CGeneralView::WriteAndShowResults(CGeneralData* data)
{
    if (!data)
        return;
    // A book that was not written is not opened: its message was shown.
    data->WriteAndShowResults(GetResultFileName(-1));
}

bool OpenWithConfiguredEditor(const std::string& file)
{
    // The editor gets the file as its one argument (no shell); an editor that was chosen but is not
    // there is reported rather than silently replaced, as the calculation's own opening does.
    return OpenInEditor(g_Options.EffectiveEditor(), file);
}

std::string StaleBookQuestion(const std::string& book)
{
    return "计算书“" + book + "”是此前一次计算的结果，与当前数据不符。是否仍要打开它？";
}

std::string CutBookQuestion(const std::string& book, const std::string& notice)
{
    return notice + "计算书“" + book + "”可能不是当前数据的计算结果。是否仍要打开它？";
}

void CGeneralView::OnViewResult()
{
    // Calculation books come as text under every output form: under output form 2 no structure's
    // Word books hold content of their own and none is written, so the text book is the one to read.
    // A book that is not there (a project without a file, or one never calculated) is not handed
    // to the editor: the user is told why.
    if (!HasValidPath()) {
        PromptMessage("当前项目没有计算书，请先计算。", MB_OK | MB_ICONWARNING);
        return;
    }
    const int form = GetProjectInfo().m_nOutputForm;
    const std::string book = GetResultFileName(form == 2 ? 0 : form);
    if (!QFileInfo::exists(QString::fromStdString(book))) {
        PromptMessage("计算书“" + book + "”不存在，请先计算。", MB_OK | MB_ICONWARNING);
        return;
    }
    // A book whose last write an earlier run left cut or failed (its older bytes kept aside, as the
    // start told) is named as such, with its copy; a book of other data (its last writing failed, or
    // the data were saved or edited since it was written) is never shown as this data's. Either
    // opens only when the user asks for it. Where the data file's bytes are still those this view
    // read or wrote, the book's calculation time tells a mere change of mode, owner or links of the
    // file from other data.
    std::string question;
    if (const std::string notice = InterruptedWriteNotice(book); !notice.empty()) {
        question = CutBookQuestion(book, notice);
    } else {
        const std::string calculationTime = DataFileAsTaken() ? GetProjectInfo().CalculationTimeText() : std::string();
        if (GetActiveDocument()->IsModified() || !BookIsOfDataFile(book, m_strPath, calculationTime))
            question = StaleBookQuestion(book);
    }
    // A suspect book opens only when the user asks for it: Enter, Esc and closing the box answer 否.
    if (!question.empty() && PromptMessage(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, "询问") != IDYES)
        return;
    OpenWithConfiguredEditor(book);
}

int CGeneralView::CheckServiceLink()
{
    if (!g_CalcService.IsConnected()) {
        PromptMessage("Korvi设计系统通讯连接失败！\r\n请检查网络是否通畅，如仍有问题请与技术人员联系！", MB_OK | MB_ICONERROR);
        return 99;
    }
    return 0;
}

bool CGeneralView::CheckValuesForCalculation() { return CGeneralView::CheckValuesForSave() && (!IsCreated() || CheckRelations()); }

bool CGeneralView::CheckValuesForSave() { return !IsCreated() || CheckNumberEdits(); }

std::vector<std::string> CGeneralView::ListValuesOutOfRange()
{
    std::vector<std::string> messages = ValuesOutOfRange();
    for (std::string& m : BrokenRelations())
        messages.push_back(std::move(m));
    return messages;
}

int CGeneralView::OnCalculate(int)
{
    if (!CheckValuesForCalculation())
        return CALC_REFUSED_VALUE;
    CTalvorDoc* doc = GetActiveDocument();
    if (HasValidPath()) {
        if (doc->IsModified() && PromptMessage(kSaveQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES)
            OnFileSave();
    } else if (PromptMessage("计算前请先保存数据文件，是否保存？", MB_YESNO | MB_ICONQUESTION) == IDYES) {
        SaveToChosenFile();
    }
    if (!IsSaved())
        return 2;
    int r = CheckServiceLink();
    if (r > 0)
        return r;
    theLog.SetMode(0, "");
    return 0;
}

void CGeneralView::SetModified(bool flag)
{
    GetActiveDocument()->SetModifiedFlag(flag);
    if (flag && IsCreated())
        EnableControl(1595, true);
}

void CGeneralView::SetCalculating(bool flag) { GetActiveDocument()->SetCalculating(flag ? 1 : 0); }

void CGeneralView::OnRadioClicked(int) { SetModified(true); }
void CGeneralView::OnCheckClicked(int) { SetModified(true); }
void CGeneralView::OnComboSelChange(int) { SetModified(true); }
void CGeneralView::OnEditChange(int) { SetModified(true); }

void CGeneralView::OnButtonClicked(int id)
{
    switch (id) {
    case 1593: OnDataCheck(); break;
    case 1594: OnProjectInfo(); break;
    case 1595:
        OnFileSave();
        if (IsCreated() && !GetActiveDocument()->IsModified())
            EnableControl(1595, false);
        break;
    case 1596:
        if (!IsPreviewDisabled())
            OnPreview();
        break;
    case 1597:
        if (!RefuseWhileCalculating())
            OnCalculate(0);
        break;
    case 1598: OnHelp(); break;
    default: SetModified(true); break;
    }
}

void CGeneralView::SetFileType(const std::string& typeName, const std::string& filter, const std::string& helpPage)
{
    m_strTypeName = typeName;
    m_strFilter = filter;
    CMainFrame* f = GetMainFrame();
    m_strHelpPath = (f ? f->m_strHelpFile : std::string()) + "::/主要功能/" + helpPage;
}

std::string CGeneralView::GetResultFileName(int form) const
{
    std::string name = m_strResultBase + "_" + m_strTypeName;
    if (form == 0 || form == 1)
        return name + ".txt";
    if (form == 2)
        return name + ".doc";
    return name;
}

void CGeneralView::RefreshInfoLabel()
{
    const TProjectInfo& info = const_cast<CGeneralView*>(this)->GetProjectInfo();
    std::string text;
    const std::string name = GetCodeName(info.m_nCodeIndex);
    if (info.m_nCodeIndex == 1) {
        CGeneralCodeContent* c = GetCodeContent(1);
        if (c)
            text = name + ":裂缝危害程度" + c->GetOptionText(33, info.m_nClass1) + ",荷载持续时间" +
                   c->GetOptionText(32, info.m_nClass2) + "," + c->GetOptionText(2, info.m_nOutputForm);
    } else {
        // The 2013 series shows the classes of the 2004 series.
        CGeneralCodeContent* c = GetCodeContent(0);
        if (c)
            text = name + ":环境类别" + Cp936Prefix(c->GetOptionText(29, info.m_nClass1), 4) +
                   ",安全等级" + Cp936Prefix(c->GetOptionText(30, info.m_nClass2), 4) + "," + c->GetOptionText(2, info.m_nOutputForm);
    }
    SetDlgItemText(997, text);
    SetDlgItemText(996, "Brantel设计研究院有限公司");
    m_logo.SetBitmapId(IDB_LOGO);
}

bool CGeneralView::CloseView()
{
    if (IsCalculating()) {
        PromptMessage(kCalculationRunningText, MB_OK | MB_ICONWARNING, "提醒");
        return false;
    }
    if (GetActiveDocument()->IsModified()) {
        if (PromptMessage(kSaveQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES) {
            OnFileSave();
            // The user wanted the data kept: a save that did not happen keeps the view open.
            if (GetActiveDocument()->IsModified())
                return false;
        }
    }
    SetModified(false);
    OnDestroy();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Calculation worker

bool CGeneralView::StartCalculation(const CalcWorker& worker)
{
    if (IsCalculating()) {
        PromptMessage(kCalculationRunningText, MB_OK | MB_ICONWARNING, "提醒");
        return false;
    }
    WaitForWorker();
    if (m_pProgress)
        m_pProgress->show();
    m_param = TCalcThreadParam();
    m_param.hView = this;
    m_param.strPath = m_strPath;
    m_param.strResultName = GetResultFileName(-1);
    m_param.strFilter = m_strFilter;
    m_param.strTypeName = m_strTypeName;
    m_param.pProgress = m_pProgress.get();
    m_param.nDesignCode = GetProjectInfo().m_nCodeIndex;
    m_param.options = g_Options;
    m_param.doneSent = std::make_shared<std::atomic<bool>>(false);
    SetCalculating(true);
    m_workerRunning = true;
    TCalcThreadParam param = m_param;
    m_worker = std::thread([this, param, worker] {
        try {
            worker(param);
        } catch (const std::exception& e) {
            RecordFault("计算过程中出现错误：" + ui::DescribeCurrentException());
            PromptMessage(std::string("计算过程中出现错误：") + UserMessageOf(e), MB_OK | MB_ICONERROR);
        } catch (...) {
            RecordFault("计算过程中出现错误：" + ui::DescribeCurrentException());
            PromptMessage("计算过程中出现错误！", MB_OK | MB_ICONERROR);
        }
        param.SendCalcDone();  // always delivered, once
        m_workerRunning = false;
    });
    return true;
}

int CGeneralView::CalculateOnWorker(const CalcWorker& worker, int flag)
{
    // One calculation per view at a time: the running one keeps its parameter block.
    if (RefuseWhileCalculating())
        return CALC_REFUSED_RUNNING;
    const int r = CGeneralView::OnCalculate(flag);
    if (r != 0)
        return r;
    if (!StartCalculation(worker))
        return CALC_REFUSED_RUNNING;
    return 1;
}

void CGeneralView::WaitForWorker()
{
    if (!m_worker.joinable())
        return;
    while (m_workerRunning)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    m_worker.join();
}

void CGeneralView::OnCalcStart()
{
    if (CMainFrame* f = GetMainFrame())
        f->OnCalcMessage(WM_CALC_START);
}

void CGeneralView::ResetAfterCalculation()
{
    SetCalculating(false);
    SetDlgItemText(1597, "计算");
    if (m_pProgress && m_pProgress->isVisible())
        m_pProgress->hide();
}

void CGeneralView::OnCalcDone()
{
    ResetAfterCalculation();
    if (CMainFrame* f = GetMainFrame())
        f->OnCalcMessage(WM_CALC_DONE);
}

// ---------------------------------------------------------------------------------------------

static CGeneralView* g_pWorkView = nullptr;

CGeneralView* GetWorkView() { return g_pWorkView; }
void SetWorkView(CGeneralView* view) { g_pWorkView = view; }
