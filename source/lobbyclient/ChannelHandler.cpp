/*
 * Drives the channel side of the lobby: it posts join and list requests to the session and fills
 * two list boxes and the chat window from the answers. Activate joins the general channel and asks
 * for the channel list; the replies arrive later through the handler's callbacks, which let the
 * lists appear only while the handler is active and the lobby panel is in front. Both list boxes
 * are looked up by name in the action window and may be missing, so they are tested for null
 * before use.
 */
#include "lobbyclient/ChannelHandler.h"

#include "frontend/FrontEndIdler.h"
#include "gui/Choice.h"
#include "gui/GuiManager.h"
#include "gui/ListBox.h"
#include "gui/WindowHandle.h"
#include "lobbyclient/ChannelListItem.h"
#include "lobbyclient/ChannelUserItem.h"
#include "lobbyclient/LobbyChatWindow.h"
#include "lobbyclient/LobbyControls.h"
#include "metaserver/JoinChannelCommand.h"
#include "metaserver/MetaserverChannel.h"
#include "metaserver/MetaserverIds.h"
#include "metaserver/RequestCommand.h"
#include "network/Session.h"
#include "rules/Localise.h"
#include "script/ObjectRef.h"

CChannelHandler::CChannelHandler(CSession* session, CGuiManager& gui, const SLobbyUserRecord& user, CFrontEndIdler& owner,
	bool offline)
	: CMetaserverHandler(CHANNEL_HANDLER_ID)
	, m_Session(session)
	, m_Gui(gui)
	, m_User(user)
	, m_Owner(owner)
	, m_Offline(offline)
	, m_ActionWindow(std::make_unique<CWindowHandle>(gui, &gui.GetScene(), "ChannelListActionWindow"))
{
	m_Bindings.BindButton(*m_ActionWindow, "RefreshButton", [this] { RequestChannelList(); });
	m_Bindings.BindButton(*m_ActionWindow, "JoinButton", [this] { JoinSelected(); });
	m_ChannelList = FindLobbyListBox(*m_ActionWindow, "ChannelListing");
	if (m_ChannelList != nullptr)
	{
		// With a single choice, JoinSelected can take the first selected row as the one to join.
		m_ChannelList->GetChoice().SetSingleChoice(true);
		m_ChannelList->Hide();
	}
	m_UserList = FindLobbyListBox(*m_ActionWindow, "ChannelUserListing");
	m_ChatWindow = std::make_unique<CLobbyChatWindow>(session, gui, user, owner);
	m_ActionWindow->Hide();
}

CChannelHandler::~CChannelHandler()
{
	// The bound actions capture this handler and their buttons sit in the action window, so they
	// are disconnected while both still exist.
	m_Bindings.UnbindAll();
	for (CListBox* list : {m_ChannelList, m_UserList})
	{
		if (list != nullptr)
			list->DeleteAllItems();
	}
	m_ChatWindow.reset();
}

bool CChannelHandler::IsLobbyInFront() const
{
	return m_Owner.GetCurrentPanel() == CFrontEndIdler::PANEL_LOBBY;
}

void CChannelHandler::ShowWhenActive(CListBox* list) const
{
	if (list == nullptr)
		return;
	// The rows are brought up to date even if the list then stays hidden.
	list->Refresh();
	if (IsLobbyInFront() && m_Active)
		list->Show();
	else
		list->Hide();
}

void CChannelHandler::Activate()
{
	if (!IsLobbyInFront())
		return;
	// Set before anything is filled, because ShowWhenActive and OnJoinedChannel read it and would
	// otherwise keep the lists hidden.
	m_Active = true;
	m_ChatWindow->SetListTitle(Localise("Channel Users"));
	m_ActionWindow->Show();
	if (m_ChannelList != nullptr)
		m_ChannelList->Show();
	m_ChatWindow->Show();
	if (m_UserList != nullptr)
		m_UserList->Show();
	if (m_Offline)
	{
		// The offline preview stops here, so it neither joins a channel nor asks for the list.
		ShowOfflinePlaceholders();
		return;
	}
	JoinChannel(GENERAL_CHANNEL);
	RequestChannelList();
}

void CChannelHandler::ShowOfflinePlaceholders()
{
	if (m_ChannelList != nullptr)
	{
		m_ChannelList->DeleteAllItems();
		for (int channel = 0; channel < OFFLINE_CHANNELS; ++channel)
			m_ChannelList->AddItem(new CChannelListItem(m_Gui, "TestChannel", "..."), false);
		ShowWhenActive(m_ChannelList);
	}
	if (m_UserList != nullptr)
	{
		m_UserList->DeleteAllItems();
		for (int user = 0; user < OFFLINE_USERS; ++user)
			m_UserList->AddItem(new CChannelUserItem(m_Gui, "TestUser"), false);
		ShowWhenActive(m_UserList);
	}
}

void CChannelHandler::Deactivate()
{
	m_Active = false;
	if (m_ChannelList != nullptr)
		m_ChannelList->Hide();
	m_ChatWindow->Hide();
	if (m_UserList != nullptr)
		m_UserList->Hide();
	m_ActionWindow->Hide();
}

// Unlike Deactivate, this leaves m_Active set and the chat window alone, so a server answer that
// comes later is still handled as one for an active handler.
void CChannelHandler::HideLists()
{
	if (m_ChannelList != nullptr)
		m_ChannelList->Hide();
	m_ActionWindow->Hide();
}

void CChannelHandler::JoinChannel(const std::string& channel)
{
	if (m_Session == nullptr)
		return;
	CObjectRef handler;
	// The command carries this handler's own pair, so that it names who asked for the channel.
	handler.SetPair(GetPair());
	m_Session->PostCommand(new CJoinChannelCommand(channel, m_User.userId, std::string(), m_User.name, m_User.password, handler));
}

void CChannelHandler::RequestChannelList()
{
	// The old rows go at once; online, the list stays empty until OnChannelList brings the new
	// ones.
	if (m_ChannelList != nullptr)
		m_ChannelList->DeleteAllItems();
	if (!m_Offline && m_Session != nullptr)
		m_Session->PostCommand(new CRequestCommand(REQUEST_CHANNELS, m_User.name, m_User.password));
}

void CChannelHandler::JoinSelected()
{
	if (m_Offline || m_ChannelList == nullptr)
		return;
	const std::vector<CWindowHandle*> selection = m_ChannelList->GetChoice().GetSelection();
	// An empty selection or a row of another class gives null, and then no channel is joined.
	if (const auto* item = selection.empty() ? nullptr : dynamic_cast<const CChannelListItem*>(selection.front()))
		JoinChannel(item->GetName());
}

void CChannelHandler::OnChannelList(const std::vector<const CMetaserverChannel*>& channels)
{
	if (m_ChannelList == nullptr)
		return;
	m_ChannelList->DeleteAllItems();
	for (const CMetaserverChannel* channel : channels)
	{
		// Null entries are skipped, so the list can have fewer rows than the answer has entries.
		if (channel != nullptr)
			m_ChannelList->AddItem(new CChannelListItem(m_Gui, channel->GetName()), false);
	}
	ShowWhenActive(m_ChannelList);
}

void CChannelHandler::OnJoinedChannel(const std::vector<std::string>& users, const std::string& channel)
{
	// Recorded before the early return, so the chat can post to the channel even if the answer
	// names no users or comes while the lobby is not in front.
	m_ChatWindow->SetInChannel();
	if (users.empty() || !IsLobbyInFront() || !m_Active)
		return;
	m_ChatWindow->Show();
	if (m_UserList != nullptr)
		m_UserList->Show();
	// A second answer for the same channel only refills the user list. For example, activating the
	// lobby again rejoins the general channel, but if that is still the current one, no second
	// "joined" line appears in the chat.
	if (channel != m_CurrentChannel)
	{
		m_CurrentChannel = channel;
		m_ChatWindow->AddText(Localise1("JOINED_CHANNEL", "CHAN", channel));
		m_ChatWindow->SetChannelTitle(channel);
	}
	if (m_UserList == nullptr)
		return;
	m_UserList->DeleteAllItems();
	for (const std::string& user : users)
		m_UserList->AddItem(new CChannelUserItem(m_Gui, user), false);
	ShowWhenActive(m_UserList);
}

void CChannelHandler::OnChannelUserChanged(const std::string& user, const std::string& channel, bool joined)
{
	(void)channel;
	// The user's own coming and going adds no row and no chat line; without a user list, nobody's
	// does.
	if (user == m_User.name || m_UserList == nullptr)
		return;
	if (joined)
	{
		m_UserList->AddItem(new CChannelUserItem(m_Gui, user), false);
		m_ChatWindow->AddText(Localise1("USER_JOINED_CHANNEL", "NAME", user));
		ShowWhenActive(m_UserList);
		return;
	}
	for (CWindowHandle* row : m_UserList->GetRows())
	{
		const auto* item = dynamic_cast<const CChannelUserItem*>(row);
		if (item != nullptr && item->GetName() == user)
		{
			// The row leaves the list before it is deleted, so the list never holds a dangling
			// pointer, and the loop ends with the first match instead of walking on past a removed
			// row.
			m_UserList->RemoveItem(row, true);
			delete row;
			break;
		}
	}
	// Written even if no row had the user's name.
	m_ChatWindow->AddText(Localise1("USER_LEFT_CHANNEL", "NAME", user));
}
