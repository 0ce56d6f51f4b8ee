// The lobby's channels ("ChannelListActionWindow"): the server's channel list, the users of the
// channel the user is in, and the lobby chat; the server's answers reach it under its fixed engine
// id. The offline preview fills the lists with placeholders and posts nothing.
#pragma once

#include "lobbyclient/LobbyBindings.h"
#include "lobbyclient/LobbyUserRecord.h"
#include "metaserver/MetaserverChannel.h"
#include "metaserver/MetaserverHandler.h"

#include <memory>
#include <string>

class CFrontEndIdler;
class CGuiManager;
class CListBox;
class CLobbyChatWindow;
class CSession;
class CWindowHandle;

class CChannelHandler : public CMetaserverHandler
{
public:
	// The channel every login joins.
	static constexpr const char* GENERAL_CHANNEL = CMetaserverChannel::GENERAL;
	static constexpr int OFFLINE_CHANNELS = 6;
	static constexpr int OFFLINE_USERS = 15;

	CChannelHandler(CSession* session, CGuiManager& gui, const SLobbyUserRecord& user, CFrontEndIdler& owner, bool offline);
	~CChannelHandler() override;

	// Shows the lists and the chat while the lobby is in front; joins the general channel.
	void Activate();
	void Deactivate();
	void HideLists();
	void RequestChannelList();
	void JoinSelected();

	void OnChannelList(const std::vector<const CMetaserverChannel*>& channels) override;
	void OnJoinedChannel(const std::vector<std::string>& users, const std::string& channel) override;
	void OnChannelUserChanged(const std::string& user, const std::string& channel, bool joined) override;

	bool IsActive() const { return m_Active; }
	const std::string& GetCurrentChannel() const { return m_CurrentChannel; }
	CListBox* GetChannelList() const { return m_ChannelList; }
	CListBox* GetUserList() const { return m_UserList; }
	CLobbyChatWindow& GetChatWindow() const { return *m_ChatWindow; }
	CWindowHandle& GetActionWindow() const { return *m_ActionWindow; }

private:
	bool IsLobbyInFront() const;
	// Shown while the lobby is in front and the handler active, hidden otherwise.
	void ShowWhenActive(CListBox* list) const;
	void ShowOfflinePlaceholders();
	void JoinChannel(const std::string& channel);

	CSession* m_Session;
	CGuiManager& m_Gui;
	SLobbyUserRecord m_User;
	CFrontEndIdler& m_Owner;
	bool m_Offline;
	std::unique_ptr<CWindowHandle> m_ActionWindow;
	CListBox* m_ChannelList = nullptr;
	CListBox* m_UserList = nullptr;
	std::unique_ptr<CLobbyChatWindow> m_ChatWindow;
	std::string m_CurrentChannel;
	bool m_Active = false;
	CLobbyBindings m_Bindings;
};
