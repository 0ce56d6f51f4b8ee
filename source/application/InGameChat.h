// The running multiplayer game's side of the chat: it opens the on-screen chat and asks the host for the chat's model,
// lets the local player join once the chat is synchronised, takes out on the host the users whose machines left, and
// hands the chat its keys and the frame time.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "application/CoalitionChatChannels.h"
#include "chat/ChatBufferListener.h"

class CChatBuffer;
class CChatWindow;
class CPlayerInfo;
class CInGameViews;
class CInputEvent;
class CKeyboard;
class CSession;

class CInGameChat : private CChatBufferListener
{
public:
	CInGameChat(CInGameViews& views, CSession& session, const CKeyboard* keyboard);
	// Deletes the global chat window: the game's chat ends with the game.
	~CInGameChat() override;
	CInGameChat(const CInGameChat&) = delete;
	CInGameChat& operator=(const CInGameChat&) = delete;

	// Each frame, before the interface sees the events: the chat takes the keys it uses.
	void Update(float seconds, std::vector<CInputEvent>& events);
	// Escape (its press and its character) while the chat is shown: it reaches the chat, which closes and lets go of
	// the keys, even while the chat's input line has them.
	static bool TakesClosingKey(int keyCode);
	// A coalition's members changed: its channel follows.
	void OnCoalitionsChanged();
	// Tells every player, in the game's chat buffer, that the host paused or slowed the game for the player.
	void PostLagNotice(const CPlayerInfo& laggingPlayer, bool paused);

	CChatBuffer* GetBuffer() const { return m_Buffer; }

private:
	void Open();
	void JoinWhenSynchronised(CChatWindow& chat);
	void RemoveDepartedUsers(CChatWindow& chat);
	void OfferKeys(CChatWindow& chat, std::vector<CInputEvent>& events);
	// Writes the chat's model to the game log whenever it changed, so that the machines' models can be compared,
	// then "Chat user left NAME" for each user the model no longer holds.
	void LogModelChange(const CChatWindow& chat);
	// A line of the game's chat buffer shows in the chat as a notice: its message, without the sender the line
	// carries.
	void OnChatLine(const CChatLine& line) override;

	CInGameViews& m_Views;
	CSession& m_Session;
	const CKeyboard* m_Keyboard;
	// The game's chat buffer, made here unless the game has one already.
	std::unique_ptr<CChatBuffer> m_OwnBuffer;
	CChatBuffer* m_Buffer = nullptr;
	CCoalitionChatChannels m_Coalitions;
	bool m_Joined = false;
	// Users whose departure the host posted already.
	std::set<int32_t> m_DepartedPosted;
	std::string m_LoggedModel;
	// The users' names of the logged model.
	std::vector<std::string> m_LoggedUsers;
};
