#pragma once

#include <QString>

// The morphological analyser that the conversion of Japanese prose runs. A
// document carries the path of one, and taking over another document's
// settings copies it, so a received document could choose which program runs.
// The program that runs is the user's own setting; a document that names
// another is shown to the user, and its program is used only once they confirm it.

// The user's analyser program from the settings store; "mecab", found on the
// search path, while the user has set none.
QString UserAnalyserProgram();
bool SetUserAnalyserProgram(const QString &program);

// The code page of the files the analyser reads and writes, the one its
// dictionary uses: "UTF-8" (the default) or "CP932".
QString UserAnalyserCodePage();
bool SetUserAnalyserCodePage(const QString &codePage);

// True when the document names a program and it is not the user's.
bool AnalyserProgramsDiffer(const QString &documentProgram, const QString &userProgram);

// The program to run: the user's, or the document's when it differs and the
// user confirms it. Without a user interface to ask, the user's.
QString ChooseAnalyserProgram(const QString &documentProgram);
