/*
 * Runs the game's chat from the frame loop: the first update opens the chat window, and later ones
 * feed it time and keys, join the local player and, on the host, post departures. The window is a
 * global instance, so the entry points fetch it anew and do nothing with it when it is missing.
 * Joining waits until the model requested at opening is synchronised. Lines added to the game's
 * chat buffer come in separately, through the listener registered in the constructor, and show as
 * notices.
 */
#include "application/InGameChat.h"

#include <algorithm>
#include <string>

#include "application/InGameViews.h"
#include "chat/ChatBuffer.h"
#include "chat/ChatCommands.h"
#include "chat/ChatMessageCommand.h"
#include "chat/CountryChatLine.h"
#include "chat/ChatWindow.h"
#include "core/InlineCodes.h"
#include "core/InputCodes.h"
#include "core/InputEvent.h"
#include "core/Log.h"
#include "core/Keyboard.h"
#include "gamestate/GameState.h"
#include "gamestate/PlayerInfo.h"
#include "gui/FixedWindow.h"
#include "maprender/MaskedShieldObject.h"
#include "network/Session.h"
#include "rules/Localise.h"

CInGameChat::CInGameChat(CInGameViews& views, CSession& session, const CKeyboard* keyboard)
	: m_Views(views)
	, m_Session(session)
	, m_Keyboard(keyboard)
{
	m_Buffer = &CChatBuffer::FindOrMake(CChatBuffer::GAME_BUFFER_ID, "ingame_chat", CChatBuffer::GAME_BUFFER_LINES, m_OwnBuffer);
	m_Buffer->AddListener(this);
}

CInGameChat::~CInGameChat()
{
	// A buffer found elsewhere outlives this object, so the listener has to leave it here. A
	// buffer held by m_OwnBuffer is freed after this body has run, which keeps the call valid in
	// both cases.
	m_Buffer->RemoveListener(this);
	DestroyChat();
}

void CInGameChat::OnCoalitionsChanged()
{
	if (CChatWindow* chat = CChatWindow::GetInstance())
		m_Coalitions.Update(*chat);
}

void CInGameChat::PostLagNotice(const CPlayerInfo& laggingPlayer, bool paused)
{
	const CCountryTag& tag = laggingPlayer.GetTag();
	const std::string country = tag.IsValid() ? tag.GetName() : std::string();
	const std::string text = Localise1(paused ? "CHAT_LAG_PAUSE" : "CHAT_LAG_SLOWDOWN", "NAME", laggingPlayer.GetName());
	auto line = std::make_unique<CCountryChatLine>(tag.GetIndex(), country, text, laggingPlayer.GetName(), std::vector<std::string>{}, true);
	m_Session.PostCommand(new CChatMessageCommand(std::move(line), m_Buffer));
}

void CInGameChat::OnChatLine(const CChatLine& line)
{
	// The game's lines are notices of the system: they show their message alone, naming no speaker.
	if (CChatWindow* chat = CChatWindow::GetInstance())
		chat->AddNotice(CInlineCodes::Strip(line.GetMessage()));
}

void CInGameChat::Update(float seconds, std::vector<CInputEvent>& events)
{
	CChatWindow* chat = CChatWindow::GetInstance();
	// Opening takes up the whole call: keys and joining start with the next frame, and a window
	// that could not be made is tried again then.
	if (chat == nullptr)
	{
		Open();
		return;
	}
	chat->UpdateInboxBlink(seconds);
	OfferKeys(*chat, events);
	JoinWhenSynchronised(*chat);
	if (m_Session.IsHosting())
		RemoveDepartedUsers(*chat);
	LogModelChange(*chat);
}

bool CInGameChat::TakesClosingKey(int keyCode)
{
	const CChatWindow* chat = CChatWindow::GetInstance();
	return keyCode == KEY_ESCAPE && chat != nullptr && chat->IsChatShown();
}

void CInGameChat::Open()
{
	m_Views.CreateChat(m_Session);
	CChatWindow* chat = CChatWindow::GetInstance();
	if (chat == nullptr)
		return;
	chat->SetUserItemHook([](CFixedWindow& item, int32_t id, const std::string&) {
		const CPlayerInfo* player = CGameState::GetInstance()->FindPlayer(id);
		if (player != nullptr)
			CMaskedShieldObject::ShowFlagOn(item.FindChild("country_icon"), player->GetTag().GetIndex());
	});
	chat->HideChat();
	chat->Post(new CChatRequestSyncCommand());
}

void CInGameChat::JoinWhenSynchronised(CChatWindow& chat)
{
	// The join waits for the synchronised model and is skipped when it was posted already or when
	// the window has an own user id, which is any value but -1.
	if (m_Joined || !chat.IsSynchronised() || chat.GetOwnUserId() != -1)
		return;
	const int32_t own = m_Session.GetOwnMachineId();
	const CPlayerInfo* player = CGameState::GetInstance()->FindPlayer(own);
	const std::string name = player != nullptr && !player->GetName().empty() ? player->GetName() : "Player " + std::to_string(own);
	chat.SetOwnUserId(own);
	chat.Post(new CChatUserJoinedCommand(name, own));
	m_Joined = true;
}

void CInGameChat::RemoveDepartedUsers(CChatWindow& chat)
{
	const CList<int32_t>& machines = m_Session.GetMachines();
	for (const CChatUser& user : chat.GetUsers())
	{
		if (user.id == m_Session.GetOwnMachineId() || machines.FindFrom(machines.GetHead(), user.id) != nullptr)
			continue;
		// The insertion succeeds for a new id alone, so a departure is posted once although the
		// user stays listed until the command has run. If machine 3 leaves, the first frame posts
		// and records 3; once the chat no longer knows 3, the id leaves the set.
		if (m_DepartedPosted.insert(user.id).second)
			chat.Post(new CChatUserLeftCommand(user.id));
	}
	// A machine id that joins again may leave again.
	std::erase_if(m_DepartedPosted, [&chat](int32_t id) { return !chat.IsKnownUser(id); });
}

void CInGameChat::LogModelChange(const CChatWindow& chat)
{
	std::string model = chat.DescribeModel();
	if (model == m_LoggedModel)
		return;
	m_LoggedModel = std::move(model);
	CLog("ingamechat", __LINE__, LOG_GAME) << "Chat model: " << m_LoggedModel << std::endl;
	std::vector<std::string> users;
	for (const CChatUser& user : chat.GetUsers())
		users.push_back(user.name);
	// Compares by name with the users of the model logged before, so it has to run before
	// m_LoggedUsers is replaced.
	for (const std::string& name : m_LoggedUsers)
	{
		if (std::find(users.begin(), users.end(), name) == users.end())
			CLog("ingamechat", __LINE__, LOG_GAME) << "Chat user left " << name << std::endl;
	}
	m_LoggedUsers = std::move(users);
}

void CInGameChat::OfferKeys(CChatWindow& chat, std::vector<CInputEvent>& events)
{
	const bool control = m_Keyboard != nullptr && m_Keyboard->IsControlDown();
	const bool shift = m_Keyboard != nullptr && m_Keyboard->IsShiftDown();
	for (CInputEvent& event : events)
	{
		if (event.m_handled || event.m_isKey == 0)
			continue;
		if (chat.HandleKey(event.m_keyCode, event.m_message, control, shift))
			event.SetHandled();
	}
}
