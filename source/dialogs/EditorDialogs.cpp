/*
 * Joins the editor to a go-to box and a console by passing keys, output lines and updates on to
 * them.
 */
#include "dialogs/EditorDialogs.h"

#include "dialogs/ConsoleWindow.h"
#include "dialogs/GotoBox.h"
#include "dialogs/ViewContext.h"

// The context is built first because both tools are made from it; as the first member it is also
// destroyed last.
CEditorDialogs::CEditorDialogs(CIdler& idler, CGuiManager& gui, std::function<void(int)> goTo)
	: m_Context(std::make_unique<CViewContext>(idler, gui))
	, m_GotoBox(std::make_unique<CGotoBox>(*m_Context, std::move(goTo)))
	, m_Console(std::make_unique<CConsoleWindow>(gui, m_Context->GetGuiParent()))
{
}

bool CEditorDialogs::HandleConsoleKey(CInputEvent& event)
{
	return m_Console->HandleKey(event);
}

void CEditorDialogs::Print(const std::string& text)
{
	m_Console->AddOutputLine(text);
}

CEditorDialogs::~CEditorDialogs() = default;

void CEditorDialogs::ToggleGotoBox()
{
	if (m_GotoBox->IsVisible())
		m_GotoBox->Close();
	else
		m_GotoBox->Open();
}

void CEditorDialogs::Update()
{
	m_GotoBox->Update();
	// A closed console gets no updates, while the go-to box is updated either way.
	if (m_Console->IsOpen())
		m_Console->Update();
}

void CEditorDialogs::Install()
{
	// Only registers the maker; no tool exists until it is called.
	CEditorTools::SetMaker([](CIdler& idler, CGuiManager& gui, std::function<void(int)> goTo) -> std::unique_ptr<CEditorTools> {
		return std::make_unique<CEditorDialogs>(idler, gui, std::move(goTo));
	});
}
