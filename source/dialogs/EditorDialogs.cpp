#include "dialogs/EditorDialogs.h"

#include "dialogs/GotoBox.h"
#include "dialogs/ViewContext.h"

CEditorDialogs::CEditorDialogs(CIdler& idler, CGuiManager& gui, std::function<void(int)> goTo)
	: m_Context(std::make_unique<CViewContext>(idler, gui))
	, m_GotoBox(std::make_unique<CGotoBox>(*m_Context, std::move(goTo)))
{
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
}

void CEditorDialogs::Install()
{
	CEditorTools::SetMaker([](CIdler& idler, CGuiManager& gui, std::function<void(int)> goTo) -> std::unique_ptr<CEditorTools> {
		return std::make_unique<CEditorDialogs>(idler, gui, std::move(goTo));
	});
}
