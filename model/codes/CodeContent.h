#pragma once
// Design codes: the vocabulary lists (texts with their parallel integer codes), the concrete-grade
// tables with the user grades of the grade files, titles and material constants of one design code,
// and the selector `GetCodeContent`.
//
// Design-code index: 0 the Chinese 2004 series, 1 the Algerian rules, 2 the 2013 series (which follows
// the 2004-series rules: its object derives from the 2004-series object and shares its grade file and
// its list of concrete grades).
//
// Threads. Every list is prepared once, by the first `FillOptionLists` (at start-up, on the user
// interface thread), and is read-only afterwards; a later `FillOptionLists` keeps the prepared lists,
// so a calculation worker may "refill" while other threads read. The only list that changes after
// start-up is list 3 (the concrete grades): it is changed only on the user-interface thread (the
// thread that prepared the lists; calls from other threads are refused and logged) and is published
// as a new snapshot, so readers on other threads never see a half-changed list and references that
// `GetOptionList(3)` handed out stay valid (stale but whole) for the object's life.
// Calculations take the design-code index as a value and never read `g_nCurrentCode`, which is the
// user interface's current code.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CConcreteGradeStore;

// List numbers used by name elsewhere.
enum : int {
    CODE_LIST_CODE_NAME = 0,
    CODE_LIST_LIMIT_STATE = 1,
    CODE_LIST_OUTPUT_FORM = 2,
    CODE_LIST_CONCRETE = 3,
    CODE_LIST_STEEL = 4,
    CODE_LIST_BAR_DIAMETER = 5,
};

class CGeneralCodeContent {
public:
    CGeneralCodeContent();
    virtual ~CGeneralCodeContent();
    CGeneralCodeContent(const CGeneralCodeContent&) = delete;
    CGeneralCodeContent& operator=(const CGeneralCodeContent&) = delete;

    // Prepares the lists on the first call (the texts of lists 25-28 in every report language the code
    // has, and the user grades from the grade file); later calls keep the prepared lists.
    // language: 0 Chinese, 1 French (the language that `GetOptionList(list)` gives for lists 25-28 is
    // always 0; `GetOptionList(list, language)` gives the others).
    virtual void FillOptionLists(int language);
    // Appends a user grade (strength in 0.1 MPa) to list 3 with the text `GetConcreteGradeName`(code).
    // No range or duplicate check (the concrete dialog checks). User-interface thread only.
    virtual void AddConcreteGrade(int code);
    // Removes entry `index` of list 3 when it exists (fixed grades included; the dialog refuses those).
    // User-interface thread only. Entries behind it move up by one: the handler set with
    // `SetGradeListChangedHandler` is told, so that open projects keep their grades.
    virtual void RemoveConcreteGrade(int index);
    // Writes the user grades to the grade file (temporary file, then rename). Throws CFileException
    // when the file cannot be written; the lists stay unchanged.
    virtual void SaveConcreteGrades();
    // Replaces the user grades by those of the grade file. A missing file leaves the list as it is; a
    // damaged file (also one that goes on after its last pair) gives the complete pairs read before
    // the damage and a line in the log.
    // User-interface thread only.
    virtual void LoadConcreteGrades();
    virtual std::string GetConcreteGradeName(int code) const;
    virtual std::string GetCodeTitle(int index) const;
    virtual std::string GetCombinationName(int index) const;
    virtual double GetConcreteUnitWeight() const;        // kN/m3
    virtual double GetStiffnessReductionFactor() const;

    // The text and value lists. A list number outside the object's lists throws std::invalid_argument.
    // For lists 25-28 `language` picks the report language (0 Chinese, 1 French where the code has it).
    const std::vector<std::string>& GetOptionList(int list) const;
    const std::vector<std::string>& GetOptionList(int list, int language) const;
    const std::vector<int>& GetValueList(int list) const;
    // The value at index; 0 when index is outside the list. Throws for an invalid list number.
    int GetOptionValue(int list, int index) const;
    // The text at index; an empty text when index is outside the list. Throws for an invalid list.
    std::string GetOptionText(int list, int index) const;
    std::string GetOptionText(int list, int index, int language) const;

    // Number of lists (39 for the 2004 and 2013 series, 37 for the Algerian rules; 0 before filling).
    int GetListCount() const { return static_cast<int>(m_optionLists.size()); }
    // Number of fixed concrete grades at the head of list 3 (14, 11; 0 for the plain base).
    int GetFixedGradeCount() const;
    // Index of the first entry of list 3 whose value is `value`; -1 when absent.
    int FindConcreteGrade(int value) const;
    // The grade file's name ("JTG2004.concrete", "Algeria.concrete"; empty for the plain base) and its
    // full path (the per-user configuration folder unless a folder was set).
    std::string GetGradeFileName() const;
    std::string GetGradeFilePath() const;
    // Uses `folder` instead of the per-user configuration folder for the grade file (tests, tools).
    void SetGradeFolder(const std::string& folder);
    bool IsFilled() const { return m_filled; }
    // The grade table behind list 3 (shared by objects of one grade file; null for the plain base).
    std::shared_ptr<CConcreteGradeStore> GetGradeStore() const { return m_grades; }

    // A change of list 3 that moved or dropped entries (a removal, or a reload of the grade file after
    // the concrete dialog was cancelled). Open projects hold grade indexes: the handler set with
    // `SetGradeListChangedHandler` is told on the user-interface thread, so that they keep the grades
    // they refer to (an entry that is no longer listed can be added back with its old value).
    struct TGradeListChange {
        const CGeneralCodeContent* code;  // the object the change was asked of
        std::vector<int> oldValues;       // the values of list 3 before the change
        std::vector<int> newIndexOfOld;   // entry i before the change is entry newIndexOfOld[i] now; -1 gone
        // The index that entry `oldIndex` has now; -1 when it is no longer listed; indexes outside
        // the old list come back unchanged.
        int Remap(int oldIndex) const;
    };
    using GradeListChangedHandler = std::function<void(const TGradeListChange& change)>;
    static void SetGradeListChangedHandler(GradeListChangedHandler handler);

protected:
    // Sizes both arrays to `count` lists (only ever growing them; existing lists are kept).
    void SizeLists(int count);
    // Empties list `list` and fills it with the texts and values.
    void SetList(int list, std::vector<std::string> texts, std::vector<int> values);
    // Sets the text list of `list` for a report language other than 0 (lists 25-28).
    void SetLanguageTexts(int list, int language, std::vector<std::string> texts);
    // Base fill: the lists shared by every code (0, 2, 6-14, 17-19); sizes the arrays to 20 lists when
    // they are smaller, so that it never writes outside them.
    void FillSharedLists();
    // Called by subclasses at construction: list 3 comes from `store`.
    void AttachGrades(std::shared_ptr<CConcreteGradeStore> store);
    CConcreteGradeStore* Grades() const { return m_grades.get(); }
    // True when called on the thread that prepared the lists (or before any was prepared); else logs
    // `what` and returns false.
    bool OnOwnerThread(const char* what) const;
    void MarkFilled();

private:
    void CheckList(int list) const;

    std::vector<std::vector<std::string>> m_optionLists;
    std::vector<std::vector<int>> m_valueLists;
    // Texts of lists in report languages other than 0: [language - 1][list]; empty when the code has
    // none (then language 0's texts are given).
    std::vector<std::vector<std::vector<std::string>>> m_languageLists;
    std::shared_ptr<CConcreteGradeStore> m_grades;
    bool m_filled = false;
};

// Concrete grades that a data file brings along (a grade of the file that this installation lacks).
// While a scope is open on this thread they are held back: the record gets the index the grade will
// have, Commit adds them to their codes and saves the grade files, and a scope closed without Commit
// (a load that failed) drops them, so that a file that does not load never changes a grade file.
// Without a scope a grade is added and saved at once. A nested scope's Commit hands its grades to the
// scope around it.
class CGradeAdditionScope {
public:
    CGradeAdditionScope();
    ~CGradeAdditionScope();
    CGradeAdditionScope(const CGradeAdditionScope&) = delete;
    CGradeAdditionScope& operator=(const CGradeAdditionScope&) = delete;
    void Commit();

private:
    friend int AddFileConcreteGrade(CGeneralCodeContent& code, int value);
    struct TPending {
        CGeneralCodeContent* code;
        int value;
        int index;
    };
    std::vector<TPending> m_pending;
    CGradeAdditionScope* m_outer;
};

// The index of grade `value` (strength in 0.1 MPa) in list 3 of a prepared code: the grade's own
// index, else the one it gets when it is added (at once, or on the open scope's Commit).
int AddFileConcreteGrade(CGeneralCodeContent& code, int value);

// The design-code object of an index (0, 1, 2); null for any other index.
CGeneralCodeContent* GetCodeContent(int index);
// The name of design code `index` (0, 1, 2) wherever a project's design code is shown: the
// information label, the book headers, the dialogs. Needs no prepared object; an empty text for any
// other index. List 0 of every object holds only the first name (the code boxes of the dialogs).
std::string GetCodeName(int index);
// The index whose rules a design-code index follows: 0 for 0 and 2, 1 for 1, -1 for any other.
int GetRuleCodeIndex(int index);
// Start-up on the user-interface thread: `g_nCurrentCode` := 0, then the 2004-series, Algerian and
// 2013-series objects prepare their lists (language 0) and load their grade files, in this order.
void InitializeCodeContents();

// The current design code of the user interface (0 at start-up). Calculations get the project's
// design-code index as a value instead of reading this.
extern int g_nCurrentCode;

namespace JTG2004 {

class CCodeContentInJTG2004 : public CGeneralCodeContent {
public:
    CCodeContentInJTG2004();
    ~CCodeContentInJTG2004() override;

    void FillOptionLists(int language) override;
    void AddConcreteGrade(int code) override;
    void RemoveConcreteGrade(int index) override;
    void SaveConcreteGrades() override;
    void LoadConcreteGrades() override;
    std::string GetConcreteGradeName(int code) const override;  // "C%2d" / "C%2d.%1d"
    std::string GetCodeTitle(int index) const override;
    std::string GetCombinationName(int index) const override;
    double GetStiffnessReductionFactor() const override;      // 0.8

    // Material rules; strengths and moduli in kPa, fcu in MPa where named so.
    double GetConcreteModulus(int gradeIndex) const;
    double GetConcretePoissonRatio() const;
    double GetStrengthVariation(double fcuMPa) const;
    double GetBrittlenessFactor(double fcuMPa) const;
    double GetGradeStrengthR(double fcuKPa) const;
    double GetConcreteCharacteristicStrength(int gradeIndex, bool tensile) const;
    double GetConcreteDesignStrength(int gradeIndex, bool tensile) const;
    double GetConcreteShearModulus(int gradeIndex) const;
    double GetSteelCharacteristicStrength(int steelIndex) const;
    double GetSteelDesignStrength(int steelIndex) const;
    double GetSteelModulus(int steelIndex) const;
    double GetImportanceFactor(int safetyClass) const;
    double GetCrackWidthLimit(int environmentClass) const;  // mm

    // An object on the grade table `store` (the program's 2004 and 2013 objects share one).
    explicit CCodeContentInJTG2004(std::shared_ptr<CConcreteGradeStore> store);
};

// Traffic-load rules (no object needed).
double GetAxleLoad(int axle);                                     // kN
double GetWheelSpacing(int i);                                    // m
double GetLaneReductionFactor(int lanes, bool timesLanes = false);
double GetSpanReductionFactor(double L, bool timesLength = false);
double GetLaneWidth();                                            // 3.5 m
double GetLaneLoad(int loadClass);                                // kN/m
double GetLaneCount(double width, bool reduced = false, bool oneWay = false, bool byWheels = false);
double GetBrakingForce(const std::vector<double>& spans, int loadClass, double lanes);  // kN

}  // namespace JTG2004

namespace JTG2013 {

class CCodeContentInJTG2013 : public JTG2004::CCodeContentInJTG2004 {
public:
    CCodeContentInJTG2013();
    // Shares the grade table of `jtg2004` (one grade file, one list of grades in memory).
    explicit CCodeContentInJTG2013(const JTG2004::CCodeContentInJTG2004& jtg2004);
    explicit CCodeContentInJTG2013(std::shared_ptr<CConcreteGradeStore> store);
    ~CCodeContentInJTG2013() override;
};

}  // namespace JTG2013

namespace ALGERIA {

class CCodeContentInALGERIA : public CGeneralCodeContent {
public:
    CCodeContentInALGERIA();
    ~CCodeContentInALGERIA() override;

    void FillOptionLists(int language) override;
    void AddConcreteGrade(int code) override;
    void RemoveConcreteGrade(int index) override;
    void SaveConcreteGrades() override;
    void LoadConcreteGrades() override;
    std::string GetConcreteGradeName(int code) const override;  // "RN%2d" / "RN%2d.%1d"
    std::string GetCodeTitle(int index) const override;
    std::string GetCombinationName(int index) const override;
    double GetConcreteUnitWeight() const override;            // 25.0

    // Material rules (kPa unless named otherwise).
    double GetFcj(int gradeIndex, int ageDays) const;
    double GetFtj(double fcj) const;
    double GetConcreteStressLimit(double fcj) const;
    double GetConcreteModulus(double fcj, bool zero, int ageDays) const;
    double GetSteelModulus(int steelIndex = 0) const;
    double GetFe(int steelIndex) const;
    double GetPartialSafetyFactor(int materialKind, int situation) const;
    double GetDesignStrength(int materialKind, double fk, int variant, double gamma, double theta) const;
    int GetBarKind(double fe) const;
    double GetCrackingCoefficient(int barKind) const;
    double GetSteelStressLimit(double fe, double ftj, int crackingCase, int barKind) const;
};

}  // namespace ALGERIA

extern JTG2004::CCodeContentInJTG2004 g_CodeJTG2004;
extern ALGERIA::CCodeContentInALGERIA g_CodeAlgeria;
extern JTG2013::CCodeContentInJTG2013 g_CodeJTG2013;

// The n-th root with the sign rules of the design codes: 0 for x = 0; -r for odd positive n and
// negative x; -2^-32 (an undefined root) for even n and negative x.
double NthRoot(double x, int n);

// Material values of a design-code index (2 answers as 0), for callers that hold the index as a value.
// Concrete: the modulus of grade index `gradeIndex` of that code's list 3 (the Algerian rules at 28
// days); steel: the modulus of steel grade `steelIndex`. 0.0 for an unknown design-code index.
double GetConcreteModulusOf(int codeIndex, int gradeIndex);
double GetSteelModulusOf(int codeIndex, int steelIndex);
