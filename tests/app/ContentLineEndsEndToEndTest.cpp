// Looking at a unit function never changes it: in the running program the
// sample opens with the root's window, sentences go into the contents of
// unit functions whose windows are closed, and then every window is opened.
// The contents stay as they were, the document stays saved, and neither the
// printout nor the requirements server's text gets a stray carriage return.

#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "model/CDocumentData.h"
#include "settings/CNaturalSentencePage.h"
#include "support/DocumentOutputs.h"
#include "support/ModalScript.h"
#include "support/ShellSession.h"
#include "ui/CommandIds.h"

#include <QRegularExpression>

#include <gtest/gtest.h>
#include <map>

namespace {

struct stContent
{
    QString text;
    QByteArray rich;
    bool operator==(const stContent &) const = default;
};

std::map<uint64_t, stContent> Contents(CDocumentData &data)
{
    std::map<uint64_t, stContent> contents;
    for (auto &[id, function] : data.functionHolder.Functions())
        contents[id] = {function.Contents, function.CompressedContents};
    return contents;
}

// A line feed not preceded by a carriage return.
bool HasBareLineFeed(const QString &text)
{
    return text.contains(QRegularExpression(QStringLiteral("(^|[^\\r])\\n")));
}

using ContentLineEndsEndToEndTest = ShellSessionTest;

TEST_F(ContentLineEndsEndToEndTest, OpeningWindowsChangesNoContentAndOutputsHaveNoStrayCarriageReturn)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CDocumentData &data = GetDocumentData();
    // The sample keeps its root's content with bare line feeds, and opens with the root's window.
    ASSERT_NE(m_app->MainFrame()->FindFunctionWindow(data.functionHolder.GetRoot()), nullptr);
    CDocumentData file;
    ASSERT_EQ(CXmlSerializer(file).ReadDocument(m_path, 0), CXmlSerializer::Read);
    EXPECT_TRUE(Contents(data) == Contents(file)) << "the window opened at the start changed no content";
    EXPECT_FALSE(m_app->m_bModified);

    // Sentences for the root and every unit function below it, into their
    // contents; only the root's window is open.
    data.naturalSentence.Output = 0;
    data.naturalSentence.Scope = 2;
    {
        ModalScript script;
        script.Then([](QWidget *dialog) {
            ASSERT_NE(qobject_cast<CNaturalSentencePage *>(dialog), nullptr);
            qobject_cast<QDialog *>(dialog)->accept();
        });
        m_app->MainFrame()->OnCommand(MainCommand::GenerateNaturalLanguage);
        ASSERT_TRUE(script.Done());
    }
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    const std::map<uint64_t, stContent> written = Contents(data);
    for (const auto &[id, content] : written)
        EXPECT_FALSE(HasBareLineFeed(content.text)) << id << ": " << content.text.toStdString();

    int opened = 0;
    for (CZupFunction *function : FunctionsInOutlineOrder(data)) {
        if (m_app->MainFrame()->FindFunctionWindow(function))
            continue;
        ASSERT_NE(OpenFunctionWindow(*function), nullptr) << function->Name.toStdString();
        ++opened;
    }
    ASSERT_GT(opened, 2);
    QApplication::processEvents();
    EXPECT_TRUE(Contents(data) == written) << "opening the windows changed a content";
    EXPECT_FALSE(m_app->m_bModified);

    const stDocumentOutputs outputs = WriteDocumentOutputs(data);
    EXPECT_TRUE(outputs.printed.contains(QStringLiteral("確定"))) << "the sentences are printed";
    EXPECT_FALSE(outputs.printed.contains(u'\r')) << outputs.printed.toStdString();
    EXPECT_FALSE(outputs.requirements.contains(u'\r')) << outputs.requirements.toStdString();
    ASSERT_NO_FATAL_FAILURE(Close());
}

} // namespace
