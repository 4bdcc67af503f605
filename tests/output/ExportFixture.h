/*
 * Gives the export tests one shared document and a byte-for-byte comparison with golden files.
 * SetUp first creates the functions, then links them with calls and lines, and only then edits
 * lines by index, since a call adds a line to its caller; the final Update comes after these
 * edits. Derived tests reach the functions through init, check and shared and may change them
 * before exporting. A mismatch is reported and its result kept, without ending the test.
 */
#pragma once

#include "docfile/ContentCompression.h"
#include "support/DocumentFixture.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A small document for the exports: the root calls "初期化" and "Check", both
// call the shared "共有"; "初期化" has a condition, an action, marks and an
// Fn line, a stored rich-text content and header fields.
class ExportFixture : public DocumentFixture
{
  protected:
    // Stored content as the rich-text control writes it.
    static constexpr char kRichContent[] =
        "{\\rtf1\\ansi\\ansicpg932\\deff0\\nouicompat\\deflang1033\\deflangfe1041{\\fonttbl{"
        "\\f0\\fnil\\fcharset128 "
        "\\'82\\'6c\\'82\\'72 \\'83\\'53\\'83\\'56\\'83\\'62\\'83\\'4e;}{\\f1\\fswiss\\fcharset0 Arial;}}\n"
        "{\\colortbl ;\\red255\\green0\\blue0;}\n{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \n"
        "\\pard\\f0\\fs21\\lang1041 \\'93\\'fa\\'96\\'7b\\'8c\\'ea \\cf1\\f1 Arial red\\cf0\\f0\\par\n}\n";

    void SetUp() override
    {
        DocumentFixture::SetUp();
        Root().Name = QStringLiteral("システム");
        init = &Create(QStringLiteral("初期化"));
        check = &Create(QStringLiteral("Check"));
        shared = &Create(QStringLiteral("共有"));
        Call(Root(), *init);
        Call(Root(), *check);
        // Parts are filled by position: the logic export shows part 0 as <温度> and part 2 as {高い}.
        AppendLine(*init, LineKind::If,
                   {QStringLiteral("温度"), QString(), QStringLiteral("高い"), QString()});
        AppendLine(*init, LineKind::Do,
                   {QStringLiteral("ファン"), QString(), QStringLiteral("回す"), QString()});
        AppendLine(*init, LineKind::EndIf, {});
        Call(*init, *shared);
        Call(*check, *shared);
        init->Lines[3].Parts[0].Text = shared->Name;
        check->Lines[0].Parts[0].Text = shared->Name;
        init->Lines[1].Top = 2;
        init->Lines[1].Mark = 1;
        // Two mark bits, 5 in all, for the case of a line with several marks.
        init->Lines[2].Mark = 1 | 4;
        init->Requirements = {QStringLiteral("R1"), QStringLiteral("R2")};
        init->EffectiveRequirements = init->Requirements;
        init->CodeSymbol = QStringLiteral("init");
        // Labels are fixed here, empty but for Check's, so that exports do not depend on what
        // creation put in them.
        for (CZupFunction *function : {&Root(), init, check, shared})
            function->UniqueLabel.clear();
        check->UniqueLabel = QStringLiteral("UL-7");
        // Braces are special characters in rich text, so a plain content that has them also
        // exercises the escaping.
        check->Contents = QStringLiteral("平文の内容\r\nsecond {line}");
        const QByteArray rich(kRichContent);
        init->CompressedContents = CompressContent(rich);
        init->OriginalSize = rich.size();
        Data().tivraNames.attributes[0].Attribute = QStringLiteral("要確認");
        Data().tivraNames.attributes[0].AttributeE = QStringLiteral("check");
        Data().tivraNames.attributes[0].ColorNo = 12;
        Data().tivraNames.attributes[0].Shape = 1;
        Holder().Update();
    }

    // An unreadable file counts as empty, so a result that has no golden file yet fails the
    // comparison and is kept for a look.
    static QByteArray ReadFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static QString Golden(const QString &name) { return ZupTestData("/export/") + name; }
    // Compares with the golden file; a differing result is left in the temporary
    // folder for a look.
    static void ExpectGolden(const QByteArray &actual, const QString &name)
    {
        const QByteArray expected = ReadFile(Golden(name));
        if (actual == expected)
            return;
        const QString kept = QDir::temp().filePath(QStringLiteral("zup-golden-") + name);
        QFile out(kept);
        if (out.open(QIODevice::WriteOnly))
            out.write(actual);
        ADD_FAILURE() << name.toStdString() << " differs from its golden file; the result is in "
                      << kept.toStdString();
    }

    CZupFunction *init = nullptr;
    CZupFunction *check = nullptr;
    CZupFunction *shared = nullptr;
};
