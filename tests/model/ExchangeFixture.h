/*
 * SetUp fills a new document in memory for each test and refreshes the outline last; a derived
 * fixture adds its own records on top and refreshes again. Bytes then take two routes: Written
 * sends a writer's output through a real file in the temporary folder and returns what landed
 * there, while ExpectGolden compares bytes with a stored file in the test data. WriteFile puts
 * given bytes into the same temporary folder and returns their path.
 */
#pragma once

// One small document for the exchange files (vocabulary, attributes,
// traceability, process matrix): three unit functions, requirement ids with
// one inherited, attributes, vocabulary with a negated state, and the
// characters CP932 writes differently from Qt's converter.

#include "docfile/CsvFileWriting.h"
#include "model/CCp932CsvWriter.h"
#include "model/CDocumentData.h"
#include "support/CRecordingServices.h"
#include "support/DocumentFixture.h"
#include "support/TestPaths.h"

#include <QFile>
#include <QTemporaryDir>

class ExchangeFixture : public DocumentFixture
{
  protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        m_services.documentPath = QStringLiteral("/home/user/自動販売機.zup");
        Data().header.Major = 1;
        Data().header.Minor = 5;
        // Down on and up off: both callees get the root's REQ-1 among their effective ids, and the
        // root gets none of theirs.
        Data().environment.InheritRequirementsDown = 1;
        Data().environment.InheritRequirementsUp = 0;
        Root().Name = QStringLiteral("自動販売機");
        m_coins = &Create(QStringLiteral("硬貨を受け取る"));
        m_display = &Create(QStringLiteral("表示を\"更新\"する"));
        Call(Root(), *m_coins);
        Call(Root(), *m_display);
        Root().Requirements = {QStringLiteral("REQ-1")};
        // A std::set<QString> holds these as A, a, b whatever the order written here, and keeps A
        // and a apart.
        m_coins->Requirements = {QStringLiteral("b"), QStringLiteral("A"), QStringLiteral("a")};
        m_coins->WorkNum.TypeNo = 1;
        m_coins->WorkNum.Type = QStringLiteral("FS");
        m_display->WorkNum.TypeNo = 2;
        m_display->WorkNum.Type = QStringLiteral("SE");
        AppendLine(*m_coins, LineKind::If,
                   {QStringLiteral("硬貨"), QStringLiteral("が"), QStringLiteral("¬投入済み"), QString()});
        AppendLine(*m_coins, LineKind::Do,
                   {QStringLiteral("表示"), QStringLiteral("を"), QStringLiteral("更新〜"), QString()});
        AppendLine(*m_coins, LineKind::Switch, {QStringLiteral("状態")});
        AppendLine(*m_coins, LineKind::Case, {QStringLiteral("待機")});
        AppendLine(*m_coins, LineKind::EndSw, {});
        Data().memberNames = {
            {QStringLiteral("硬貨"),
             QStringLiteral("投入された硬貨"),
             {{QStringLiteral("¬投入済み"), QStringLiteral("まだ−投入されていない")},
              {QStringLiteral("投入済み"), QString()}}},
            {QStringLiteral("表示"), QString(), {}},
        };
        Data().fuzzwords.words = {QStringLiteral("待機")};
        // Stays last: positions and inherited ids are worked out from the calls and requirements
        // set above.
        Holder().RecomputeOutline();
    }

    static QByteArray Golden(const QString &name)
    {
        QFile file(ZupTestData("/exchange/") + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Compares with the golden file; ZUP_UPDATE_GOLDEN=1 writes it instead (check the bytes by hand then).
    static void ExpectGolden(const QString &name, const QByteArray &bytes)
    {
        const QString path = ZupTestData("/exchange/") + name;
        // Only the presence of the variable counts, whatever its value, and a run that has it set
        // compares nothing.
        if (qEnvironmentVariableIsSet("ZUP_UPDATE_GOLDEN")) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
            return;
        }
        EXPECT_EQ(bytes, Golden(name)) << name.toStdString();
    }

    // The bytes the writer puts on disk.
    QByteArray Written(const CCp932CsvWriter &writer)
    {
        // The name is the same for each call, so a later call in one test writes over the earlier
        // file.
        const QString path = m_folder.filePath(QStringLiteral("out.csv"));
        const auto result = WriteCsvFile(writer, path);
        // EXPECT, not ASSERT: a fatal assertion returns without a value, which a function
        // returning QByteArray cannot do.
        EXPECT_TRUE(result.written);
        EXPECT_EQ(result.replaced, 0);
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString WriteFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    CRecordingServices m_services;
    QTemporaryDir m_folder;
    CZupFunction *m_coins = nullptr;
    CZupFunction *m_display = nullptr;
};
