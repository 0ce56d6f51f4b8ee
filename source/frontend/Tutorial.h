// The tutorial: the chapters of every ".txt" file of the "tutorial" folder in index order, one of them current,
// moved on each frame of the game from page to page and from chapter to chapter until the last has ended. A
// minimised page leaves a button that brings it back.
#pragma once

#include "application/InGameTutorial.h"
#include "gui/GuiMemberCallback.h"

#include <memory>
#include <string>
#include <vector>

class CFixedWindow;
class CGuiControl;
class CTutorialChapter;

class CTutorial : public CInGameTutorial
{
public:
	static constexpr const char* FOLDER = "tutorial";
	static constexpr const char* MINIMISED_BUTTON_TYPE = "TutorialMinimizedButton";

	// The running game's tutorials are made by this one.
	static void Install();

	// Reads the chapters of the folder's files.
	explicit CTutorial(const std::string& folder = FOLDER);
	~CTutorial() override;
	CTutorial(const CTutorial&) = delete;
	CTutorial& operator=(const CTutorial&) = delete;

	// Clamped to the chapters there are; without chapters the tutorial is finished at once.
	void SetChapter(int position) override;
	bool Update() override;
	// False while the current page forbids pausing.
	bool IsPauseable() const override;
	bool GetTooltip(const CGuiObject& element, std::string& text) const override;
	// The minimised button's click: the page shows again.
	void RestorePage();

	int GetChapterCount() const { return static_cast<int>(m_Chapters.size()); }
	// The chapter of that number, 1-based; null outside 1 ... count.
	CTutorialChapter* GetChapter(int number) const;
	// Null before a chapter was set, and once the tutorial is finished.
	CTutorialChapter* GetCurrentChapter() const;
	int GetCurrentPosition() const { return m_Position; }
	bool IsFinished() const { return m_Finished; }
	CFixedWindow* GetMinimisedButton() const { return m_MinimisedButton; }

private:
	void Load(const std::string& folder);
	void MakeMinimisedButton();
	void ShowMinimisedButton(bool shown);
	// The game's menu or settings are open: nothing moves on.
	static bool IsMenuOpen();

	std::vector<std::unique_ptr<CTutorialChapter>> m_Chapters;
	int m_Position = -1;
	bool m_Finished = false;
	CFixedWindow* m_MinimisedButton = nullptr;
	CGuiControl* m_RestoreControl = nullptr;
	CGuiMemberCallback<CTutorial> m_RestoreCallback;
};
