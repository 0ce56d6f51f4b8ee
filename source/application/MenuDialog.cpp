/*
 * Builds a two-button dialog around a window made from a named type and fills it by control name.
 * The constructor creates the window and connects the agree and decline handlers, which call the
 * virtual OnAgree and OnDecline; the destructor takes the handlers off again. A missing window or
 * control is passed over quietly, so a dialog without a window can still be called and does
 * nothing.
 */
#include "application/MenuDialog.h"

#include "country/CountryTag.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiKind.h"
#include "gui/TextBox.h"
#include "maprender/GameGuiManager.h"
#include "maprender/MaskedShieldObject.h"

namespace
{
CFixedWindow* MakeMenuDialogWindow(CGuiManager& gui, const std::string& type)
{
	CFixedWindow* window = nullptr;
	// The game's own dialog types come first; a plain window type of the same name is used only if
	// that gives no window.
	if (auto* game = dynamic_cast<CGameGuiManager*>(&gui); game != nullptr && game->FindType(type) != nullptr)
		window = game->CreateDialogWindow(type, nullptr);
	if (window == nullptr && gui.FindType(type) != nullptr)
		window = gui.CreateWindow(type);
	if (window != nullptr)
	{
		window->Show();
		gui.HandReturnTo(*window);
	}
	return window;
}
}

CMenuDialog::CMenuDialog(CGuiManager& gui, const std::string& windowType)
	: CPopup(MakeMenuDialogWindow(gui, windowType))
	, m_Agree(SGuiHandlers{.onActivate = [this] { OnAgree(); }})
	, m_Decline(SGuiHandlers{.onActivate = [this] { OnDecline(); }})
{
	if (GetWindow() == nullptr)
		return;
	if (auto* agree = dynamic_cast<CGuiControl*>(GetWindow()->FindButton("AgreeButton")))
		agree->Connect(&m_Agree);
	if (auto* decline = dynamic_cast<CGuiControl*>(GetWindow()->FindButton("DeclineButton")))
		decline->Connect(&m_Decline);
}

CMenuDialog::~CMenuDialog()
{
	if (GetWindow() == nullptr)
		return;
	// The handlers are members and die before the base class does, so they must leave the buttons
	// here, while both still exist.
	if (auto* agree = dynamic_cast<CGuiControl*>(GetWindow()->FindButton("AgreeButton")))
		agree->Disconnect(&m_Agree);
	if (auto* decline = dynamic_cast<CGuiControl*>(GetWindow()->FindButton("DeclineButton")))
		decline->Disconnect(&m_Decline);
}

void CMenuDialog::SetText(const char* name, const std::string& text) const
{
	if (auto* box = GetWindow() != nullptr ? dynamic_cast<CTextBox*>(GetWindow()->Find(GUI_KIND_TEXTBOX, name)) : nullptr)
		box->SetText(text);
}

std::string CMenuDialog::GetText(const char* name) const
{
	const auto* box = GetWindow() != nullptr ? dynamic_cast<CTextBox*>(GetWindow()->Find(GUI_KIND_TEXTBOX, name)) : nullptr;
	// An empty result means either an empty text or no such text box.
	return box != nullptr ? box->GetText() : std::string();
}

void CMenuDialog::SetCaption(const char* name, const std::string& text) const
{
	// The button's own font is handed back to it, so only the caption changes.
	if (auto* button = GetWindow() != nullptr ? dynamic_cast<CGuiControl*>(GetWindow()->FindButton(name)) : nullptr)
		button->SetText(text, button->GetFont());
}

void CMenuDialog::SetTitle(const std::string& text) const
{
	SetText("Title", text);
}

void CMenuDialog::SetDescription(const std::string& text) const
{
	SetText("Description", text);
}

std::string CMenuDialog::GetTitle() const
{
	return GetText("Title");
}

std::string CMenuDialog::GetDescription() const
{
	return GetText("Description");
}

void CMenuDialog::SetAgreeText(const std::string& text) const
{
	SetCaption("AgreeButton", text);
}

void CMenuDialog::SetDeclineText(const std::string& text) const
{
	SetCaption("DeclineButton", text);
}

void CMenuDialog::SetShields(const CCountryTag& country) const
{
	if (GetWindow() == nullptr)
		return;
	for (const char* name : {"LeftShield", "RightShield"})
		CMaskedShieldObject::ShowFlagOn(GetWindow()->FindChild(name), country.GetIndex());
}

void CMenuDialog::Centre(const CGuiManager& gui) const
{
	if (GetWindow() == nullptr)
		return;
	const SPoint screen = gui.GetScreenSize();
	const SPoint size = GetWindow()->GetSize();
	// On a 1024 by 768 screen a 400 by 300 window goes to (312, 234). A window larger than the
	// screen gets a negative position. The place is worked out once, so a later change of either
	// size needs another call.
	GetWindow()->SetPosition(SPoint{screen.x / 2 - size.x / 2, screen.y / 2 - size.y / 2});
}
