/*
 * Runs the chapter selection from building the list to launching a game. Activate posts the random
 * state and the local player to the session. A click on an entry leads to SelectChapter, which
 * records the chapter's number in the game state, posts the country choice and enables play.
 * OnPlay reads that number back from the game state, prepares the date or saved game and requests
 * the launch. The window, its list and its controls can each be missing, so they are tested for
 * null before use.
 */
#include "frontend/TutorialChapterScreen.h"

#include "application/GameApplication.h"
#include "application/GameDatabases.h"
#include "core/InterfaceClock.h"
#include "core/Log.h"
#include "core/Mouse.h"
#include "core/SynchedRandom.h"
#include "core/VirtualFileSystem.h"
#include "frontend/FrontEndIdler.h"
#include "frontend/Tutorial.h"
#include "frontend/TutorialChapter.h"
#include "frontend/TutorialChapterEntry.h"
#include "gamestate/AddPlayerCommand.h"
#include "gamestate/GameState.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/SetControllerCommand.h"
#include "gamestate/SetRandomCommand.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiKind.h"
#include "gui/GuiManager.h"
#include "gui/InstantTextBox.h"
#include "gui/ListBox.h"
#include "gui/TextBox.h"
#include "network/Session.h"
#include "rules/Defines.h"
#include "rules/Localise.h"
#include "script/IdRegistry.h"

namespace
{
constexpr const char* TUTORIAL_PLAYER_NAME = "Mr Human";
// The start dates a chapter gives up to the end of this year are taken as unset.
constexpr int TUTORIAL_UNSET_YEARS = 2;
constexpr int TUTORIAL_DIFFICULTY = 0;
constexpr int TUTORIAL_BUSY_CURSOR = 1;
constexpr int TUTORIAL_NORMAL_CURSOR = 0;

// A save name in the tutorial folder: a plain file name, nothing that leads out of the folder.
bool IsPlainTutorialSave(const std::string& name)
{
	// Separators and colons are refused anywhere in the name: "intro.sav" passes, "../intro.sav"
	// does not.
	return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos;
}

void SetTutorialText(CFixedWindow* window, const char* name, const std::string& text)
{
	CGuiObject* element = window != nullptr ? window->FindChild(name) : nullptr;
	// The two text types have different SetText calls, so each is tried in turn; a missing element
	// or one of another type is left alone.
	if (auto* box = dynamic_cast<CTextBox*>(element))
		box->SetText(text);
	else if (auto* instant = dynamic_cast<CInstantTextBox*>(element))
		instant->SetText(text, true);
}
}

void CTutorialChapterScreen::Install()
{
	CFrontEndIdler::SetPanelMaker(CFrontEndIdler::PANEL_TUTORIAL,
		[](CFrontEndIdler& owner) { return std::make_unique<CTutorialChapterScreen>(owner); });
}

CTutorialChapterScreen::CTutorialChapterScreen(CFrontEndIdler& owner)
	: CFrontEndPanel(owner)
	, m_Tutorial(std::make_unique<CTutorial>())
	, m_BackCallback(this, &CTutorialChapterScreen::OnBack)
	, m_PlayCallback(this, &CTutorialChapterScreen::OnPlay)
{
	CGuiManager* gui = owner.GetGuiManager();
	// The type is looked up first, so that an interface without this window leaves m_Window null
	// and the panel empty.
	m_Window = gui != nullptr && gui->FindType(WINDOW_TYPE) != nullptr ? gui->CreateWindow(WINDOW_TYPE) : nullptr;
	if (m_Window == nullptr)
		return;
	m_Window->Hide();
	Bind("back_button", m_BackCallback);
	Bind("play_button", m_PlayCallback);
	// Stays disabled until SelectChapter has accepted a chapter.
	if (CGuiControl* play = FindControl("play_button"))
		play->Disable();
	m_List = dynamic_cast<CListBox*>(m_Window->Find(GUI_KIND_LISTBOX, "tutorial_list"));
	// Numbers start at 1 and are places in the chapter list, not the chapters' own indices.
	for (int number = 1; number <= m_Tutorial->GetChapterCount() && m_List != nullptr; ++number)
	{
		m_Entries.push_back(std::make_unique<CTutorialChapterEntry>(*this, *gui, *m_Tutorial->GetChapter(number), number));
		m_List->AddItem(m_Entries.back().get(), true);
	}
}

CTutorialChapterScreen::~CTutorialChapterScreen()
{
	// The list was given raw pointers to entries that m_Entries owns, so it is emptied before they
	// are destroyed. The window goes last, because the list and the buttons are found through it.
	if (m_List != nullptr)
		m_List->RemoveAllItems();
	if (CGuiControl* back = FindControl("back_button"))
		back->Disconnect(&m_BackCallback);
	if (CGuiControl* play = FindControl("play_button"))
		play->Disconnect(&m_PlayCallback);
	m_Entries.clear();
	if (m_Window != nullptr)
		m_Window->Release();
}

CGuiControl* CTutorialChapterScreen::FindControl(const char* name) const
{
	return m_Window != nullptr ? dynamic_cast<CGuiControl*>(m_Window->FindChild(name)) : nullptr;
}

void CTutorialChapterScreen::Bind(const char* name, CGuiMemberCallback<CTutorialChapterScreen>& callback)
{
	if (CGuiControl* control = FindControl(name))
		control->Connect(&callback);
}

void CTutorialChapterScreen::SetTexts(const std::string& title, const std::string& description)
{
	SetTutorialText(m_Window, "tutorial_title", title);
	SetTutorialText(m_Window, "tutorial_desc", description);
}

void CTutorialChapterScreen::Activate()
{
	if (CSession* session = GetOwner().GetApplication().GetSession())
	{
		// The draw count goes with the seed, since a seed alone does not tell how far its sequence
		// has been used.
		session->PostCommand(new CSetRandomCommand(GetSynchedRandomSeed(), static_cast<int32_t>(GetSynchedRandomDrawCount())));
		session->PostCommand(new CAddPlayerCommand(TUTORIAL_PLAYER_NAME, session->GetOwnMachineId(), true));
	}
	SetTexts(Localise("TUT_BAS_SELECT_CHAPTER_TITLE"), Localise("TUT_BAS_SELECT_CHAPTER_DESC"));
}

void CTutorialChapterScreen::Open()
{
	if (m_Window != nullptr)
	{
		m_Window->Show();
		m_Window->BringToFront();
	}
}

void CTutorialChapterScreen::Close()
{
	if (m_Window != nullptr)
		m_Window->Hide();
}

void CTutorialChapterScreen::SelectChapter(int number)
{
	const CTutorialChapter* chapter = m_Tutorial->GetChapter(number);
	if (chapter == nullptr)
		return;
	CGameState* state = CGameState::GetInstance();
	// The choice lives in the game state, where OnPlay looks for it; the screen keeps no copy.
	state->SetTutorial(true);
	state->SetTutorialChapter(number);
	if (CSession* session = GetOwner().GetApplication().GetSession())
		session->PostCommand(new CSetControllerCommand(chapter->GetCountry(), CCountryTag(), session->GetOwnMachineId()));
	if (CGuiControl* play = FindControl("play_button"))
		play->Enable();
	std::string description;
	// Each key becomes a line of its own, so two keys give two texts, each ending in a line break.
	for (const std::string& key : chapter->GetDescription())
		description += LocaliseKey(key) + "\n";
	SetTexts(LocaliseKey(chapter->GetTitle()), description);
}

void CTutorialChapterScreen::PrepareStart(const CTutorialChapter& chapter)
{
	CGameState* state = CGameState::GetInstance();
	if (chapter.GetSaveGame().empty())
	{
		// Year 2 still counts as unset and gives the default start date; year 3 is used as given.
		const bool dateGiven = chapter.GetStartDate().GetYear() > TUTORIAL_UNSET_YEARS;
		const CDate start = dateGiven ? chapter.GetStartDate() : NBase::START_DATE;
		// When the game already stands at the wanted date, the history reload is skipped.
		if (state->GetDate() != start)
		{
			state->SetDate(start);
			ReloadHistory(false, false);
		}
		return;
	}
	const std::string path = std::string(CTutorial::FOLDER) + "/" + chapter.GetSaveGame();
	if (!IsPlainTutorialSave(chapter.GetSaveGame()))
	{
		CLog("tutorial", __LINE__, LOG_ERROR) << "The saved game of a chapter is a file of the tutorial folder: " << chapter.GetSaveGame() << std::endl;
		return;
	}
	if (!CVirtualFileSystem::FileExists(path))
		return;
	CMouse* mouse = GetOwner().GetApplication().GetMouse();
	if (mouse != nullptr)
		mouse->SetCursor(TUTORIAL_BUSY_CURSOR);
	// Turned off for the load and on again afterwards. A failed load only logs and does not return
	// early, so the setting and the cursor are restored in both cases.
	SetOutsideExecution(false);
	std::string error;
	if (!state->LoadSaveGameFromFile(path, error))
		CLog("tutorial", __LINE__, LOG_ERROR) << error << std::endl;
	SetOutsideExecution(true);
	if (mouse != nullptr)
		mouse->SetCursor(TUTORIAL_NORMAL_CURSOR);
}

void CTutorialChapterScreen::OnPlay()
{
	// The random numbers and ids are reset before PrepareStart, so whatever the history reload or
	// the saved game draws or numbers begins from the new state. The seed and count have to be set
	// before the reseed.
	SetSynchedRandomSeed(CInterfaceClock::GetClockSeed());
	SetSynchedRandomDrawCount(0);
	ReseedSynchedRandom();
	InitIds(0, 1);
	CGameState* state = CGameState::GetInstance();
	const CTutorialChapter* chapter = m_Tutorial->GetChapter(state->GetTutorialChapter());
	if (chapter == nullptr)
		return;
	PrepareStart(*chapter);
	CMessageHandler::GetInstance()->DisableDisplay();
	state->SetDifficulty(TUTORIAL_DIFFICULTY);
	GetOwner().SetLaunchRequested();
}

void CTutorialChapterScreen::OnBack()
{
	CGameState* state = CGameState::GetInstance();
	// Takes back the flag and chapter that SelectChapter set, and clears the players, so that the
	// main menu does not inherit a tutorial game.
	state->SetTutorial(false);
	state->SetTutorialChapter(0);
	state->ClearPlayers();
	GetOwner().SwitchPanel(CFrontEndIdler::PANEL_MAIN_MENU);
}
