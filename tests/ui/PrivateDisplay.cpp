#include "ui/RealWindow.h"

#include <gtest/gtest.h>

namespace
{
// Before any test: a process that runs window tests gets a private X server; any other process
// gets a display name that cannot be opened, so that no test talks to someone else's X server.
class PrivateDisplay : public ::testing::Environment
{
public:
    void SetUp() override
    {
        if (runsWindowTests())
            UiTest::PrivateXServer::get();
        else
            UiTest::setDisplayVariable(":65000");
    }

private:
    static bool runsWindowTests()
    {
        const auto& unitTest = *::testing::UnitTest::GetInstance();
        for (int i = 0; i < unitTest.total_test_suite_count(); ++i)
        {
            const auto& suite = *unitTest.GetTestSuite(i);
            if (suite.should_run() && juce::String(suite.name()).endsWith(UiTest::windowSuiteSuffix))
                return true;
        }
        return false;
    }
};

[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment(new PrivateDisplay);
} // namespace
