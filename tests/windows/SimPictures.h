#pragma once
// Pictures of a window against orvix-sim in the parameter's language (false: English, true: Chinese),
// to look at: written into the folder ORVIX_SCREENSHOT_DIR names.
#include <QDir>
#include <QString>
#include <gtest/gtest.h>

#include "common/AppTestUtil.h"

template <class Fixture> class SimPictures : public Fixture, public testing::WithParamInterface<bool> {
protected:
    // The pictures' folder made, the fixture started (Start()) and the parameter's language loaded.
    void StartInLanguage()
    {
        dir = qEnvironmentVariable("ORVIX_SCREENSHOT_DIR");
        QDir().mkpath(dir);
        ASSERT_NO_FATAL_FAILURE(this->Start());
        if (this->IsSkipped()) return;
        ASSERT_TRUE(LoadTestLanguage(this->GetParam()));
    }
    QString dir;
};
