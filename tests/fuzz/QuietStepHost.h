#pragma once

#include "nlp/analyser/CStepHost.h"

// A step host that shows nothing, declines every question and never stops:
// the fuzz targets run the steps without anyone watching.
class CQuietHost : public CStepHost
{
  public:
    void ShowMessage(const QString &) override {}
    bool AskYesNo(const QString &) override { return false; }
    void SetProgress(int) override {}
    void SetStatus(const QString &) override {}
    void Report(const QString &) override {}
    bool TakeStopRequest() override { return false; }
};
