#pragma once

#include "statetable/CSttHost.h"
#include "statetable/CXferZipc.h"
#include "statetable/SttScript.h"
#include "support/CRecordingServices.h"
#include "support/DocumentFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Records what an update asks of the pane and of the logic column; the
// table page goes into a folder of the test's own.
class CRecordingSttHost : public CSttHost
{
  public:
    QString TablePath() const override { return folder.filePath(QStringLiteral("stt.html")); }
    QString CssFileName() const override { return QStringLiteral("stt.css"); }
    void ShowTable() override { ++shown; }
    void BeforeLogicChange(CZupFunction &function) override { undoSteps.append(&function); }
    void LogicLineChanged(CZupFunction &function, qsizetype line) override { rewritten.append(line); }

    QTemporaryDir folder;
    int shown = 0;
    QList<CZupFunction *> undoSteps;
    QList<qsizetype> rewritten;
};

// A unit function in the active window, with lines written by AppendSttScript.
class SttFixture : public DocumentFixture
{
  protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        function = &Create(QStringLiteral("F"));
        services.activeWindow = CCoreServices::ActiveWindow{function, false, {}};
    }

    static void Write(CZupFunction &target, const QStringList &script) { AppendSttScript(target, script); }

    void Write(const QStringList &script) { Write(*function, script); }

    // Rows and columns of the last conversion, as "row,column:line text" of the action works.
    QStringList ActionPlaces() const
    {
        QStringList places;
        for (const stActionWork &work : xfer.Model.ActionWorks)
            places.append(
                QStringLiteral("%1,%2:%3").arg(work.Row).arg(work.Column).arg(work.Line->Parts[2].Text));
        return places;
    }

    QStringList EventNames() const
    {
        QStringList names;
        for (const stEventMember &member : xfer.Model.EventMembers)
            names.append(member.GetDisplayText());
        return names;
    }

    static QByteArray ReadFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }

    CRecordingServices services;
    CRecordingSttHost host;
    CXferZipc xfer{GetDocumentData(), &host};
    CZupFunction *function = nullptr;
};
