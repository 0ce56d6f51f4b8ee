/*
 * Fills a list row's button with its chapter's text and passes a click to the chapter screen with
 * the row's number. The row keeps its own title and number and does not hold on to the chapter.
 */
#include "frontend/TutorialChapterEntry.h"

#include "frontend/TutorialChapter.h"
#include "frontend/TutorialChapterScreen.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "rules/Localise.h"

CTutorialChapterEntry::CTutorialChapterEntry(CTutorialChapterScreen& screen, CGuiManager& manager, const CTutorialChapter& chapter, int number)
	: CWindowHandle(manager, nullptr, WINDOW_TYPE)
	, m_Screen(screen)
	, m_Title(chapter.GetTitle())
	, m_Number(number)
	, m_Callback(this, &CTutorialChapterEntry::OnClick)
{
	m_Button = GetWindow() != nullptr ? dynamic_cast<CGuiControl*>(GetWindow()->FindChild("chapter_button")) : nullptr;
	if (m_Button == nullptr)
		return;
	m_Button->Connect(&m_Callback);
	const std::string text = chapter.GetButtonText().empty() ? Localise("TUT_CHAPTER") + std::to_string(chapter.GetIndex())
															  : LocaliseKey(chapter.GetButtonText());
	m_Button->SetText(text, nullptr);
}

CTutorialChapterEntry::~CTutorialChapterEntry()
{
	// The callback is a member of this entry, so the button must let go of it first.
	if (m_Button != nullptr)
		m_Button->Disconnect(&m_Callback);
}

void CTutorialChapterEntry::OnClick()
{
	m_Screen.SelectChapter(m_Number);
}
