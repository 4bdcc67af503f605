#pragma once

#include "catalogue/CMessageCatalog.h"
#include "model/CDocumentData.h"

#include <gtest/gtest.h>

// A fresh document in the process's document data, with the id source
// reseeded, and small helpers to wire unit functions together.
class DocumentFixture : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        GetMessageCatalog().SetLanguage(1);
        ResetIdGenerator();
        GetDocumentData().ResetToDefaults();
    }

    static CDocumentData &Data() { return GetDocumentData(); }
    static CFunctionHolder &Holder() { return GetDocumentData().functionHolder; }
    static CZupFunction &Root() { return *Holder().GetRoot(); }

    static CZupFunction &Create(const QString &name) { return *Holder().CreateFunction(name); }

    // Places the callee as the caller's next child with the matching Fn line.
    static void Call(CZupFunction &caller, CZupFunction &callee, bool provisional = false)
    {
        caller.Children.append(&callee);
        AppendFnLine(caller, callee.InternalID, provisional);
    }

    static void AppendFnLine(CZupFunction &caller, uint64_t calleeId, bool provisional = false)
    {
        stLogicLine line;
        line.ConstNo = LineKind::Fn;
        line.DataNum = 1;
        line.FunctionDescriptor = calleeId;
        line.ProvisionalPlacement = provisional ? 1 : 0;
        caller.Lines.append(line);
    }

    static void AppendLine(CZupFunction &function, uint8_t kind, const QStringList &parts)
    {
        stLogicLine line;
        line.ConstNo = kind;
        line.DataNum = static_cast<uint8_t>(parts.size());
        for (qsizetype i = 0; i < parts.size(); ++i)
            line.Parts[i].Text = parts[i];
        function.Lines.append(line);
    }
};
