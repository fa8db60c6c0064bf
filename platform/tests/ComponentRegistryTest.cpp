/*
 * Tests the component layer: the GUID text form, CVariant argument coercion, reading the registry
 * file, creating instances from registered libraries or from class objects registered in the
 * process, and the editor launcher. RegistryFixture points the registry at a file in a temporary
 * folder through the environment, so these tests never read or write the user's own registry.
 * CTestObject and CTestFactory form an in-process dispatch component; its live count and reference
 * counts show whether creation and CComPtr released everything they made. CPromptRecorder takes
 * the place of the message prompt, so failures are checked by their text.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/ComponentIds.h"
#include "platform/ComponentRegistry.h"
#include "platform/EditorLauncher.h"
#include "platform/Prompt.h"
#include "testsupport/TestSupport.h"

namespace {

// Points the registry at a file in a temporary folder for the life of the fixture.
class RegistryFixture : public ::testing::Test {
protected:
    // The reg folder is made first because the environment path lies inside it, and the ofstream
    // does not create folders.
    void WriteRegistry(const std::string& text) {
        mkdir(m_dir.File("reg").c_str(), 0755);
        std::ofstream(m_dir.File("reg/components.reg")) << text;
    }
    testsupport::TempDir m_dir;
    // Members are built in order, so m_dir already exists when its path is put into the
    // environment.
    testsupport::ScopedEnv m_registry{"TALVOR_REGISTRY", m_dir.File("reg/components.reg")};
};

// A component of the test process: a dispatch object with one read/write property (id 1) and one
// method (id 2) that adds an int and a double.
class CTestObject final : public IDispatch {
public:
    // Counts live instances, so a test can check that every created object was released.
    static std::atomic<int> s_live;
    CTestObject() { ++s_live; }
    ~CTestObject() { --s_live; }
    HRESULT QueryInterface(const IID& iid, void** object) override {
        if (iid == IID_IUnknown || iid == IID_IDispatch) {
            *object = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    uint32_t AddRef() override { return ++m_refs; }
    // The object deletes itself when its last reference goes.
    uint32_t Release() override {
        uint32_t n = --m_refs;
        if (n == 0)
            delete this;
        return n;
    }
    HRESULT Invoke(DISPID id, uint16_t flags, const CVariant* args, size_t argCount, CVariant* result) override {
        bool ok = true;
        switch (id) {
        case 1:
            // Property 1: a put needs exactly one argument that converts to double. Any other call
            // returns the current scale, written into result when result is given.
            if (flags & DISPATCH_PROPERTYPUT) {
                if (argCount != 1)
                    return DISP_E_BADPARAMCOUNT;
                double v = args[0].ToDouble(&ok);
                if (!ok)
                    return DISP_E_TYPEMISMATCH;
                m_scale = v;
                return S_OK;
            }
            if (result)
                *result = CVariant(m_scale);
            return S_OK;
        case 2: {
            if (argCount != 2)
                return DISP_E_BADPARAMCOUNT;
            // Both conversions share ok, so a failure in either gives DISP_E_TYPEMISMATCH. The
            // first argument goes through ToInt, so a value of 2.9 would count as 2.
            double sum = args[0].ToInt(&ok) + args[1].ToDouble(&ok);
            if (!ok)
                return DISP_E_TYPEMISMATCH;
            if (result)
                *result = CVariant(sum);
            return S_OK;
        }
        default: return DISP_E_MEMBERNOTFOUND;
        }
    }

private:
    std::atomic<uint32_t> m_refs{1};
    double m_scale = 1.0;
};
std::atomic<int> CTestObject::s_live{0};

class CTestFactory : public IClassFactory {
public:
    HRESULT QueryInterface(const IID& iid, void** object) override {
        if (iid == IID_IUnknown || iid == IID_IClassFactory) {
            *object = static_cast<IClassFactory*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    uint32_t AddRef() override { return ++m_refs; }
    // This Release never deletes, because the factory lives on the test's stack. Its count is
    // checked after revoking to show that the registry released every reference it took.
    uint32_t Release() override { return --m_refs; }
    // The new object starts with one reference, QueryInterface adds the caller's, and then the
    // object's own reference is dropped. On success the caller holds the only reference; on
    // failure the object deletes itself.
    HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** object) override {
        if (outer)
            return CLASS_E_NOAGGREGATION;
        auto* obj = new CTestObject;
        HRESULT hr = obj->QueryInterface(iid, object);
        obj->Release();
        return hr;
    }
    HRESULT LockServer(bool) override { return S_OK; }
    std::atomic<uint32_t> m_refs{1};
};

// A class id that only these tests register.
const CLSID kTestClass{0x01234567, 0x89AB, 0xCDEF, {1, 2, 3, 4, 5, 6, 7, 8}};

class CPromptRecorder : public IMessagePrompt {
public:
    int Show(const std::string& text, const std::string& caption, unsigned flags) override {
        texts.push_back(text);
        // Records each text and answers OK, so no dialog can block a test.
        return IDOK;
    }
    std::vector<std::string> texts;
};

}  // namespace

// Identifiers print in upper-case braced form, and parsing also accepts lower case. Parsing
// rejects text without braces, one digit short, with a non-hex digit, or with a wrong separator.
TEST(ComponentGuid, RegistryFormRoundTripsAndRejectsOtherText) {
    EXPECT_EQ(CLSID_Pictal.ToString(), "{13539D9F-21C4-423D-85B0-AE7A7D8CEC57}");
    EXPECT_EQ(DIID__DPictal.ToString(), "{9E2AB903-C75F-4F7F-81A4-4770DACD8FA4}");
    GUID g;
    ASSERT_TRUE(GUID::FromString("{13539d9f-21c4-423d-85b0-ae7a7d8cec57}", g));
    EXPECT_EQ(g, CLSID_Pictal);
    ASSERT_TRUE(GUID::FromString(CLSID_TalvorCalc.ToString(), g));
    EXPECT_EQ(g, CLSID_TalvorCalc);
    for (const char* bad : {"", "13539D9F-21C4-423D-85B0-AE7A7D8CEC57", "{13539D9F-21C4-423D-85B0-AE7A7D8CEC5}",
                            "{13539D9F-21C4-423D-85B0-AE7A7D8CEC5G}", "{13539D9F+21C4-423D-85B0-AE7A7D8CEC57}"}) {
        EXPECT_FALSE(GUID::FromString(bad, g)) << bad;
    }
}

// ToInt truncates 2.9 to 2, and true converts to 1. A string is not parsed as a number, a double
// does not become text, and an int does not become a pointer; each of these clears ok, which is
// reset to true before each one.
TEST(ComponentVariant, ConversionsFollowTheArgumentCoercion) {
    bool ok = true;
    EXPECT_EQ(CVariant(7).ToInt(&ok), 7);
    EXPECT_DOUBLE_EQ(CVariant(7).ToDouble(&ok), 7.0);
    EXPECT_EQ(CVariant(2.9).ToInt(&ok), 2);
    EXPECT_TRUE(CVariant(true).ToBool(&ok));
    EXPECT_EQ(CVariant(true).ToInt(&ok), 1);
    EXPECT_EQ(CVariant("图层1").ToString(&ok), "图层1");
    double pts[2] = {1, 2};
    EXPECT_EQ(CVariant(static_cast<const double*>(pts)).ToPointer(&ok), pts);
    EXPECT_TRUE(ok);
    EXPECT_EQ(CVariant("12").ToInt(&ok), 0);
    EXPECT_FALSE(ok);
    ok = true;
    CVariant(1.5).ToString(&ok);
    EXPECT_FALSE(ok);
    ok = true;
    CVariant(3).ToPointer(&ok);
    EXPECT_FALSE(ok);
}

TEST_F(RegistryFixture, PathFollowsTheEnvironment) {
    EXPECT_EQ(GetComponentRegistryPath(), m_dir.File("reg/components.reg"));
    // With the registry variable unset, the path falls under XDG_CONFIG_HOME.
    unsetenv("TALVOR_REGISTRY");
    testsupport::ScopedEnv xdg("XDG_CONFIG_HOME", "/cfg");
    EXPECT_EQ(GetComponentRegistryPath(), "/cfg/Talvor-S/components.reg");
}

TEST_F(RegistryFixture, UnregisteredAndBrokenLibrariesFailWithoutCrashing) {
    // obj starts out non-null, which shows that a failed creation sets it to nullptr.
    void* obj = reinterpret_cast<void*>(1);
    EXPECT_EQ(CoCreateInstance(kTestClass, nullptr, IID_IDispatch, &obj), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(obj, nullptr);

    // A registered library that no longer exists, and a file that is no library.
    const std::string notALibrary = m_dir.File("notalib.so");
    std::ofstream(notALibrary) << "plain text";
    WriteRegistry("; comment\n[" + kTestClass.ToString() + "]\nLibrary=" + m_dir.File("gone.so") +
                  "\njunk line\n[" + CLSID_Pictal.ToString() + "]\nLibrary=" + notALibrary + "\n[not a guid]\nLibrary=x\n");
    // The comment line, the junk line and the section whose name is no GUID are all skipped,
    // leaving the two valid entries in file order.
    auto entries = ReadComponentRegistry();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].library, m_dir.File("gone.so"));
    // A library that is gone and a file that is no library both give CO_E_DLLNOTFOUND.
    EXPECT_EQ(CoCreateInstance(kTestClass, nullptr, IID_IDispatch, &obj), CO_E_DLLNOTFOUND);
    EXPECT_EQ(CoCreateInstance(CLSID_Pictal, nullptr, IID_IDispatch, &obj), CO_E_DLLNOTFOUND);
    EXPECT_EQ(obj, nullptr);

    EXPECT_EQ(RegisterServer(m_dir.File("missing.so")), CO_E_DLLNOTFOUND);
    EXPECT_EQ(RegisterServer(notALibrary), CO_E_DLLNOTFOUND);
    // A real library without the exports.
    for (const char* lib : {"/lib/x86_64-linux-gnu/libz.so.1", "/usr/lib/x86_64-linux-gnu/libz.so.1"}) {
        if (access(lib, R_OK) == 0) {
            EXPECT_EQ(RegisterServer(lib), CO_E_ERRORINDLL);
            break;
        }
    }
    // None of the failures touched the registry.
    EXPECT_EQ(ReadComponentRegistry().size(), 2u);
}

TEST_F(RegistryFixture, ClassObjectsOfTheProcessCreateDispatchInstances) {
    // factory must outlive its registration, and it is revoked before the test returns.
    CTestFactory factory;
    uint32_t cookie = 0;
    ASSERT_EQ(CoRegisterClassObject(kTestClass, &factory, &cookie), S_OK);
    {
        CComPtr<IDispatch> disp;
        ASSERT_EQ(CoCreateInstance(kTestClass, nullptr, IID_IDispatch, disp.put()), S_OK);
        ASSERT_TRUE(disp);
        EXPECT_EQ(CTestObject::s_live.load(), 1);
        CVariant r;
        EXPECT_EQ(InvokeHelper(disp.get(), 1, DISPATCH_PROPERTYGET, &r), S_OK);
        EXPECT_DOUBLE_EQ(r.ToDouble(), 1.0);
        EXPECT_EQ(InvokeHelper(disp.get(), 1, DISPATCH_PROPERTYPUT, nullptr, {2.5}), S_OK);
        EXPECT_EQ(InvokeHelper(disp.get(), 1, DISPATCH_PROPERTYGET, &r), S_OK);
        EXPECT_DOUBLE_EQ(r.ToDouble(), 2.5);
        // Method 2 gives 2 + 0.5 = 2.5.
        EXPECT_EQ(InvokeHelper(disp.get(), 2, DISPATCH_METHOD, &r, {CVariant(2), CVariant(0.5)}), S_OK);
        EXPECT_DOUBLE_EQ(r.ToDouble(), 2.5);
        EXPECT_EQ(InvokeHelper(disp.get(), 2, DISPATCH_METHOD, &r, {CVariant(2)}), DISP_E_BADPARAMCOUNT);
        EXPECT_EQ(InvokeHelper(disp.get(), 2, DISPATCH_METHOD, &r, {CVariant("x"), CVariant(1.0)}), DISP_E_TYPEMISMATCH);
        EXPECT_EQ(InvokeHelper(disp.get(), 99, DISPATCH_METHOD, &r), DISP_E_MEMBERNOTFOUND);
        void* other = nullptr;
        // The object answers only to IUnknown and IDispatch, so asking for the class factory
        // interface fails and leaves other null.
        EXPECT_EQ(CoCreateInstance(kTestClass, nullptr, IID_IClassFactory, &other), E_NOINTERFACE);
        EXPECT_EQ(other, nullptr);
    }
    EXPECT_EQ(CTestObject::s_live.load(), 0);
    ASSERT_EQ(CoRevokeClassObject(cookie), S_OK);
    // A cookie is valid for only one revoke, and after revoking, the class is no longer found.
    EXPECT_EQ(CoRevokeClassObject(cookie), E_INVALIDARG);
    void* obj = nullptr;
    EXPECT_EQ(CoCreateInstance(kTestClass, nullptr, IID_IDispatch, &obj), REGDB_E_CLASSNOTREG);
    // The factory's count is back at its initial 1, so every reference that registration and
    // creation took was released.
    EXPECT_EQ(factory.m_refs.load(), 1u);
}

TEST_F(RegistryFixture, ShippedComponentsMissingBesideTheProgramAreReportedNotRegistered) {
    CPromptRecorder rec;
    // The recorder catches any prompt so that nothing is shown, and the old prompt is put back
    // afterwards.
    IMessagePrompt* old = SetMessagePrompt(&rec);
    // The temporary folder holds no shipped libraries, so registration fails and writes no entry.
    EXPECT_EQ(RegisterShippedComponents(m_dir.Path()), CO_E_DLLNOTFOUND);
    SetMessagePrompt(old);
    EXPECT_TRUE(ReadComponentRegistry().empty());
}

namespace {
std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

TEST(EditorLauncher, PassesTheFileAsOneArgumentWithoutAShell) {
    testsupport::TempDir dir;
    const std::string editor = dir.File("editor.sh");
    const std::string log = dir.File("args.txt");
    // The script logs its argument count and its first argument, so "1|" followed by the name
    // shows the file arrived as a single argument.
    std::ofstream(editor) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << log << "'\n";
    chmod(editor.c_str(), 0755);
    // The name holds a space, a semicolon, quotes and $(touch pwned); if a shell read it, a pwned
    // file would appear.
    const std::string file = dir.File("a b;$(touch pwned)'\".txt");
    ASSERT_TRUE(OpenInEditor(editor, file));
    // OpenInEditor can return before the script has written, so the log is polled for up to 200 ×
    // 10 ms.
    for (int i = 0; i < 200 && ReadAll(log).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(ReadAll(log), "1|" + file);
    EXPECT_NE(access(dir.File("pwned").c_str(), F_OK), 0);
}

// Whatever keeps the book from being shown is told, with the place where it was written: a chosen
// editor that is not there (never silently replaced by the desktop's opener), no opener, or an
// opener that ends with an error as it does without a desktop.
TEST(EditorLauncher, ABookThatCannotBeShownIsReportedWithItsPlace) {
    struct Case {
        const char* name;
        bool chosenEditorMissing;
        const char* opener;  // the xdg-open script on PATH, or none
        bool shown;
        const char* told;
    };
    const Case cases[] = {
        {"chosen editor missing", true, "#!/bin/sh\nexit 0\n", false, "找不到文本编辑器"},
        {"no opener", false, nullptr, false, "无法打开文件"},
        {"opener fails", false, "#!/bin/sh\nexit 3\n", false, "无法打开文件"},
        {"opener succeeds", false, "#!/bin/sh\nexit 0\n", true, nullptr},
    };
    // PATH is replaced with the case's folder, so only its xdg-open script (or none) can be found;
    // PATH is restored after each case.
    const char* path = std::getenv("PATH");
    const std::string oldPath = path ? path : "";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        if (c.opener) {
            std::ofstream(dir.File("xdg-open")) << c.opener;
            chmod(dir.File("xdg-open").c_str(), 0755);
        }
        setenv("PATH", dir.Path().c_str(), 1);
        CPromptRecorder rec;
        IMessagePrompt* old = SetMessagePrompt(&rec);
        const std::string book = dir.File("book.txt");
        // An empty editor name leaves the choice to the opener found on PATH.
        const bool shown = OpenInEditor(c.chosenEditorMissing ? dir.File("no-such-editor") : std::string(), book);
        SetMessagePrompt(old);
        setenv("PATH", oldPath.c_str(), 1);
        EXPECT_EQ(shown, c.shown);
        if (c.shown) {
            EXPECT_TRUE(rec.texts.empty());
            continue;
        }
        // Each failure gives exactly one prompt, which names the reason and the book's path, and
        // also names the editor when the chosen editor is missing.
        ASSERT_EQ(rec.texts.size(), 1u);
        EXPECT_NE(rec.texts[0].find(c.told), std::string::npos) << rec.texts[0];
        EXPECT_NE(rec.texts[0].find(book), std::string::npos) << rec.texts[0];
        if (c.chosenEditorMissing)
            EXPECT_NE(rec.texts[0].find("no-such-editor"), std::string::npos);
    }
}
