/*
 * Runs the window life shared by the tabs: create hidden, bind, fill, show, rebuild on reload and
 * release. The window may be null when its type can't be created, and the steps here check for
 * that. Derived views supply the content through Refresh, Update and BindControls.
 */
#include "panels/View.h"

#include "dialogs/HintManager.h"
#include "dialogs/ViewContext.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiManager.h"
#include "gui/GuiType.h"
#include "panels/CountryScreen.h"

namespace
{
	std::string FileOfType(CViewContext& context, const std::string& typeName)
	{
		const CGuiType* type = context.GetGui().FindType(typeName);
		return type != nullptr ? type->GetSourceFile() : std::string();
	}
}

CView::CView(CViewContext& context, const std::string& windowTypeName)
	: CFileReloadListener(FileOfType(context, windowTypeName))
	, m_CloseCallback(this, &CView::ClickClose)
	, m_Context(context)
	, m_WindowTypeName(windowTypeName)
{
	// BindControls is not called here, because a virtual call in this constructor would not reach
	// the derived class.
	CreateWindow(windowTypeName);
}

CView::~CView()
{
	CHintManager::GetInstance().UnbindHintButton(m_WindowTypeName);
	if (m_Window != nullptr)
		m_Window->Release();
}

void CView::CreateWindow(const std::string& typeName)
{
	m_Window = m_Context.GetGui().CreateWindow(typeName, m_Context.GetGuiParent());
	if (m_Window == nullptr)
		return;
	m_Window->Hide();
	if (auto* close = dynamic_cast<CGuiControl*>(m_Window->FindChild("close_button")))
		close->Connect(&m_CloseCallback);
	if (auto* help = dynamic_cast<CGuiControl*>(m_Window->FindChild(HELP_BUTTON)))
		CHintManager::GetInstance().BindHintButton(help, m_WindowTypeName);
}

bool CView::OnReload()
{
	Hide();
	// The name is copied before the release, since the old window can't be asked afterwards.
	// BindControls must follow CreateWindow to replace pointers into the released window.
	const std::string typeName = m_Window != nullptr ? m_Window->GetTypeName() : m_WindowTypeName;
	if (m_Window != nullptr)
		m_Window->Release();
	CreateWindow(typeName);
	BindControls();
	Show();
	return true;
}

void CView::Show()
{
	// Values are filled before the window appears. Both calls run even with a null window, so
	// derived views must cope with that.
	Refresh();
	Update();
	if (m_Window == nullptr)
		return;
	m_Window->Show();
	CHintManager::GetInstance().ShowHint(m_WindowTypeName, m_Window, false);
	if (CGuiObject* help = m_Window->FindChild(HELP_BUTTON); help != nullptr && CHintManager::GetInstance().AreHintsEnabled())
		help->Show();
}

void CView::Hide()
{
	if (m_Window != nullptr)
		m_Window->Hide();
}

bool CView::IsVisible() const
{
	return m_Window != nullptr && m_Window->IsVisible();
}

void CView::BringToFront()
{
	if (m_Window != nullptr)
		m_Window->BringToFront();
}

bool CView::OnCloseButton()
{
	if (m_Screen == nullptr || !m_Screen->IsOpen())
		return false;
	// Asking for the tab that is already current is the request to close it.
	m_Screen->OpenTab(m_Screen->GetCurrentIndex(), 0);
	return true;
}
