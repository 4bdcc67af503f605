#pragma once

class QHBoxLayout;
class QLineEdit;
class QScrollBar;
class QWidget;

// A digits edit with its up-down buddy. The buddy steps the number within its
// range and follows the edit while the edit holds a number in that range; the
// edit itself takes any digits, so a page can refuse an entry out of range.
struct stSpinEdit
{
    QLineEdit *edit = nullptr;
    QScrollBar *spin = nullptr;
    QHBoxLayout *row = nullptr;
};
stSpinEdit MakeSpinEdit(QWidget *parent, int editId, int spinId, int minimum, int maximum, int maxDigits);

// The edit's text read as the lenient integer reading does ("12a" is 12, "" is 0).
int SpinEditValue(const stSpinEdit &spinEdit);
void SetSpinEditValue(const stSpinEdit &spinEdit, int value);
