#pragma once

#include <QString>

// What the dialogs of the Japanese-processing route share: the files the user
// chose and what the template and the steps made of them. The driver owns it;
// each step and dialog reads it and only the driver writes it.
struct stJpnRouteContext
{
    QString TemplateFolder; // the template's folder, without a trailing separator
    QString EditFilePath;
    QString IntermediateFilePath;
    QString LogicFilePath;
    QString AnalyzerCommand;
    QString ParserCommand;
    QString InputFilePath;
    QString TemplateFilePath;
    QString EvaluationFilePath;
};
