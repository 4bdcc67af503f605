#pragma once

class CEnvironmentSheet;

// The environment settings pages of the document's display, logic, same-name,
// template, terms and other settings, registered in their sheet order.
void RegisterEnvironmentPages(CEnvironmentSheet &sheets);
