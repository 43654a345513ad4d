// The navigator's tests run in one offscreen application with the platform
// brought up, so errors reach the application's default handler as they do
// in the programs.
#include "forms/forms.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    ::testing::InitGoogleTest(&argc, argv);
    vey::InitPlatform(argc, argv);
    return RUN_ALL_TESTS();
}
