/*
 * Manages one small window that appears over another view and reports clicks on its controls.
 * Follow names the view, and Update then shows, moves or hides the window by whether that view is
 * shown. CreateWindow must have succeeded before anything can appear. The followed object isn't
 * owned, so it has to be alive at each Update or be dropped by Forget first.
 */
#include "dialogs/ExclamationOverlay.h"

#include "application/ElementScreenPosition.h"
#include "core/Log.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiManager.h"
#include "gui/GuiType.h"

CExclamationOverlay::CExclamationOverlay(CGuiManager& gui, const std::string& hintName,
	std::function<void(const std::string& mark, CGuiObject* overlay)> onClicked)
	: m_Gui(gui)
	, m_TypeName(hintName + SUFFIX)
	, m_OnClicked(std::move(onClicked))
	, m_Click(SGuiHandlers{.onClick = [this](CGuiObject* mark) { OnClicked(mark); }})
{
	// Only a known type has a source file to listen for, so an unknown one gets no reload
	// listener.
	if (const CGuiType* type = gui.FindType(m_TypeName))
		m_Reload = std::make_unique<CReload>(type->GetSourceFile(), *this);
}

CExclamationOverlay::~CExclamationOverlay() = default;

void CExclamationOverlay::CreateWindow()
{
	DestroyWindow();
	m_Window = m_Gui.FindType(m_TypeName) != nullptr ? m_Gui.CreateWindow(m_TypeName) : nullptr;
	if (m_Window == nullptr)
	{
		CLog("hint_manager", __LINE__, LOG_ERROR) << "Could not find exclamation overlay window: " << m_TypeName << std::endl;
		return;
	}
	BindControls(true);
	m_Window->SetTypeNameOverride(WINDOW_NAME);
	// Read before anything moves the window, while it still stands where its type puts it.
	m_Offset = m_Window->GetPosition();
	m_Window->Hide();
}

void CExclamationOverlay::DestroyWindow()
{
	if (m_Window == nullptr)
		return;
	BindControls(false);
	m_Window->Hide();
	m_Window->Release();
	m_Window = nullptr;
}

void CExclamationOverlay::BindControls(bool connect)
{
	for (CGuiObject* child : m_Window->GetChildrenInOrder())
	{
		if (auto* control = dynamic_cast<CGuiControl*>(child))
			connect ? control->Connect(&m_Click) : control->Disconnect(&m_Click);
	}
}

void CExclamationOverlay::OnClicked(CGuiObject* mark)
{
	if (mark != nullptr)
		m_OnClicked(mark->GetTypeName(), m_Window);
}

void CExclamationOverlay::Follow(CGuiObject* followed, bool followPosition)
{
	m_Followed = followed;
	m_Active = true;
	m_FollowPosition = followPosition;
}

void CExclamationOverlay::Forget()
{
	m_Active = false;
	m_Followed = nullptr;
}

void CExclamationOverlay::Show()
{
	if (m_Window != nullptr && !m_Window->IsShown())
	{
		m_Window->Show();
		m_Window->BringToFront();
	}
}

void CExclamationOverlay::Hide()
{
	if (m_Window != nullptr && m_Window->IsShown())
		m_Window->Hide();
}

bool CExclamationOverlay::IsShown() const
{
	return m_Window != nullptr && m_Window->IsShown();
}

void CExclamationOverlay::Update()
{
	if (m_Active && m_Followed != nullptr && m_Followed->IsShown())
	{
		Show();
		if (m_FollowPosition && m_Window != nullptr)
		{
			const SPoint at = GetElementScreenPosition(*m_Followed);
			// A view at 100, 50 with an offset of 10, 5 puts the window at 110, 55.
			m_Window->SetPosition(SPoint{at.x + m_Offset.x, at.y + m_Offset.y});
		}
		return;
	}
	Hide();
	Forget();
}

bool CExclamationOverlay::OnFileReload()
{
	const bool shown = IsShown();
	// CreateWindow replaces the window and hides the new one, so place and visibility are noted
	// first and put back after.
	const SPoint at = m_Window != nullptr ? m_Window->GetPosition() : SPoint();
	CreateWindow();
	if (m_Window == nullptr)
		return false;
	m_Window->SetPosition(at);
	if (shown)
		Show();
	else
		Forget();
	return true;
}
