// The front end's tutorial page: the chapters listed, the chosen one's title and description shown, and "play"
// preparing its game (the date or saved game, the player's country, a new random seed) and launching it in
// tutorial mode; "back" returns to the main menu.
#pragma once

#include "frontend/FrontEndPanel.h"
#include "gui/GuiMemberCallback.h"

#include <memory>
#include <string>
#include <vector>

class CFixedWindow;
class CGuiControl;
class CListBox;
class CTutorial;
class CTutorialChapter;
class CTutorialChapterEntry;

class CTutorialChapterScreen : public CFrontEndPanel
{
public:
	static constexpr const char* WINDOW_TYPE = "tutorial_panel";

	explicit CTutorialChapterScreen(CFrontEndIdler& owner);
	~CTutorialChapterScreen() override;

	// The front end makes this page with this maker.
	static void Install();

	// The local player joins the game to be.
	void Activate() override;
	void Open() override;
	void Close() override;

	// The chapter of that number (its place in index order, from 1) becomes the tutorial's chapter; a number that
	// names no chapter is refused.
	void SelectChapter(int number);
	void OnPlay();
	void OnBack();

	CFixedWindow* GetWindow() const { return m_Window; }
	const CTutorial& GetTutorial() const { return *m_Tutorial; }
	const std::vector<std::unique_ptr<CTutorialChapterEntry>>& GetEntries() const { return m_Entries; }

private:
	void Bind(const char* name, CGuiMemberCallback<CTutorialChapterScreen>& callback);
	void SetTexts(const std::string& title, const std::string& description);
	// The chapter's date, or its saved game, becomes the game's.
	void PrepareStart(const CTutorialChapter& chapter);
	CGuiControl* FindControl(const char* name) const;

	CFixedWindow* m_Window = nullptr;
	CListBox* m_List = nullptr;
	std::unique_ptr<CTutorial> m_Tutorial;
	std::vector<std::unique_ptr<CTutorialChapterEntry>> m_Entries;
	CGuiMemberCallback<CTutorialChapterScreen> m_BackCallback;
	CGuiMemberCallback<CTutorialChapterScreen> m_PlayCallback;
};
