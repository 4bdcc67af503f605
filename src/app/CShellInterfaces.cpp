/*
 * Builds the adapters along with the object and destroys them with it.
 */
#include "app/CShellInterfaces.h"

#include "app/CZUPApp.h"

CShellInterfaces::CShellInterfaces(CZUPApp &app) : m_app(app), m_editorShell(app), m_settingsFrame(app) {}

CShellInterfaces::~CShellInterfaces() = default;
