#pragma once

// Random runs of user steps in the running program. The suite runs a few
// seeds of a set length; an audit asks for more with <PREFIX>_SEEDS and
// <PREFIX>_STEPS, and the seed a failure names runs alone with <PREFIX>_SEED.

#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "docfile/CXmlSerializer.h"
#include "model/CDocumentData.h"

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <QTest>

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

// Runs seed after seed until one gives a fault, which fails the test with the
// setting that runs that seed again.
inline void RunPropertySeeds(const QByteArray &prefix, int seeds, int steps,
                             const std::function<QString(unsigned seed, int steps)> &run)
{
    const auto setting = [&prefix](const char *suffix, int otherwise) {
        const QByteArray name = prefix + suffix;
        return qEnvironmentVariableIsSet(name.constData()) ? qEnvironmentVariableIntValue(name.constData())
                                                           : otherwise;
    };
    const int named = setting("_SEED", 0);
    const int last = named > 0 ? named : setting("_SEEDS", seeds);
    const int length = setting("_STEPS", steps);
    for (int seed = std::max(named, 1); seed <= last; ++seed) {
        const QString fault = run(unsigned(seed), length);
        if (!fault.isEmpty()) {
            ADD_FAILURE() << prefix.constData() << "_SEED=" << seed << ": " << fault.toStdString();
            return;
        }
    }
}

// Ctrl+S where the keyboard is, then the unit function as the saved file holds
// it, read into file; null, with the fault told, when the save or the read failed.
inline const CZupFunction *SaveAndReadBack(CZUPApp &app, const QString &path, uint64_t id,
                                           CDocumentData &file, QString &fault)
{
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : app.MainFrame(), Qt::Key_S, Qt::ControlModifier);
    const CZupFunction *saved = nullptr;
    if (app.m_bModified)
        fault = QStringLiteral("the save left the document modified");
    else if (CXmlSerializer(file).ReadDocument(path, 0) != CXmlSerializer::Read)
        fault = QStringLiteral("the saved file does not read");
    else if (!(saved = file.functionHolder.FindById(id)))
        fault = QStringLiteral("the saved file lacks the unit function");
    return saved;
}
