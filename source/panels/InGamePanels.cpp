/*
 * Owns the windows shown over the map during a game and carries requests from the game state to
 * them: the province view, the country screen with its tabs, the outliner, the modifier list, the
 * dialogs and the ledger. Create builds them all around one shared view context, and Update drives
 * them once per call. Before Create, or when it found no gui, the members are null, so most
 * methods test theirs and then do nothing or answer with false, null or a neutral number.
 */
#include "panels/InGamePanels.h"

#include "application/GameApplication.h"
#include "application/InGameIdler.h"
#include "application/Popup.h"
#include "core/InputCodes.h"
#include "core/InputEvent.h"
#include "country/CountryTag.h"
#include "dialogs/ConsoleWindow.h"
#include "dialogs/DialogWindowType.h"
#include "dialogs/EndGameIdler.h"
#include "dialogs/GotoBox.h"
#include "dialogs/AlertManager.h"
#include "dialogs/DiploMessageHandler.h"
#include "dialogs/GuiHandler.h"
#include "dialogs/HintManager.h"
#include "dialogs/InGameDialogs.h"
#include "dialogs/InfoDialog.h"
#include "dialogs/LedgerInterface.h"
#include "dialogs/LedgerTooltips.h"
#include "dialogs/ViewContext.h"
#include "diplomacy/DiplomaticAction.h"
#include "effects/EventWindow.h"
#include "gamestate/GameState.h"
#include "graphics/RenderTypes.h"
#include "gui/GuiManager.h"
#include "map/Province.h"
#include "maprender/GraphicalMap.h"
#include "panels/CountryBudgetView.h"
#include "panels/CountryDiplomacyView.h"
#include "panels/CountryIdeaView.h"
#include "panels/CountryMilitaryView.h"
#include "panels/CountryOverviewView.h"
#include "panels/CountryScreen.h"
#include "panels/CountryVictoryView.h"
#include "panels/Outliner.h"
#include "panels/ModifierListWindow.h"
#include "panels/ProvinceView.h"
#include "panels/View.h"

CInGamePanels::CInGamePanels() = default;

CInGamePanels::~CInGamePanels()
{
	// The hints' windows go with the views, also when the state ends without leaving.
	CHintManager::GetInstance().EndGame();
	// The outliner was made with the context, so it goes while the context still exists; the
	// popups are then deleted through that context.
	m_Outliner.reset();
	if (m_Context != nullptr)
		m_Context->DeleteAllPopups();
}

// Registers a maker function, so that the holder of the interface gets these panels without naming
// their class. It has to run before the panels are asked for.
void CInGamePanels::Install()
{
	CDialogWindowType::Install();
	CInGameViews::SetMaker([] { return std::make_unique<CInGamePanels>(); });
}

// The context comes first because every window below is given a reference to it. Without a gui
// nothing is made at all, so a context that exists means that the windows made here exist too.
void CInGamePanels::Create(CIdler& state)
{
	CGuiManager* gui = GetGuiManager();
	if (gui == nullptr)
		return;
	m_Context = std::make_unique<CViewContext>(state, *gui);
	// The alert row and the message icons first: the panels opened over them are drawn over them.
	m_Dialogs = std::make_unique<CInGameDialogs>(*m_Context);
	CreateDialogWindows(state);
	m_ProvinceView = std::make_unique<CProvinceView>(*m_Context);
	// Closed at once, so no province is shown until one is asked for.
	m_ProvinceView->Close();
	m_CountryScreen = std::make_unique<CCountryScreen>();
	m_CountryScreen->SetTab(CCountryScreen::TAB_MILITARY, std::make_unique<CCountryMilitaryView>(*m_Context));
	m_CountryScreen->SetTab(CCountryScreen::TAB_OVERVIEW, std::make_unique<CCountryOverviewView>(*m_Context));
	m_CountryScreen->SetTab(CCountryScreen::TAB_VICTORY, std::make_unique<CCountryVictoryView>(*m_Context));
	m_CountryScreen->SetTab(CCountryScreen::TAB_POLICIES, std::make_unique<CCountryIdeaView>(*m_Context));
	m_CountryScreen->SetTab(CCountryScreen::TAB_ECONOMY, std::make_unique<CCountryBudgetView>(*m_Context));
	m_CountryScreen->SetTab(CCountryScreen::TAB_DIPLOMACY, std::make_unique<CCountryDiplomacyView>(*m_Context));
	m_Outliner = std::make_unique<COutliner>(*m_Context);
	m_ModifierList = std::make_unique<CModifierListWindow>(*m_Context);
}

void CInGamePanels::Update()
{
	// Testing the context is enough for all the members used below, since Create makes them
	// together.
	if (m_Context == nullptr)
		return;
	if (m_ProvinceView->IsOpen())
		m_ProvinceView->Update();
	m_Outliner->Rebuild();
	// Whole days by integer division: with 24 hours to a day, hour 47 gives day 1 and hour 48
	// gives day 2.
	const int day = CGameState::GetInstance()->GetDate().GetHours() / CDate::HOURS_PER_DAY;
	// The flag is true in the one frame where the day differs from the last frame's, even if
	// several days went by at once. A negative last day means there is no earlier frame to compare
	// with, so no change is reported.
	m_CountryScreen->Frame(m_LastDay >= 0 && day != m_LastDay);
	m_LastDay = day;
	m_ModifierList->Update();
	m_Dialogs->Update();
	m_Context->SweepPopups();
}

void CInGamePanels::CreateDialogWindows(CIdler& state)
{
	// Null when the state is not the in-game one. Opening a tab then goes straight to this
	// object's own method, and closing the ledger asks for nothing. The functions below hold this
	// object and the state by pointer or reference, so the dialogs must not call them after either
	// is gone.
	auto* game = dynamic_cast<CInGameIdler*>(&state);
	m_Dialogs->CreateInGameWindows(CInGameDialogs::SInGameOwner{
		.alerts = {.openTab = [this, game](int tab, int page) { game != nullptr ? game->OpenCountryTab(tab, page) : OpenCountryTab(tab, page); },
			.shownProvince = [this] { return IsProvinceViewOpen() ? m_ProvinceView->GetProvinceId() : 0; }},
		.goTo = [&state](int provinceId) {
			// An id without a province is ignored.
			if (const CProvince* province = CGameState::GetInstance()->FindProvince(provinceId))
				state.CenterCameraOn(*province);
		},
		.clock = [&state] { return static_cast<double>(state.GetClockSeconds()); },
		.ledgerClosed = [game](int page) {
			if (game != nullptr)
				game->RequestLedgerClose(page);
		},
	});
}

bool CInGamePanels::OpenInGameLobby(SLobbyStart start)
{
	return m_Dialogs != nullptr && m_Dialogs->OpenInGameLobby(std::move(start));
}

bool CInGamePanels::UpdateInGameLobby()
{
	return m_Dialogs != nullptr && m_Dialogs->UpdateInGameLobby();
}

void CInGamePanels::CloseInGameLobby()
{
	if (m_Dialogs != nullptr)
		m_Dialogs->CloseInGameLobby();
}

void CInGamePanels::CreateChat(CSession& session)
{
	if (m_Dialogs)
		m_Dialogs->CreateChat(session);
}

CConsoleWindow* CInGamePanels::GetConsole() const
{
	return m_Dialogs != nullptr ? m_Dialogs->GetConsole() : nullptr;
}

// The console has the first say. The go-to box then takes just an Escape that nobody has handled,
// and only while it is visible; true tells the caller that the key is used up.
bool CInGamePanels::HandleConsoleKey(CInputEvent& event)
{
	CConsoleWindow* console = GetConsole();
	if (console != nullptr && console->HandleKey(event))
		return true;
	// Escape closes the go-to box before its edit line, which has the keyboard, sees it.
	CGotoBox* box = m_Dialogs != nullptr ? m_Dialogs->GetGotoBox() : nullptr;
	if (box == nullptr || !box->IsVisible() || event.m_isKey == 0 || event.m_handled || event.m_keyCode != KEY_ESCAPE)
		return false;
	// The press alone closes the box; other Escape messages that arrive while it is visible are
	// used up without further effect.
	if (event.m_message == MSG_KEY_DOWN)
		box->Close();
	event.SetHandled();
	return true;
}

// Answers whether a key would close something and changes nothing itself. For the go-to box the
// message does not matter, for the console it does.
bool CInGamePanels::TakesClosingKey(int keyCode, int message) const
{
	const CConsoleWindow* console = GetConsole();
	if (console != nullptr && console->ClosesOn(keyCode, message))
		return true;
	// Escape (its press and its character) closes the go-to box at once, not first the focus of its edit line.
	const CGotoBox* box = m_Dialogs != nullptr ? m_Dialogs->GetGotoBox() : nullptr;
	return box != nullptr && box->IsVisible() && keyCode == KEY_ESCAPE;
}

void CInGamePanels::AddBoxesKeptClear(std::vector<SRect>& boxes) const
{
	if (const CAlertManager* alerts = m_Dialogs != nullptr ? m_Dialogs->GetAlerts() : nullptr)
		alerts->AddShownBoxes(boxes);
}

CWindowsBelowLine* CInGamePanels::GetUnderIcons() const
{
	return m_Context != nullptr ? &m_Context->GetUnderIcons() : nullptr;
}

// Closes at most one window per call, the go-to box before the modifier list, so with both open
// two calls are needed. False means that neither was there to close.
bool CInGamePanels::CloseToolWindow()
{
	if (CGotoBox* box = m_Dialogs != nullptr ? m_Dialogs->GetGotoBox() : nullptr; box != nullptr && box->IsVisible())
		box->Close();
	else if (m_ModifierList != nullptr && m_ModifierList->IsShown())
		m_ModifierList->Close();
	else
		return false;
	return true;
}

void CInGamePanels::CloseConsole()
{
	if (CConsoleWindow* console = GetConsole(); console != nullptr && console->IsOpen())
		console->Hide();
}

// The caller takes ownership of the returned state. For any other kind of application the result
// is null, and the map, which was passed by value, is destroyed on return.
CIdler* CInGamePanels::MakeEndGameState(CEngineApplication& application, std::unique_ptr<CGraphicalMap> map)
{
	auto* game = dynamic_cast<CGameApplication*>(&application);
	return game != nullptr ? new CEndGameIdler(*game, std::move(map)) : nullptr;
}

void CInGamePanels::ToggleGotoBox()
{
	if (m_Dialogs != nullptr)
		m_Dialogs->ToggleGotoBox();
}

bool CInGamePanels::FillRightClickMenu(CFixedWindow& menu, const CProvince& province)
{
	return m_Dialogs != nullptr && m_Dialogs->FillRightClickMenu(menu, province);
}

CLedgerInterface* CInGamePanels::GetLedger() const
{
	return m_Dialogs != nullptr ? m_Dialogs->GetLedger() : nullptr;
}

void CInGamePanels::ShowLedger(int page)
{
	if (CLedgerInterface* ledger = GetLedger())
	{
		// The page is set before the ledger is made visible, so that it appears with the wanted
		// page.
		ledger->ShowPage(page);
		ledger->SetVisible(true);
	}
}

void CInGamePanels::CloseLedger()
{
	if (CLedgerInterface* ledger = GetLedger())
		ledger->SetVisible(false);
}

bool CInGamePanels::IsLedgerOpen() const
{
	const CLedgerInterface* ledger = GetLedger();
	return ledger != nullptr && ledger->IsVisible();
}

// 0 is also the answer without a ledger, so ask IsLedgerOpen first when the difference matters.
int CInGamePanels::GetLedgerPage() const
{
	const CLedgerInterface* ledger = GetLedger();
	return ledger != nullptr ? ledger->GetCurrentPage() : 0;
}

void CInGamePanels::HandleLedgerInput(std::vector<CInputEvent>& events)
{
	if (CLedgerInterface* ledger = GetLedger())
		ledger->HandleRowInput(events);
}

// The ledger's buttons are refreshed whichever province the building was ordered in, so the id is
// not needed.
void CInGamePanels::OnBuildingOrdered(int provinceId)
{
	(void)provinceId;
	if (CLedgerInterface* ledger = GetLedger())
		ledger->RefreshBuildingButtons();
}

// Does nothing for a province other than the one the view holds. The province is set again even
// while the view is closed; the refresh is for an open view alone.
void CInGamePanels::RefreshProvinceView(int provinceId)
{
	if (m_ProvinceView == nullptr || provinceId != m_ProvinceView->GetProvinceId())
		return;
	m_ProvinceView->SetProvince(provinceId, true);
	if (m_ProvinceView->IsOpen())
		m_ProvinceView->Refresh();
}

void CInGamePanels::UpdateProvinceName(int provinceId)
{
	if (m_ProvinceView != nullptr && provinceId == m_ProvinceView->GetProvinceId())
		m_ProvinceView->SetProvince(provinceId, true);
	// The outliner's rows write a name once: a renamed province of the player's country has them made anew.
	const CProvince* province = CGameState::GetInstance()->FindProvince(provinceId);
	// The outliner is made after the context, so an open outliner also means that the context can
	// be used here. A closed one is left alone, as reopening it would show it unasked.
	if (IsOutlinerOpen() && province != nullptr && province->GetOwner() == m_Context->GetPlayerTag())
	{
		m_Outliner->Close();
		m_Outliner->Open();
	}
}

void CInGamePanels::ShowProvince(int provinceId)
{
	if (m_ProvinceView == nullptr)
		return;
	// The province is set before the view opens, so that the view does not open on the previous
	// one.
	m_ProvinceView->SetProvince(provinceId, false);
	m_ProvinceView->Open();
}

// Works as a toggle: asking for the tab that is already open closes the screen, which
// CloseCountryScreen relies on.
void CInGamePanels::OpenCountryTab(int tab, int page)
{
	if (m_CountryScreen != nullptr)
		m_CountryScreen->OpenTab(tab, page);
}

// Takes ownership of the request; without dialogs it is destroyed unanswered.
void CInGamePanels::ShowDiplomaticRequest(std::unique_ptr<CDiplomaticAction> request)
{
	if (m_Dialogs != nullptr)
		m_Dialogs->ShowDiplomaticRequest(std::move(request));
}

void CInGamePanels::ShowRepayLoanDialog(CLoan& loan, const CCountryTag& country, const CDate& date)
{
	if (m_Dialogs != nullptr)
		m_Dialogs->ShowRepayLoanDialog(loan, country, date);
}

// The window is moved on either way. Without dialogs the popup comes from the base class instead.
std::unique_ptr<CPopup> CInGamePanels::MakeEventPopup(std::unique_ptr<CEventWindow> window, CIdler& state)
{
	if (m_Dialogs == nullptr)
		return CInGameViews::MakeEventPopup(std::move(window), state);
	return m_Dialogs->MakeEventPopup(std::move(window), state);
}

bool CInGamePanels::ShowInfoDialog(const std::string& title, const std::string& description)
{
	if (m_Context == nullptr)
		return false;
	m_Context->AddPopup(std::make_unique<CInfoDialog>(*m_Context, title, description));
	return true;
}

// The page is a tab index here. A tab that is not the current one is left as it is, and the
// current one is just asked to refresh itself.
void CInGamePanels::RefreshCountryPanel(int page)
{
	if (m_CountryScreen == nullptr || m_CountryScreen->GetCurrentIndex() != page)
		return;
	if (CView* view = m_CountryScreen->GetCurrent())
		view->RequestRefresh();
}

void CInGamePanels::CloseAllPanels()
{
	CloseProvinceView();
	CloseCountryScreen();
}
bool CInGamePanels::IsCountryScreenOpen() const
{
	return m_CountryScreen != nullptr && m_CountryScreen->IsOpen();
}

// The test for an open screen is essential, because the same call on a closed screen would open
// it.
void CInGamePanels::CloseCountryScreen()
{
	// Asking for the open tab closes the screen.
	if (IsCountryScreenOpen())
		m_CountryScreen->OpenTab(m_CountryScreen->GetCurrentIndex(), 0);
}

// -1 stands for a closed screen.
int CInGamePanels::GetOpenCountryTab() const
{
	return IsCountryScreenOpen() ? m_CountryScreen->GetCurrentIndex() : -1;
}

bool CInGamePanels::IsProvinceViewOpen() const
{
	return m_ProvinceView != nullptr && m_ProvinceView->IsOpen();
}

void CInGamePanels::CloseProvinceView()
{
	if (IsProvinceViewOpen())
		m_ProvinceView->Close();
}

void CInGamePanels::SelectDiplomacyCountry(const CCountryTag& country)
{
	if (CCountryDiplomacyView* view = GetDiplomacyView())
		view->SelectCountry(country.GetCountry());
}

CCountryDiplomacyView* CInGamePanels::GetDiplomacyView() const
{
	// Null also when the tab holds a view of another type or none, as the cast is checked.
	return m_CountryScreen != nullptr
		? dynamic_cast<CCountryDiplomacyView*>(m_CountryScreen->GetTab(CCountryScreen::TAB_DIPLOMACY))
		: nullptr;
}

void CInGamePanels::ToggleOutliner()
{
	if (m_Outliner == nullptr)
		return;
	if (m_Outliner->IsOpen())
		m_Outliner->Close();
	else
		m_Outliner->Open();
}

bool CInGamePanels::IsOutlinerOpen() const
{
	return m_Outliner != nullptr && m_Outliner->IsOpen();
}

// Passes the question to the window group that owns the element. True means that the owner
// answered, not that there is text to show: the hints, for one, give true whatever they return. An
// owner that is closed or absent gives false and leaves the info as it was.
bool CInGamePanels::GetViewTooltip(ETooltipOwner owner, const CGuiObject& element, CTooltipInfo& info) const
{
	if (m_Context == nullptr)
		return false;
	switch (owner)
	{
	case ETooltipOwner::PROVINCE_VIEW:
		if (!m_ProvinceView->IsOpen())
			return false;
		info = m_ProvinceView->GetTooltip(element);
		return true;
	case ETooltipOwner::COUNTRY_SCREEN:
		if (!m_CountryScreen->IsOpen() || m_CountryScreen->GetCurrent() == nullptr)
			return false;
		info = m_CountryScreen->GetCurrent()->GetTooltip(element);
		return true;
	case ETooltipOwner::MODIFIER_LIST:
		return m_ModifierList->IsShown() && m_ModifierList->GetTooltip(element, info);
	case ETooltipOwner::POPUPS:
		return GetPopupTooltip(element, info);
	case ETooltipOwner::OUTLINER:
		if (m_Outliner == nullptr || !m_Outliner->IsOpen())
			return false;
		info = m_Outliner->GetTooltip(element);
		return true;
	case ETooltipOwner::ALERTS:
		if (m_Dialogs == nullptr || m_Dialogs->GetAlerts() == nullptr)
			return false;
		info = m_Dialogs->GetAlerts()->GetTooltip(element);
		return true;
	case ETooltipOwner::HINTS:
		info = CHintManager::GetInstance().GetTooltip(element);
		return true;
	case ETooltipOwner::LEDGER:
		return GetLedger() != nullptr && CLedgerTooltips::GetLedgerTooltip(*GetLedger(), element, info, m_Context->GetState().GetMousePosition());
	case ETooltipOwner::DIPLO_MESSAGES:
		if (m_Dialogs == nullptr || m_Dialogs->GetMessages() == nullptr)
			return false;
		info = m_Dialogs->GetMessages()->GetTooltip(element);
		return true;
	default:
		return false;
	}
}

void CInGamePanels::StartHints(bool showSplash, CGuiObject* menubar)
{
	CGuiManager* gui = GetGuiManager();
	if (gui == nullptr)
		return;
	CHintManager& hints = CHintManager::GetInstance();
	// The hint manager is started with the gui before the first hint is handed to it.
	hints.StartGame(*gui, showSplash);
	if (menubar != nullptr)
		hints.ShowHint("menubar", menubar, false);
}

void CInGamePanels::UpdateHints()
{
	CHintManager::GetInstance().Update();
}

void CInGamePanels::EndHints()
{
	CHintManager::GetInstance().EndGame();
}

// The loop does not stop at the first match, so the last popup that knows the element wins: if the
// first and third both do, the third one's text is given. The context must exist, which
// GetViewTooltip has tested.
bool CInGamePanels::GetPopupTooltip(const CGuiObject& element, CTooltipInfo& info) const
{
	bool found = false;
	for (const auto& popup : m_Context->GetPopups())
		if (popup->HasTooltip(element))
		{
			info = popup->GetTooltip(element);
			found = true;
		}
	return found;
}

void CInGamePanels::OpenModifierList()
{
	if (m_ModifierList != nullptr)
		m_ModifierList->Open();
}

// A page counts as open only while the province view itself is open; an unknown page number gives
// false.
bool CInGamePanels::IsProvincePageOpen(int page) const
{
	if (!IsProvinceViewOpen())
		return false;
	switch (page)
	{
	case PROVINCE_PAGE_BUILDINGS: return m_ProvinceView->IsBuildingsViewOpen();
	case PROVINCE_PAGE_SHIPS: return m_ProvinceView->IsNavalUnitViewOpen();
	case PROVINCE_PAGE_REGIMENTS: return m_ProvinceView->IsLandUnitViewOpen();
	default: return false;
	}
}

// Needs a province set in the view beforehand. The view is opened first, because a page inside a
// closed view does not count as open; a page already open is not opened a second time. An unknown
// page number opens the view and no page.
void CInGamePanels::OpenProvincePage(int page)
{
	if (m_ProvinceView == nullptr || m_ProvinceView->GetProvince() == nullptr)
		return;
	if (!m_ProvinceView->IsOpen())
		m_ProvinceView->Open();
	if (IsProvincePageOpen(page))
		return;
	if (page == PROVINCE_PAGE_BUILDINGS)
		m_ProvinceView->OpenBuildingsView();
	else if (page == PROVINCE_PAGE_SHIPS)
		m_ProvinceView->OpenNavalUnitView();
	else if (page == PROVINCE_PAGE_REGIMENTS)
		m_ProvinceView->OpenLandUnitView();
}

void CInGamePanels::ResetProvincePage()
{
	if (IsProvinceViewOpen())
		m_ProvinceView->ReturnToInfo();
}

CCountryMilitaryView* CInGamePanels::GetMilitaryView() const
{
	return m_CountryScreen ? dynamic_cast<CCountryMilitaryView*>(m_CountryScreen->GetTab(CCountryScreen::TAB_MILITARY)) : nullptr;
}

// Both tests are needed: the build window's own state does not tell whether the tab around it is
// on view.
bool CInGamePanels::IsBrigadeBuildOpen() const
{
	const CCountryMilitaryView* military = GetMilitaryView();
	return military != nullptr && military->IsVisible() && military->IsBuildWindowVisible();
}

void CInGamePanels::CloseBrigadeBuild()
{
	if (CCountryMilitaryView* military = GetMilitaryView(); military != nullptr && IsBrigadeBuildOpen())
		military->OnBack();
}

// Brings the build window back for the brigade chosen earlier; without a chosen brigade or a
// visible military tab nothing happens.
void CInGamePanels::OpenBrigadeBuild()
{
	CCountryMilitaryView* military = GetMilitaryView();
	if (military != nullptr && military->IsVisible() && !military->IsBuildWindowVisible() && military->GetChosenBrigade() != nullptr)
		military->ChooseBrigade(*military->GetChosenBrigade());
}
