/*
 * Keeps one window alive for a derived view and lets it react through virtual hooks. The derived
 * view calls CreateHiddenWindow, after which Open and Close only change visibility. A reload runs
 * the releasing hook, drops the old window, makes a new one, shows it and calls Refill.
 */
#include "warviews/BattleWindowView.h"

#include "dialogs/ViewContext.h"
#include "gui/FixedWindow.h"
#include "gui/GuiManager.h"
#include "gui/GuiType.h"

namespace
{
	std::string BattleWindowTypeFile(CViewContext& context, const char* typeName)
	{
		// An unknown window type gives an empty file name to listen to.
		const CGuiType* type = context.GetGui().FindType(typeName);
		return type != nullptr ? type->GetSourceFile() : std::string();
	}
}

// No window is made here, since a virtual call from this constructor would not reach the derived
// OnWindowCreated.
CBattleWindowView::CBattleWindowView(CViewContext& context, const char* windowType)
	: CFileReloadListener(BattleWindowTypeFile(context, windowType))
	, m_Context(context)
	, m_WindowType(windowType)
{
}

CBattleWindowView::~CBattleWindowView()
{
	if (m_Window != nullptr)
		m_Window->Release();
}

void CBattleWindowView::CreateHiddenWindow()
{
	CreateWindow();
	if (m_Window != nullptr)
		m_Window->Hide();
}

void CBattleWindowView::CreateWindow()
{
	m_Window = m_Context.GetGui().CreateWindow(m_WindowType, m_Context.GetGuiParent());
	if (m_Window != nullptr)
		OnWindowCreated();
}

bool CBattleWindowView::OnReload()
{
	// The hook runs while the old window still exists, so the derived view can let go of its
	// elements.
	OnWindowReleasing();
	if (m_Window != nullptr)
		m_Window->Release();
	// This overwrites the released pointer even when creation fails; m_Window is then null, which
	// Open, Close and the destructor allow for.
	CreateWindow();
	if (m_Window == nullptr)
		return false;
	m_Window->Show();
	Refill();
	return true;
}

void CBattleWindowView::Open()
{
	if (m_Window != nullptr)
		m_Window->Show();
}

void CBattleWindowView::Close()
{
	if (m_Window != nullptr)
		m_Window->Hide();
}

bool CBattleWindowView::IsOpen() const
{
	return m_Window != nullptr && m_Window->IsVisible();
}
