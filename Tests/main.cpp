#include "Support/PrivateApplication.h"

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    const CPrivateApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
