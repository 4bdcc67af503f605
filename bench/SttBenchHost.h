#pragma once

#include "model/CCoreServices.h"
#include "statetable/CSttHost.h"

#include <QDir>
#include <QTemporaryDir>

// What a state-transition table update asks of the application, for the benchmarks that
// run one without a window: the unit function as the active window's, every box answered
// Ok, nothing shown.
class CBenchSttServices : public CCoreServices
{
  public:
    explicit CBenchSttServices(CZupFunction *function) : m_function(function) {}
    void UpdateAllPanes() override {}
    Answer MessageBox(const QString &, Icon, Buttons) override { return Answer::Ok; }
    void AddResultLine(const QString &, uint64_t, int64_t) override {}
    void AddHeaderJumpLine(const QString &, uint64_t) override {}
    void ClearResults() override {}
    void CloseFunctionWindow(const CZupFunction *) override {}
    std::optional<ActiveWindow> ActiveFunctionWindow() const override
    {
        return ActiveWindow{m_function, false, {}};
    }

  private:
    CZupFunction *m_function;
};

// The pane: the table page goes into a folder of its own.
class CBenchSttHost : public CSttHost
{
  public:
    QString TablePath() const override { return QDir(m_folder.path()).filePath(QStringLiteral("stt.html")); }
    QString CssFileName() const override { return QStringLiteral("stt.css"); }
    void ShowTable() override {}
    void BeforeLogicChange(CZupFunction &) override {}
    void LogicLineChanged(CZupFunction &, qsizetype) override {}

  private:
    QTemporaryDir m_folder;
};
