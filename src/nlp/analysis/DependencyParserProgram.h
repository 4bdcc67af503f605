#pragma once

#include <QString>

// The program the natural-language analysis runs as its dependency parser: a user
// setting, by default the parser that ships beside this program.
inline constexpr char16_t kDependencyParserSetting[] = u"DependencyParserProgram";
inline constexpr char16_t kBundledParserName[] = u"zup-depparser";

QString GetDependencyParserProgram();
void SetDependencyParserProgram(const QString &path);
// The folder of the running program, with a trailing slash.
QString ProgramFolder();
