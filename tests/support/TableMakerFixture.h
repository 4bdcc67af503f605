#pragma once

// A document to write logic lines into, a folder for the files the makers write and the
// hand-written expected files of tests/data/tablemaker.

#include "platform/core/CodePage.h"
#include "support/DocumentFixture.h"
#include "support/TestPaths.h"

#include <QFile>
#include <QTemporaryDir>

class TableMakerFixture : public DocumentFixture
{
  protected:
    static void If(CZupFunction &f, const QString &member, const QString &state)
    {
        AppendLine(f, LineKind::If, {member, QStringLiteral("が"), state, QStringLiteral("ならば")});
    }
    static void Do(CZupFunction &f, const QString &member, const QString &state)
    {
        AppendLine(f, LineKind::Do, {member, QStringLiteral("を"), state, QStringLiteral("にする")});
    }
    static void While(CZupFunction &f, const QString &member, const QString &state)
    {
        AppendLine(f, LineKind::While, {member, QStringLiteral("が"), state, QStringLiteral("の間")});
    }
    // A for line: the start clause (member, state) and the loop condition (member, state).
    static void For(CZupFunction &f, const QString &startMember, const QString &startState,
                    const QString &loopMember, const QString &loopState)
    {
        AppendLine(f, LineKind::For,
                   {startMember, QStringLiteral("に"), startState, QStringLiteral("を代入し"), loopMember,
                    QStringLiteral("が"), loopState, QStringLiteral("の間"), startMember,
                    QStringLiteral("に"), QStringLiteral("1"), QStringLiteral("を加える")});
    }
    static void Switch(CZupFunction &f, const QString &member)
    {
        AppendLine(f, LineKind::Switch, {member, QStringLiteral("が")});
    }
    static void Case(CZupFunction &f, const QString &state)
    {
        AppendLine(f, LineKind::Case, {state, QStringLiteral("ならば")});
    }
    static void Mark(CZupFunction &f, uint8_t kind) { AppendLine(f, kind, {}); }

    QString OutPath(const QString &name) const { return m_out.filePath(name); }

    static QByteArray FileBytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static QString ExpectedPath(const QString &name) { return ZupTestData("/tablemaker/") + name; }
    static QByteArray Expected(const QString &name) { return FileBytes(ExpectedPath(name)); }
    // The written file equals the expected one byte for byte; the text is compared first
    // so that a difference reads as text.
    void ExpectFile(const QString &written, const QString &expectedName) const
    {
        const QByteArray actual = FileBytes(written);
        const QByteArray expected = Expected(expectedName);
        EXPECT_EQ(CodePage::FromCp932(actual).toStdString(), CodePage::FromCp932(expected).toStdString());
        EXPECT_EQ(actual, expected);
    }

    QTemporaryDir m_out;
};
