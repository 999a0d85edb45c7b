// The widget tests' main: the real forms run on Qt's offscreen platform unless
// QT_QPA_PLATFORM says otherwise, both when CTest lists the tests and when it
// runs them.
#include "core/floating/checkedfloat.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    vesk::fp::ResetEnvironment();
    return RUN_ALL_TESTS();
}
