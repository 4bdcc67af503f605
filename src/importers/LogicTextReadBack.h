#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// What a converter means one line of the logic text it writes to read back as: the logic
// text reader claims a line by the first keyword or mark it finds, so a name or a formula
// holding "else", "(:" or a bracket can make a line read as another kind, or with other
// texts. Converters check every line they write and refuse what would not read back.
struct stIntendedLogicLine
{
    uint8_t kind = 0;
    // The texts the line carries, by part number: the member is part 0, the state part 2;
    // the name a Fn line calls and the text of a comment stand as part 0.
    std::vector<std::pair<int, QString>> parts;
    // The signal kind an if or a Do line carries, when it is to be checked.
    std::optional<uint8_t> signalKind;
};

namespace LogicTextReadBack {

// A line that would open or close a source-text block, or that is more than one line.
bool BreaksTheLines(QStringView line);
// The line reads back as a heading: it switches the target of the lines after it.
bool ReadsAsHeading(QStringView line);
// The line reads back as a logic line of the kind meant, its texts as written: whole,
// or their start where the reader cut them to a part's limit.
bool ReadsAs(QStringView line, const stIntendedLogicLine &intended);
// The text a converter wrote into a CP932 logic text file as it was written, given what
// the file reads back as: CP932 writes some characters as codes that read back as others
// ("¥" as a backslash, "〜" as "～", "−" as "－", CodePage::Cp932ReadBack), and those come back
// as written. A character the code page lacks stays the "?" the file holds, as the writing
// told. A text read that is no reading of the one written is returned as read.
QString AsWritten(const QString &read, QStringView written);

} // namespace LogicTextReadBack
