/*
 * Checks how KeepSingleLine treats a QLineEdit, both for text put in by insert and for text set
 * with setText. A listener on textEdited records what handlers get, and CRecordingServices gathers
 * the message about a cut text.
 */
#include "ui/SingleLineField.h"

#include "catalogue/CMessageCatalog.h"
#include "model/TextUtilities.h"
#include "support/CRecordingServices.h"

#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// Whatever way a text comes in, typed or pasted (insert) or set by the program.
TEST(SingleLineField, EveryTextThatComesInIsOneLineBeforeAnyHandlerSeesIt)
{
    // Breaks between words become one space and those at the ends go, so "i\r\nf" gives "i f" and
    // "\tterm\r\n" gives "term"; a bell inside a word goes without leaving a space.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("i\r\nf"), QStringLiteral("i f")},
        {QStringLiteral("\tterm\r\n"), QStringLiteral("term")},
        {QStringLiteral("a\u2028\u2029b"), QStringLiteral("a b")},
        {QStringLiteral("a\u0085b\u009B"), QStringLiteral("a b")},
        {QStringLiteral("be\u0007ll\u007F"), QStringLiteral("bell")},
        {QStringLiteral("\r\n"), QString()},
    };
    for (const auto &[input, expected] : cases) {
        SCOPED_TRACE(input.toStdString());
        QLineEdit field;
        KeepSingleLine(field, 64);
        QStringList edited;
        QObject::connect(&field, &QLineEdit::textEdited, [&edited](const QString &text) { edited.append(text); });
        field.insert(input);
        EXPECT_EQ(field.text(), expected);
        for (const QString &seen : edited)
            EXPECT_EQ(CleanSingleLine(seen), seen);
        // setText emits no textEdited, so this path is checked by the field's text alone.
        field.setText(input);
        EXPECT_EQ(field.text(), expected);
    }
}

TEST(SingleLineField, ATextLongerThanTheFieldIsCutWithAWordThatSaysHowMuch)
{
    CMessageCatalog &catalog = GetMessageCatalog();
    const int language = catalog.GetLanguage();
    // Of 10000 characters 256 are kept, which leaves 9744 cut.
    const std::pair<int, QString> expected[] = {
        {1, QStringLiteral("この欄には 256 文字までしか入らないため、末尾の 9744 文字を切り捨てました。")},
        {0, QStringLiteral("This field holds at most 256 characters: the last 9744 characters of the text were cut.")},
    };
    for (const auto &[inLanguage, told] : expected) {
        catalog.SetLanguage(inLanguage);
        CRecordingServices services;
        QLineEdit field;
        KeepSingleLine(field, 256);
        field.insert(QString(10000, u'x'));
        EXPECT_EQ(field.text(), QString(256, u'x'));
        EXPECT_TRUE(services.messages.isEmpty()) << "told once the field has taken the text";
        // The message waits for the event loop, so it arrives only when events are processed.
        QApplication::processEvents();
        ASSERT_EQ(services.messages.size(), 1);
        EXPECT_EQ(services.messages[0].text, told);
    }
    // The catalogue is shared, so the language would otherwise carry over into later tests.
    catalog.SetLanguage(language);
}

} // namespace
