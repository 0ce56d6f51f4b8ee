/*
 * Reads chapters from script files and leads the player through them page by page. Update drives
 * this: it steps the current chapter, moves to the next one when Step reports the end, and then
 * makes the page and the restore button agree with the minimised state. The position starts at -1,
 * so Update has no chapter to step until SetChapter has been called. Once the last chapter ends,
 * the finished flag makes GetCurrentChapter return null, and the other methods then find no page.
 */
#include "frontend/Tutorial.h"

#include "application/InGameIdler.h"
#include "core/VirtualFileSystem.h"
#include "frontend/TutorialChapter.h"
#include "frontend/TutorialHelpers.h"
#include "frontend/TutorialPage.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiManager.h"
#include "rules/DataFile.h"
#include "rules/Localise.h"
#include "script/ScriptReader.h"
#include "script/Token.h"

#include <algorithm>

namespace
{
constexpr const char* TUTORIAL_RESTORE_BUTTON = "maximise_button";
constexpr const char* TUTORIAL_MAXIMISE_TOOLTIP = "TUT_BAS_MAXIMISE_BUTTON";
}

void CTutorial::Install()
{
	CInGameTutorial::SetMaker([] { return std::make_unique<CTutorial>(); });
}

CTutorial::CTutorial(const std::string& folder)
	: m_RestoreCallback(this, &CTutorial::RestorePage)
{
	Load(folder);
}

CTutorial::~CTutorial()
{
	// The pages' windows go with the chapters.
	m_Chapters.clear();
	// The callback is a member of this object, so the control must drop it before the object goes,
	// and before its window is released.
	if (m_RestoreControl != nullptr)
		m_RestoreControl->Disconnect(&m_RestoreCallback);
	if (m_MinimisedButton != nullptr)
	{
		m_MinimisedButton->Hide();
		m_MinimisedButton->Release();
	}
}

void CTutorial::Load(const std::string& folder)
{
	std::vector<std::string> files;
	if (CVirtualFileSystem::IsStarted())
		CVirtualFileSystem::GetFiles(folder.c_str(), files, ".txt", nullptr);
	std::sort(files.begin(), files.end());
	MakeMinimisedButton();
	for (const std::string& file : files)
	{
		ReadDataFile(folder + "/" + file, "tutorial", [this](CScriptReader& reader) {
			while (reader.ReadStatement())
			{
				// A statement whose value is not a block is skipped, and reading goes on with the
				// next one.
				if (reader.GetValue().type != TOKEN_OPEN_BRACE)
				{
					reader.SkipUnexpected();
					continue;
				}
				m_Chapters.push_back(std::make_unique<CTutorialChapter>());
				reader.ReadObject(*m_Chapters.back());
				m_Chapters.back()->Build();
			}
		});
	}
	// The indices only set the order: chapters with 10, 20 and 40 become numbers 1, 2 and 3.
	std::sort(m_Chapters.begin(), m_Chapters.end(), [](const auto& a, const auto& b) { return a->GetIndex() < b->GetIndex(); });
}

void CTutorial::MakeMinimisedButton()
{
	CGuiManager* gui = GetGuiManager();
	// Without a GUI or this window type both pointers stay null, which their users check for.
	if (gui == nullptr || gui->FindType(MINIMISED_BUTTON_TYPE) == nullptr)
		return;
	m_MinimisedButton = gui->CreateWindow(MINIMISED_BUTTON_TYPE);
	if (m_MinimisedButton == nullptr)
		return;
	m_MinimisedButton->BringToFront();
	m_MinimisedButton->Hide();
	m_RestoreControl = dynamic_cast<CGuiControl*>(m_MinimisedButton->FindChild(TUTORIAL_RESTORE_BUTTON));
	if (m_RestoreControl != nullptr)
		m_RestoreControl->Connect(&m_RestoreCallback);
}

CTutorialChapter* CTutorial::GetChapter(int number) const
{
	return number >= 1 && number <= GetChapterCount() ? m_Chapters[static_cast<std::size_t>(number - 1)].get() : nullptr;
}

CTutorialChapter* CTutorial::GetCurrentChapter() const
{
	return m_Finished ? nullptr : GetChapter(m_Position + 1);
}

void CTutorial::SetChapter(int position)
{
	if (m_Chapters.empty())
	{
		m_Finished = true;
		return;
	}
	// With three chapters, 7 becomes 2 and -4 becomes 0. The list must not be empty here, as the
	// upper bound would be -1.
	position = std::clamp(position, 0, GetChapterCount() - 1);
	m_Finished = false;
	// The old page is hidden before the position changes, while the position still leads to it.
	if (CTutorialChapter* current = GetChapter(m_Position + 1); current != nullptr && current->GetCurrentPage() != nullptr)
		current->GetCurrentPage()->Hide();
	m_Position = position;
	m_Chapters[static_cast<std::size_t>(position)]->SetPage(1);
}

bool CTutorial::IsMenuOpen()
{
	const CInGameIdler* game = NTutorial::GetGame();
	return game != nullptr && (game->IsMenuShown() || game->IsSettingsMenuOpen());
}

bool CTutorial::Update()
{
	CTutorialChapter* chapter = GetCurrentChapter();
	// This comes before Step, so a chapter stands still under a menu; its page shows again on the
	// first update after the menu closes, unless minimised.
	if (IsMenuOpen())
	{
		if (chapter != nullptr && chapter->GetCurrentPage() != nullptr)
			chapter->GetCurrentPage()->Hide();
		return m_Finished;
	}
	if (chapter == nullptr)
		return m_Finished;
	if (chapter->Step())
	{
		if (m_Position + 1 >= GetChapterCount())
		{
			m_Finished = true;
			ShowMinimisedButton(false);
			return true;
		}
		SetChapter(m_Position + 1);
		// The pointer still refers to the chapter that ended, so it is fetched again.
		chapter = GetCurrentChapter();
	}
	ShowMinimisedButton(chapter->IsPageMinimised());
	if (!chapter->IsPageMinimised() && chapter->GetCurrentPage() != nullptr)
		chapter->GetCurrentPage()->Show();
	return m_Finished;
}

void CTutorial::ShowMinimisedButton(bool shown)
{
	// Update calls this each frame; leaving when nothing changes keeps the button from being
	// raised every time.
	if (m_MinimisedButton == nullptr || m_MinimisedButton->IsVisible() == shown)
		return;
	if (shown)
	{
		m_MinimisedButton->Show();
		m_MinimisedButton->BringToFront();
	}
	else
		m_MinimisedButton->Hide();
}

void CTutorial::RestorePage()
{
	CTutorialChapter* chapter = GetCurrentChapter();
	CTutorialPage* page = chapter != nullptr ? chapter->GetCurrentPage() : nullptr;
	if (page == nullptr || !page->IsMinimised())
		return;
	// The qualified call runs the base window's Show, not an override in the page. The button
	// itself goes at the next Update.
	page->CTutorialWindow::Show();
	page->SetMinimised(false);
}

bool CTutorial::IsPauseable() const
{
	const CTutorialChapter* chapter = GetCurrentChapter();
	const CTutorialPage* page = chapter != nullptr ? chapter->GetCurrentPage() : nullptr;
	return page == nullptr || page->GetEffect().IsPauseable();
}

bool CTutorial::GetTooltip(const CGuiObject& element, std::string& text) const
{
	if (m_RestoreControl != nullptr && &element == m_RestoreControl)
	{
		text = Localise(TUTORIAL_MAXIMISE_TOOLTIP);
		return true;
	}
	const CTutorialChapter* chapter = GetCurrentChapter();
	const CTutorialPage* page = chapter != nullptr ? chapter->GetCurrentPage() : nullptr;
	// No page and an element that is no option button both give -1, and the text is then left
	// untouched.
	const int index = page != nullptr ? page->FindOptionButton(element) : -1;
	if (index < 0)
		return false;
	text = page->GetOptionTooltip(index);
	return true;
}
