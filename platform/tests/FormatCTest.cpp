#include "platform/FormatC.h"

#include <clocale>
#include <cstdlib>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "testsupport/TestSupport.h"

TEST(FormatC, FormatsAnyLength)
{
    EXPECT_EQ(FormatC("%-.3fm", 1.5), "1.500m");
    EXPECT_EQ(FormatC("%s|%5d", "桥墩", 42), "桥墩|   42");
    const std::string big(5000, 'z');
    EXPECT_EQ(FormatC("<%s>", big.c_str()), "<" + big + ">");
    size_t used = 0;
    EXPECT_DOUBLE_EQ(StrToDoubleC("2.75kN", &used), 2.75);
    EXPECT_EQ(used, 4u);
}

namespace {

// Switches the process to a German locale (decimal comma): an installed one, else one compiled into
// `dir` with localedef. Returns false when neither is possible.
bool SetDecimalCommaLocale(const testsupport::TempDir& dir)
{
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8"})
        if (std::setlocale(LC_ALL, name))
            return true;
    const std::string cmd = "localedef -i de_DE -f UTF-8 '" + dir.File("de_DE.UTF-8") + "' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0)
        return false;
    setenv("LOCPATH", dir.Path().c_str(), 1);
    return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

}  // namespace

// A user interface that sets a locale with a decimal comma must not change files and books.
TEST(FormatC, IgnoresTheProcessLocale)
{
    const char* current = std::setlocale(LC_ALL, nullptr);
    const std::string saved = current ? current : "C";
    const char* oldLocPath = std::getenv("LOCPATH");
    const std::optional<std::string> savedLocPath = oldLocPath ? std::optional<std::string>(oldLocPath) : std::nullopt;
    testsupport::TempDir dir;
    if (!SetDecimalCommaLocale(dir))
        GTEST_SKIP() << "no German locale available";

    char buf[16];
    std::snprintf(buf, sizeof buf, "%.1f", 0.5);
    EXPECT_STREQ(buf, "0,5");  // the locale is really in force
    EXPECT_EQ(FormatC("%.2f", 3.25), "3.25");
    EXPECT_DOUBLE_EQ(StrToDoubleC("3.25"), 3.25);
    std::thread([] { EXPECT_EQ(FormatC("%.1f", 0.5), "0.5"); }).join();
    {
        CLocaleGuardC guard;
        std::snprintf(buf, sizeof buf, "%.1f", 0.5);
        EXPECT_STREQ(buf, "0.5");
    }
    std::snprintf(buf, sizeof buf, "%.1f", 0.5);
    EXPECT_STREQ(buf, "0,5");  // the guard gave the thread its locale back

    std::setlocale(LC_ALL, saved.c_str());
    if (savedLocPath)
        setenv("LOCPATH", savedLocPath->c_str(), 1);
    else
        unsetenv("LOCPATH");
}
