#pragma once

// What the tests of long outputs share: unit functions added for a run long enough to
// bring up its progress window, and that window.

#include "model/CDocumentData.h"
#include "panes/CImportProgressDlg.h"

#include <QApplication>
#include <QString>

// Adds unit functions, each called by an Fn line of the caller and holding lines of logic.
inline void AddUnitFunctionsCalledBy(CFunctionHolder &holder, CZupFunction &caller, int count, int linesEach)
{
    for (int i = 0; i < count; ++i) {
        CZupFunction &callee =
            *holder.CreateRawFunction(QStringLiteral("added%1").arg(holder.Functions().size()));
        for (int line = 0; line < linesEach; ++line) {
            stLogicLine action;
            action.ConstNo = LineKind::Do;
            action.DataNum = 4;
            action.Parts[0].Text = QStringLiteral("member%1").arg(line);
            action.Parts[1].Text = QStringLiteral("を");
            action.Parts[2].Text = QStringLiteral("state%1").arg(line % 5);
            action.Parts[3].Text = QStringLiteral("とせよ");
            callee.Lines.append(action);
        }
        callee.LineCount = callee.Lines.size();
        stLogicLine call;
        call.ConstNo = LineKind::Fn;
        call.DataNum = 1;
        call.FunctionDescriptor = callee.InternalID;
        call.Parts[0].Text = callee.Name;
        caller.Lines.append(call);
        caller.Children.append(&callee);
    }
    caller.LineCount = caller.Lines.size();
}

// The progress window of a long run on the interface thread; null when none is up.
inline CImportProgressDlg *RunProgressWindow()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *progress = qobject_cast<CImportProgressDlg *>(window); progress && progress->isVisible())
            return progress;
    }
    return nullptr;
}
