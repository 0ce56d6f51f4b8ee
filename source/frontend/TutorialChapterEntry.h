// One row of the tutorial's chapter list: a "tutorial_entry" window whose "chapter_button" shows the chapter's
// button text (or "TUT_CHAPTER" and the chapter's index) and selects the chapter.
#pragma once

#include "gui/GuiMemberCallback.h"
#include "gui/WindowHandle.h"

#include <string>

class CGuiControl;
class CTutorialChapter;
class CTutorialChapterScreen;

class CTutorialChapterEntry : public CWindowHandle
{
public:
	static constexpr const char* WINDOW_TYPE = "tutorial_entry";

	// The chapter of that number.
	CTutorialChapterEntry(CTutorialChapterScreen& screen, CGuiManager& manager, const CTutorialChapter& chapter, int number);
	~CTutorialChapterEntry() override;

	// The button's click.
	void OnClick();
	const std::string& GetTitle() const { return m_Title; }
	int GetNumber() const { return m_Number; }
	CGuiControl* GetButton() const { return m_Button; }

private:
	CTutorialChapterScreen& m_Screen;
	std::string m_Title;
	int m_Number;
	CGuiControl* m_Button = nullptr;
	CGuiMemberCallback<CTutorialChapterEntry> m_Callback;
};
