#pragma once

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CZUPDocManager.h"
#include "app/CZUPMultiDocTemplate.h"
#include "support/DocumentFixture.h"

#include <QApplication>

#include <memory>

// A shown main frame of 1400 by 900 whose document manager opens the unit
// functions' windows, on a fresh document with no header inputs or outputs.
class FunctionWindowFixture : public DocumentFixture
{
  protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        Data().headerIO.Input = 0;
        Data().headerIO.Output = 0;
        manager.AddDocTemplate(std::make_unique<CZUPMultiDocTemplate>());
        frame.resize(1400, 900);
        frame.show();
    }

    // The window opening the unit function makes active.
    CChildFrame *Open(CZupFunction &function)
    {
        manager.OpenFunctionWindow(&function);
        QApplication::processEvents();
        return frame.ActiveChildFrame();
    }

    CZUPDocManager manager;
    CMainFrame frame;
};
