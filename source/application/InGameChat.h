// The running multiplayer game's side of the chat: it opens the on-screen chat and asks the host for the chat's model,
// lets the local player join once the chat is synchronised, takes out on the host the users whose machines left, and
// hands the chat its keys and the frame time.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

class CChatWindow;
class CInGameViews;
class CInputEvent;
class CKeyboard;
class CSession;

class CInGameChat
{
public:
	CInGameChat(CInGameViews& views, CSession& session, const CKeyboard* keyboard);
	// Deletes the global chat window: the game's chat ends with the game.
	~CInGameChat();
	CInGameChat(const CInGameChat&) = delete;
	CInGameChat& operator=(const CInGameChat&) = delete;

	// Each frame, before the interface sees the events: the chat takes the keys it uses.
	void Update(float seconds, std::vector<CInputEvent>& events);

private:
	void Open();
	void JoinWhenSynchronised(CChatWindow& chat);
	void RemoveDepartedUsers(CChatWindow& chat);
	void OfferKeys(CChatWindow& chat, std::vector<CInputEvent>& events);

	CInGameViews& m_Views;
	CSession& m_Session;
	const CKeyboard* m_Keyboard;
	bool m_Joined = false;
	// Users whose departure the host posted already.
	std::set<int32_t> m_DepartedPosted;
};
