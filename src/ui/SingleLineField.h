#pragma once

class QLineEdit;
class QWidget;

// Every single-line field of the program (names, keywords, particles, terms, labels,
// prefixes, requirement ids, quantifier words) holds one line of at most its limit. What
// comes in, typed, pasted, dropped or set, is cleaned (CleanSingleLine) before the field,
// its handlers or any check see it; a text longer than the limit is cut there, and a
// message says, in the language of the program, how much was cut.
void KeepSingleLine(QLineEdit &field, int limit);

// A dialog's edit (MakeLineEdit) that keeps a single line of at most the limit.
QLineEdit *MakeSingleLineEdit(QWidget *parent, int id, int limit);
