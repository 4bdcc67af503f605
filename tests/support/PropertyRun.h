#pragma once

// Random runs of user steps in the running program. The suite runs a few
// seeds of a set length; an audit asks for more with <PREFIX>_SEEDS and
// <PREFIX>_STEPS, and the seed a failure names runs alone with <PREFIX>_SEED.

#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "docfile/CXmlSerializer.h"
#include "model/CDocumentData.h"
#include "support/ShellSession.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

// The part of the seeds one test runs: seeds shard + 1, shard + 1 + shards, and so on. A long
// property run spreads over several tests that run side by side, each well within the time a
// test may take on a busy machine.
struct stSeedShard
{
    int shard = 0;
    int shards = 1;

    bool Holds(int seed) const { return (seed - 1) % shards == shard; }
};

// Runs seed after seed of the shard until one gives a fault, which fails the test with the
// setting that runs that seed again.
inline void RunPropertySeeds(const QByteArray &prefix, int seeds, int steps,
                             const std::function<QString(unsigned seed, int steps)> &run,
                             stSeedShard shard = {})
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
        if (!shard.Holds(seed))
            continue;
        const QString fault = run(unsigned(seed), length);
        if (!fault.isEmpty()) {
            ADD_FAILURE() << prefix.constData() << "_SEED=" << seed << ": " << fault.toStdString();
            return;
        }
    }
}

// A session whose every seed starts the program anew on the sample as it
// comes, so that a seed runs alike alone; what a seed left unsaved goes with it.
class PropertySessionTest : public ShellSessionTest
{
  protected:
    // Opens what the steps drive, in the program just started.
    virtual void Open() = 0;

    // False, with the fault told, when the program or its window did not come.
    bool StartOnTheSample()
    {
        if (m_app) {
            m_app->m_bModified = false;
            Close();
        }
        QFile::remove(m_path);
        PrepareSampleCopy();
        Start();
        Open();
        return !HasFatalFailure();
    }
};

// The offscreen platform makes every window it shows the active one, a menu
// too, and gives nothing back when that closes: the user's next click on the
// frame does, and the keyboard goes back to the widget that had it there.
// False when the frame never became active.
inline bool GiveTheFrameTheKeyboardBack(QWidget *frame)
{
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget() ||
        QApplication::activeWindow() == frame)
        return true;
    frame->activateWindow();
    return QTest::qWaitForWindowActive(frame);
}

// A menu closed without a choice leaves the keyboard with the menu bar, as
// Escape in a menu does: a second Escape gives it back to where it was.
inline void LeaveTheMenuBar()
{
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus->inherits("QMenuBar"))
        QTest::keyClick(focus, Qt::Key_Escape);
}

// Ctrl+S where the keyboard is, then the unit function as the saved file holds
// it, read into file; null, with the fault told, when the save or the read failed.
inline const CZupFunction *SaveAndReadBack(CZUPApp &app, const QString &path, uint64_t id,
                                           CDocumentData &file, QString &fault)
{
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : app.MainFrame(), Qt::Key_S, Qt::ControlModifier);
    // As a process that opens the file begins: the tables the lines are laid out by come first.
    file.ResetToDefaults();
    const CZupFunction *saved = nullptr;
    if (app.m_bModified)
        fault = QStringLiteral("the save left the document modified");
    else if (CXmlSerializer(file).ReadDocument(path, 0) != CXmlSerializer::Read)
        fault = QStringLiteral("the saved file does not read");
    else if (!(saved = file.functionHolder.FindById(id)))
        fault = QStringLiteral("the saved file lacks the unit function");
    return saved;
}
