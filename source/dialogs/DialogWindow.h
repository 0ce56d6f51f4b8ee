// The window of a dialog: a fixed window with the country shields of its type, two stars, a title, a description
// and the agree and decline buttons; raising it raises its shields and its shown stars with it.
#pragma once

#include <string>
#include <vector>

#include "gui/FixedWindow.h"
#include "gui/GuiEventHandler.h"

class CCountryTag;
class CDialogWindowType;
class CGameGuiManager;

class CDialogWindow : public CFixedWindow
{
public:
	CDialogWindow(const CDialogWindowType& type, CGameGuiManager& manager, CScene* parent);
	~CDialogWindow() override;

	// The shield shows the country's flag; the star is shown when showStar is set and from then on stays shown.
	void SetLeftShield(const CCountryTag& country, bool showStar);
	void SetRightShield(const CCountryTag& country, bool showStar);
	void SetTitle(const std::string& text);
	void SetDescription(const std::string& text);
	void SetAgreeText(const std::string& text);
	void SetDeclineText(const std::string& text);
	// The window with its children and shields; each star only while its flag is set.
	void Show() override;
	// Draws the window over its siblings, then its shields in order, then the shown stars, right before left.
	void BringToFront();
	// The window and its children go back to the GUI manager.
	void Release() override;

	CGuiObject* FindShield(const std::string& name) const;
	CGuiObject* FindStar(const std::string& name) const;
	bool IsLeftStarShown() const { return m_LeftStarShown; }
	bool IsRightStarShown() const { return m_RightStarShown; }

private:
	void SetShield(const std::string& shield, const std::string& star, const CCountryTag& country, bool showStar,
		bool& starShown);
	void SetText(const std::string& box, const std::string& text);
	void SetCaption(const std::string& button, const std::string& text);
	void ShowStar(const std::string& name, bool shown);
	void RaiseStar(const std::string& name);

	std::vector<std::string> m_ShieldNames;
	std::vector<CGuiObject*> m_Shields;
	bool m_LeftStarShown = false;
	bool m_RightStarShown = false;
	CGuiEventHandler m_FrontHandler;
};
