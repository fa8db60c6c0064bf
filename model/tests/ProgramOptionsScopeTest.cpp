#include "model/ProgramOptions.h"

#include <gtest/gtest.h>
#include <thread>

// A calculation reads the options it was started with, whatever the user changes meanwhile.
TEST(ProgramOptionsScope, WorkerReadsItsOwnCopy)
{
    const TProgramOptions saved = g_Options;
    g_Options.options[4] = 1;
    TProgramOptions atStart = g_Options;

    std::thread worker([&] {
        CCalculationOptionsScope scope(atStart);
        g_Options.options[4] = 0;  // stands for the user's edit; here on this thread to keep it race-free
        EXPECT_EQ(CurrentOptions().options[4], 1);
        {
            TProgramOptions inner = atStart;
            inner.options[4] = 7;
            CCalculationOptionsScope nested(inner);
            EXPECT_EQ(CurrentOptions().options[4], 7);
        }
        EXPECT_EQ(CurrentOptions().options[4], 1);
    });
    worker.join();
    EXPECT_EQ(&CurrentOptions(), &g_Options);  // no scope on this thread
    g_Options = saved;
}
