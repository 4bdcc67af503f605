#pragma once

class QWidget;

// The settings value that holds the user manual's address (a PDF document
// whose pages are addressed with "#page="); empty, the default, until the
// user enters it at the first help command.
inline constexpr char ManualAddressValue[] = "ManualAddress";

// The manual page that describes the window: a settings sheet by its active
// page, any other window by its class; 2, the manual's start, when none matches.
int GetManualPageForWindow(const QWidget *window);

// Opens the manual at the page through the desktop; without an address, asks
// for it first and keeps it.
void OpenManualPage(int page);
