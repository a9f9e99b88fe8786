#include "Support/PrivateApplication.h"

#include <gmock/gmock.h>

namespace {

/// Lets no test leave its state to the next, in whatever order they run.
class CFreshStart : public testing::EmptyTestEventListener
{
public:
    explicit CFreshStart(CPrivateApplication& application) : m_application(application) {}

    void OnTestStart(const testing::TestInfo&) override { m_application.StartAfresh(); }

private:
    CPrivateApplication& m_application;
};

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    CPrivateApplication application(argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new CFreshStart(application));
    return RUN_ALL_TESTS();
}
