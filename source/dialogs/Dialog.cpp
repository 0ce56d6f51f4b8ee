/*
 * Ties a dialog to its window: the game GUI manager makes the window from a type name, and the two
 * buttons are connected to callbacks that run OnAgree and OnDecline. The dialog holds the window
 * until ReleaseWindow hands it back, and ReplaceWindow swaps it through the same connect and
 * release steps. A dialog may have no window at all, so the methods test the pointer before they
 * use it.
 */
#include "dialogs/Dialog.h"

#include "core/Log.h"
#include "gui/GuiManager.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/ViewContext.h"
#include "gui/GuiControl.h"
#include "maprender/GameGuiManager.h"

namespace
{
	CDialogWindow* MakeDialogWindow(CViewContext& context, const std::string& typeName)
	{
		CGameGuiManager* gui = context.GetGameGui();
		CFixedWindow* window = gui != nullptr ? gui->CreateDialogWindow(typeName, context.GetGuiParent()) : nullptr;
		// No game GUI, no window made and a window of another class all end as null here, with one
		// log line for the three cases.
		auto* dialogWindow = dynamic_cast<CDialogWindow*>(window);
		if (dialogWindow == nullptr)
			CLog("dialog", __LINE__, LOG_VANTOR_ERROR) << "No dialog window of type " << typeName << std::endl;
		return dialogWindow;
	}
}

// m_Window is declared before m_Context and so is initialised first; the maker therefore has to
// take the context parameter, not the member.
CDialog::CDialog(CViewContext& context, const std::string& windowTypeName)
	: m_Window(MakeDialogWindow(context, windowTypeName))
	, m_Context(context)
	, m_AgreeCallback(this, &CDialog::OnAgree)
	, m_DeclineCallback(this, &CDialog::OnDecline)
{
	ShowAndConnect();
}

CDialog::~CDialog()
{
	ReleaseWindow();
}

void CDialog::ShowAndConnect()
{
	if (m_Window == nullptr)
		return;
	m_Window->Show();
	if (CGuiControl* agree = GetAgreeButton())
		agree->Connect(&m_AgreeCallback);
	if (CGuiControl* decline = GetDeclineButton())
		decline->Connect(&m_DeclineCallback);
	m_Context.GetGui().HandReturnTo(*m_Window);
}

void CDialog::ReleaseWindow()
{
	if (m_Window == nullptr)
		return;
	// The callbacks are members of this dialog, so the buttons must let go of them before it is
	// destroyed. The buttons are looked up through m_Window, which is why this comes before the
	// release and the reset to null.
	if (CGuiControl* agree = GetAgreeButton())
		agree->Disconnect(&m_AgreeCallback);
	if (CGuiControl* decline = GetDeclineButton())
		decline->Disconnect(&m_DeclineCallback);
	m_Window->Hide();
	m_Window->Release();
	m_Window = nullptr;
}

bool CDialog::ReplaceWindow(const std::string& windowTypeName)
{
	CDialogWindow* window = MakeDialogWindow(m_Context, windowTypeName);
	if (window == nullptr)
		return false;
	// The new window already exists at this point, so a failure above leaves the old one
	// untouched. The old one must go before the assignment, as ReleaseWindow works on m_Window.
	ReleaseWindow();
	m_Window = window;
	ShowAndConnect();
	return true;
}

bool CDialog::IsActive() const
{
	// Kept apart from the test below so that an overridden IsValid runs even for a finished
	// dialog; testing m_Finished first would skip it.
	const bool valid = IsValid();
	return valid && !m_Finished;
}

void CDialog::SetPosition(SPoint position)
{
	if (m_Window != nullptr)
		m_Window->SetPosition(position);
}

void CDialog::BringToFront()
{
	if (m_Window != nullptr)
		m_Window->BringToFront();
}

SPoint CDialog::GetPosition() const
{
	return m_Window != nullptr ? m_Window->GetPosition() : SPoint();
}

void CDialog::Show()
{
	// The qualified name bypasses the override in CDialogWindow, which would set both stars by
	// their flags. ShowAndConnect does go through the override.
	if (m_Window != nullptr)
		m_Window->CFixedWindow::Show();
}

void CDialog::Hide()
{
	if (m_Window != nullptr)
		m_Window->Hide();
}

void CDialog::SetTitle(const std::string& text)
{
	if (m_Window != nullptr)
		m_Window->SetTitle(text);
}

void CDialog::SetDescription(const std::string& text)
{
	if (m_Window != nullptr)
		m_Window->SetDescription(text);
}

void CDialog::SetLeftShield(const CCountryTag& country)
{
	if (m_Window != nullptr)
		m_Window->SetLeftShield(country, false);
}

void CDialog::SetRightShield(const CCountryTag& country)
{
	if (m_Window != nullptr)
		m_Window->SetRightShield(country, false);
}

CGuiControl* CDialog::GetAgreeButton() const
{
	return m_Window != nullptr ? dynamic_cast<CGuiControl*>(m_Window->FindButton("AgreeButton")) : nullptr;
}

CGuiControl* CDialog::GetDeclineButton() const
{
	return m_Window != nullptr ? dynamic_cast<CGuiControl*>(m_Window->FindButton("DeclineButton")) : nullptr;
}
