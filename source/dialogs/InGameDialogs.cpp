/*
 * Owns the running game's windows and feeds them each frame: the alerts with the message bar below
 * them, the goto box, the ledger, the console, the lobby and the right-click menu.
 * CreateInGameWindows makes the first five together, and until then Update only drives the chat.
 * Positions flow downwards: the alerts' extent places the message bar, and GetIconsBottom reports
 * the lower edge of both to the context and the chat. Requests become dialogs that wait in the
 * message bar, or open at once when there is none.
 */
#include "dialogs/InGameDialogs.h"

#include "chat/ChatBuffer.h"
#include "chat/ChatWindow.h"
#include "core/Log.h"
#include "country/Loan.h"
#include "dialogs/AllianceRequestDialog.h"
#include "dialogs/CallToArmsDialog.h"
#include "dialogs/CloseEntry.h"
#include "dialogs/CoalitionPromoteDialog.h"
#include "dialogs/ConsoleWindow.h"
#include "dialogs/DiploMessageHandler.h"
#include "dialogs/EventDialog.h"
#include "dialogs/ExpeditionaryForceDialog.h"
#include "dialogs/GotoBox.h"
#include "dialogs/IconBlink.h"
#include "dialogs/InfoDialog.h"
#include "dialogs/InGameLobby.h"
#include "dialogs/LedgerInterface.h"
#include "dialogs/MilAccessRequestDialog.h"
#include "dialogs/OnScreenChat.h"
#include "dialogs/PeaceOfferDialog.h"
#include "dialogs/RecruitEntry.h"
#include "dialogs/RepayBankLoanDialog.h"
#include "dialogs/RepayCountryLoanDialog.h"
#include "dialogs/SellProvinceDialog.h"
#include "dialogs/ViewContext.h"
#include "diplomacy/RequestPeaceAction.h"
#include "diplomacy/SellProvAction.h"
#include "diplomacy/SendExpeditionaryForceAction.h"
#include "effects/EventWindow.h"
#include "gui/FixedWindow.h"
#include "gui/GuiKind.h"
#include "gui/GuiManager.h"
#include "gui/ListBox.h"
#include "gui/PositionType.h"
#include "map/Province.h"
#include "network/GameInfo.h"
#include "rules/Localise.h"
#include "script/Keywords.h"

#include <algorithm>

namespace
{
const char* const INGAME_MESSAGE_BAR_WINDOW = "diplomessageicons_window";
// The right-click menu's margin from the screen's edges when its rows are more than the screen holds.
constexpr int RIGHT_CLICK_MENU_SCREEN_MARGIN = 20;

// The menu grows or shrinks to its rows, so that its closing row shows without scrolling; a screen too low for them
// all keeps the list scrolling.
void SizeRightClickMenu(CFixedWindow& menu, CListBox& options, SPoint screen)
{
	const SPoint window = menu.GetSize();
	const SPoint list = options.GetSize();
	// The part of the menu outside the list keeps its height. A menu of 200 with a list of 150 has
	// a frame of 50; on a screen 768 high, rows of 900 are cut to 768 - 50 - 40 = 678, and the
	// menu becomes 728. A screen height of 0 sets no limit.
	const int frame = window.y - list.y;
	int height = options.GetContentSize().y;
	if (screen.y > 0)
		height = std::min(height, screen.y - frame - 2 * RIGHT_CLICK_MENU_SCREEN_MARGIN);
	options.SetSize(SPoint{list.x, height});
	menu.SetSize(SPoint{window.x, height + frame});
}
}

CInGameDialogs::CInGameDialogs(CViewContext& context)
	: m_Context(context)
{
}

CInGameDialogs::~CInGameDialogs()
{
	// The context holds a callback that captures this object, so it is replaced by an empty one
	// before the members go.
	m_Context.SetIconsBottom({});
	if (CChatWindow* chat = CChatWindow::GetInstance())
		chat->SetKeptBelow(nullptr);
}

bool CInGameDialogs::OpenInGameLobby(CInGameViews::SLobbyStart start)
{
	CChatBuffer* chat = &CChatBuffer::FindOrMake(CChatBuffer::GAME_BUFFER_ID, "ingame_chat", CChatBuffer::GAME_BUFFER_LINES, m_OwnChat);
	// The lobby works on this object's own copy of the record, or on a fresh one when the start
	// brings none.
	m_LobbyRecord = std::make_unique<CGameInfo>(start.record != nullptr ? *start.record : CGameInfo());
	m_Lobby = std::make_unique<CInGameLobby>(m_Context, *chat, start.playerName, *m_LobbyRecord,
		CInGameLobby::SOwner{.setSession = std::move(start.setSession), .endGame = std::move(start.endGame)});
	if (m_Lobby->HasFailedToHost())
	{
		// A lobby that could not host is dropped at once, so UpdateInGameLobby finds none and
		// answers false; the player gets a message instead.
		m_Lobby.reset();
		m_Context.AddPopup(std::make_unique<CInfoDialog>(m_Context, Localise("HOST_PORT_TAKEN"), std::string()));
		return false;
	}
	m_Lobby->Show();
	return true;
}

// True while the lobby is open. A closed lobby is hidden but not destroyed, so later calls hide it
// again and still answer false.
bool CInGameDialogs::UpdateInGameLobby()
{
	if (m_Lobby == nullptr)
		return false;
	// The start closes the lobby between its frames as well as within them: either way the window goes.
	if (!m_Lobby->IsClosed())
		m_Lobby->Update();
	if (!m_Lobby->IsClosed())
		return true;
	m_Lobby->Hide();
	return false;
}

void CInGameDialogs::CloseInGameLobby()
{
	// Only closes the lobby; its window is hidden by the next UpdateInGameLobby.
	if (m_Lobby != nullptr)
		m_Lobby->Close();
}

void CInGameDialogs::CreateInGameWindows(SInGameOwner owner)
{
	// The clock is stored first because the message handler below is given its current time; an
	// empty clock would throw there.
	m_Clock = std::move(owner.clock);
	m_Alerts = std::make_unique<CAlertManager>(m_Context, std::move(owner.alerts));
	CFixedWindow* bar = m_Context.GetGui().CreateWindow(INGAME_MESSAGE_BAR_WINDOW, m_Context.GetGuiParent());
	m_Messages = std::make_unique<CDiploMessageHandler>(m_Context, bar, m_Clock());
	// Needs both the alerts and the message handler, so it follows their creation.
	PlaceMessageBar();
	m_Context.SetIconsBottom([this] { return GetIconsBottom(); });
	m_GotoBox = std::make_unique<CGotoBox>(m_Context, std::move(owner.goTo));
	m_Ledger = std::make_unique<CLedgerInterface>(m_Context, CLedgerInterface::SOwner{.closed = std::move(owner.ledgerClosed), .resume = {}},
		CLedgerCatalogue::MakeGamePages());
	m_Console = std::make_unique<CConsoleWindow>(m_Context.GetGui(), m_Context.GetGuiParent(), &m_Context.GetUnderIcons());
}

void CInGameDialogs::PlaceMessageBar()
{
	CFixedWindow* bar = m_Messages != nullptr ? m_Messages->GetWindow() : nullptr;
	if (bar == nullptr)
		return;
	const SPoint start = m_Alerts->GetStartPosition();
	const SPoint add = GetMessageBarOffset();
	// The bar goes under the alerts: from a start of (10, 60), an extent of 35 and an offset of
	// (0, 5) it lands at (10, 100).
	bar->SetPosition(SPoint{start.x + add.x, start.y + m_Alerts->GetExtent() + add.y});
	bar->Show();
	m_Messages->Layout();
}

SPoint CInGameDialogs::GetMessageBarOffset() const
{
	const auto* offset = dynamic_cast<const CPositionType*>(m_Context.GetGui().FindType("diplomessageicon_window_offset"));
	// When the interface files define no such position, the offset is zero and the bar touches the
	// alerts.
	return offset != nullptr ? offset->GetPosition() : SPoint{};
}

// The y below which other windows may start, or 0 when no icons show. Alerts from 60 with an
// extent of 35 end at 95; a bar at 100 that is 40 high takes this to 140, and an offset of 5 gives
// 145.
int CInGameDialogs::GetIconsBottom() const
{
	if (m_Alerts == nullptr)
		return 0;
	int bottom = m_Alerts->GetExtent() > 0 ? m_Alerts->GetStartPosition().y + m_Alerts->GetExtent() : 0;
	const CFixedWindow* bar = m_Messages != nullptr ? m_Messages->GetWindow() : nullptr;
	// A bar without entries is still shown by PlaceMessageBar, so being visible is not enough for
	// it to count.
	if (bar != nullptr && bar->IsVisible() && !m_Messages->GetEntries().empty())
		bottom = std::max(bottom, bar->GetPosition().y + bar->GetSize().y);
	return bottom > 0 ? bottom + GetMessageBarOffset().y : 0;
}

// The chat is given m_Clock, which is empty until CreateInGameWindows has run.
void CInGameDialogs::CreateChat(CSession& session)
{
	CreateOnScreenChat(&session, m_Context.GetGuiParent(), m_Context.GetGui(), m_Context.GetGui().GetGraphics(), m_Clock);
	if (CChatWindow* chat = CChatWindow::GetInstance())
		chat->SetKeptBelow(&m_Context.GetUnderIcons());
	if (auto* chat = dynamic_cast<COnScreenChat*>(CChatWindow::GetInstance()))
		chat->SetIconsBottom([this] { return GetIconsBottom(); });
}

void CInGameDialogs::Update()
{
	if (auto* chat = dynamic_cast<COnScreenChat*>(CChatWindow::GetInstance()))
		chat->Update();
	// The alerts stand for all the windows made by CreateInGameWindows: when they exist, so do the
	// message handler, the goto box and the console used below.
	if (m_Alerts == nullptr)
		return;
	const double now = m_Clock();
	// The extent is taken before and after the alerts' update, so the bar is laid out again only
	// when they have grown or shrunk.
	const int extent = m_Alerts->GetExtent();
	m_Alerts->Update(now);
	if (m_Alerts->GetExtent() != extent)
		PlaceMessageBar();
	m_Messages->Update(now);
	m_GotoBox->Update();
	if (m_Console->IsOpen())
		m_Console->Update();
	RefreshRightClickMenu();
	// The icons are where this frame shows them: the windows opened under them stay below them as they grow.
	m_Context.GetUnderIcons().KeepAll();
}

void CInGameDialogs::ToggleGotoBox()
{
	if (m_GotoBox == nullptr)
		return;
	if (m_GotoBox->IsVisible())
		m_GotoBox->Close();
	else
		m_GotoBox->Open();
}

bool CInGameDialogs::FillRightClickMenu(CFixedWindow& menu, const CProvince& province)
{
	// A window makes its children when first shown.
	menu.Show();
	auto* options = dynamic_cast<CListBox*>(menu.Find(GUI_KIND_LISTBOX, "options"));
	if (options == nullptr)
	{
		menu.Hide();
		return false;
	}
	// Kept for RefreshRightClickMenu, which Update calls each frame; the menu is not owned here
	// and must outlive that use.
	m_RightClickMenu = &menu;
	options->DeleteAllItems();
	const CCountryTag& player = m_Context.GetPlayerTag();
	// Recruiting is offered only where the player both owns and controls the province; an occupied
	// one gets no rows.
	if (province.GetOwner() == player && province.GetController() == player)
	{
		for (const CBrigade* brigade : province.GetRecruitableBrigades())
			options->AddItem(new CRecruitEntry(m_Context, *brigade, province), false);
	}
	// Tested before the closing row is added, so a menu with nothing but that row is never shown.
	if (options->GetItemCount() == 0)
	{
		menu.Hide();
		return false;
	}
	options->AddItem(new CCloseEntry(m_Context), false);
	for (CWindowHandle* row : options->GetRows())
		row->Show();
	SizeRightClickMenu(menu, *options, m_Context.GetGui().GetScreenSize());
	options->Refresh();
	// Brings the rows up to date now rather than at the next Update.
	RefreshRightClickMenu();
	return true;
}

void CInGameDialogs::RefreshRightClickMenu()
{
	auto* options = m_RightClickMenu != nullptr ? dynamic_cast<CListBox*>(m_RightClickMenu->Find(GUI_KIND_LISTBOX, "options")) : nullptr;
	if (options == nullptr || !m_RightClickMenu->IsVisible())
		return;
	bool used = false;
	for (CWindowHandle* row : options->GetRows())
	{
		if (auto* entry = dynamic_cast<CRightClickEntry*>(row))
		{
			// Every entry is refreshed, even after a used one is found; a single used entry is
			// enough to hide the menu.
			entry->Refresh();
			used = used || entry->IsUsed();
		}
	}
	if (used)
		m_RightClickMenu->Hide();
}

void CInGameDialogs::BlinkIcon(CIcon& icon)
{
	// CIconBlink reads the clock in its constructor, so without one there is no blink. It keeps a
	// reference to the icon, which must outlive it.
	if (m_Clock)
		m_Context.AddPopup(std::make_unique<CIconBlink>(icon, m_Clock));
}

// Picks the dialog by the request's type, and gives null for a type without one. The static casts
// rely on each type keyword belonging to exactly the class named beside it. ShowDiplomaticRequest
// destroys its request on return, so a dialog added here must copy what it needs later.
std::unique_ptr<CDiplomacyDialog> CInGameDialogs::MakeRequestDialog(CViewContext& context, const CDiplomaticAction& request)
{
	switch (request.GetType())
	{
	case KEYWORD_ALLIANCEACTION:
		return std::make_unique<CAllianceRequestDialog>(context, request);
	case KEYWORD_COALITION_PROMOTE:
		return std::make_unique<CCoalitionPromoteDialog>(context, request);
	case KEYWORD_MILACCESS:
	case KEYWORD_OFFERMILACCESS:
		return std::make_unique<CMilAccessRequestDialog>(context, request);
	case KEYWORD_SELLPROV:
		return std::make_unique<CSellProvinceDialog>(context, static_cast<const CSellProvAction&>(request));
	case KEYWORD_SEND_EXPEDITIONARY_FORCE:
		return std::make_unique<CExpeditionaryForceDialog>(context, static_cast<const CSendExpeditionaryForceAction&>(request));
	case KEYWORD_REQUESTPEACE:
		return std::make_unique<CPeaceOfferDialog>(context, static_cast<const CRequestPeaceAction&>(request));
	case KEYWORD_CALLACTION:
		return std::make_unique<CCallToArmsDialog>(context, request);
	default:
		return nullptr;
	}
}

void CInGameDialogs::Open(std::unique_ptr<CDiplomacyDialog> dialog)
{
	// The sound and the raising come before the move, which leaves the pointer empty.
	dialog->PlayNotifySound();
	dialog->BringToFront();
	m_Context.AddPopup(std::move(dialog));
}

void CInGameDialogs::ShowDiplomaticRequest(std::unique_ptr<CDiplomaticAction> request)
{
	std::unique_ptr<CDiplomacyDialog> dialog = MakeRequestDialog(m_Context, *request);
	if (dialog == nullptr)
	{
		CLog("diplomacydialogs", __LINE__, LOG_ERROR) << "No dialog answers the request " << request->GetNameKey() << std::endl;
		return;
	}
	// Before the message bar exists there is nowhere for the request to wait, so its dialog opens
	// directly.
	if (m_Messages == nullptr)
	{
		Open(std::move(dialog));
		return;
	}
	m_Messages->AddMessage(std::move(dialog), CDiploMessageHandler::GetKind(*request), request->GetActor());
}

// The dialog skips the message bar and opens at once; the lender decides which of the two it is.
void CInGameDialogs::ShowRepayLoanDialog(CLoan& loan, const CCountryTag& country, const CDate& date)
{
	if (loan.IsBankLoan())
		Open(std::make_unique<CRepayBankLoanDialog>(m_Context, loan, country, date));
	else
		Open(std::make_unique<CRepayCountryLoanDialog>(m_Context, loan, country, date));
}

// The dialog takes over the window, while the state is passed by reference and stays the caller's.
// The popup is only returned, so adding it to a list is up to the caller.
std::unique_ptr<CPopup> CInGameDialogs::MakeEventPopup(std::unique_ptr<CEventWindow> window, CIdler& state)
{
	return std::make_unique<CEventDialog>(std::move(window), state, m_Context.GetGui());
}
