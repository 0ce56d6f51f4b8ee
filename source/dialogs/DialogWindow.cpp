/*
 * Extends a fixed window with shields, stars and named texts. The constructor tries to add an icon
 * for each shield name of the type and lets a press on the background raise the window. Shields
 * are found through two parallel lists, while stars, texts and buttons are looked up by name at
 * each use. SetShield stores the star flags that Show and BringToFront read later. Release has to
 * run while the background still exists, because it takes the press handler off again.
 */
#include "dialogs/DialogWindow.h"

#include "country/CountryTag.h"
#include "dialogs/DialogWindowType.h"
#include "dialogs/ElementLookup.h"
#include "dialogs/ViewContext.h"
#include "gui/Button.h"
#include "gui/DeclaredControls.h"
#include "gui/GuiControl.h"
#include "gui/Icon.h"
#include "gui/IconType.h"
#include "gui/WindowRoot.h"
#include "maprender/GameGuiManager.h"

CDialogWindow::CDialogWindow(const CDialogWindowType& type, CGameGuiManager& manager, CScene* parent)
	: CFixedWindow(type, manager, parent, manager.GetScreenSize())
	, m_ShieldNames(type.GetShieldNames())
	, m_FrontHandler(SGuiHandlers{.onPress = [this] { BringToFront(); }})
{
	for (const std::string& name : m_ShieldNames)
	{
		const CIconType* shieldType = type.FindShieldType(name);
		CGuiObject* shield = shieldType != nullptr ? AddIcon(*this, *shieldType, name, shieldType->GetPosition2D()) : nullptr;
		if (shield != nullptr)
			shield->Show();
		// A shield that could not be made is stored as null, so that m_Shields keeps the same
		// length and order as m_ShieldNames; FindShield uses one index for both.
		m_Shields.push_back(shield);
	}
	// A background that is not a button gets no handler, and pressing it then does not raise the
	// window through this path.
	if (auto* background = dynamic_cast<CButton*>(GetBackground()))
		background->GetListeners().Connect(&m_FrontHandler);
}

CDialogWindow::~CDialogWindow() = default;

void CDialogWindow::Release()
{
	// The manager may delete the background before the window: it lets go of the handler first.
	if (auto* background = dynamic_cast<CButton*>(GetBackground()))
		background->GetListeners().Disconnect(&m_FrontHandler);
	CFixedWindow::Release();
}

CGuiObject* CDialogWindow::FindShield(const std::string& name) const
{
	// The first match wins when a name occurs twice. Null means either an unknown name or a shield
	// that could not be made, so callers have to expect it.
	for (std::size_t i = 0; i < m_Shields.size(); ++i)
		if (m_ShieldNames[i] == name)
			return m_Shields[i];
	return nullptr;
}

CGuiObject* CDialogWindow::FindStar(const std::string& name) const
{
	return FindElement(*this, name);
}

void CDialogWindow::SetShield(const std::string& shield, const std::string& star, const CCountryTag& country,
	bool showStar, bool& starShown)
{
	CViewContext::SetFlagElement(FindShield(shield), country.GetIndex());
	// With showStar false only the flag changes here; a star already on screen is hidden by the
	// next Show, which reads the flag.
	starShown = showStar;
	if (showStar)
		ShowStar(star, true);
}

void CDialogWindow::SetLeftShield(const CCountryTag& country, bool showStar)
{
	SetShield("LeftShield", "LeftStar", country, showStar, m_LeftStarShown);
}

void CDialogWindow::SetRightShield(const CCountryTag& country, bool showStar)
{
	SetShield("RightShield", "RightStar", country, showStar, m_RightStarShown);
}

void CDialogWindow::SetText(const std::string& box, const std::string& text)
{
	SetElementText(FindElement(*this, box), text);
}

void CDialogWindow::SetTitle(const std::string& text)
{
	SetText("Title", text);
}

void CDialogWindow::SetDescription(const std::string& text)
{
	SetText("Description", text);
}

void CDialogWindow::SetCaption(const std::string& button, const std::string& text)
{
	// A missing button or one that is no control is skipped. The control's own font is passed back
	// in, so only the text changes.
	if (auto* control = dynamic_cast<CGuiControl*>(FindButton(button)))
		control->SetText(text, control->GetFont());
}

void CDialogWindow::SetAgreeText(const std::string& text)
{
	SetCaption("AgreeButton", text);
}

void CDialogWindow::SetDeclineText(const std::string& text)
{
	SetCaption("DeclineButton", text);
}

void CDialogWindow::ShowStar(const std::string& name, bool shown)
{
	if (CGuiObject* star = FindStar(name))
	{
		if (shown)
			star->Show();
		else
			star->Hide();
	}
}

void CDialogWindow::Show()
{
	// The base call shows the children too, so the stars are set after it; the other way round a
	// star whose flag is off could reappear.
	CFixedWindow::Show();
	ShowStar("RightStar", m_RightStarShown);
	ShowStar("LeftStar", m_LeftStarShown);
}

void CDialogWindow::RaiseStar(const std::string& name)
{
	if (CGuiObject* star = FindStar(name))
		star->SetRenderParent(&GetRoot());
}

void CDialogWindow::BringToFront()
{
	// What is raised later lies on top, so the window itself has to come first or it would cover
	// its shields and stars.
	CFixedWindow::BringToFront();
	for (const std::string& name : m_ShieldNames)
		RaiseChild(name);
	if (m_RightStarShown)
		RaiseStar("RightStar");
	if (m_LeftStarShown)
		RaiseStar("LeftStar");
}
