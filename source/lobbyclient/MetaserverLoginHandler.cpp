/*
 * Carries a login from the request to its result. Login records the user first, then either
 * answers itself for the preview or posts a request; both ways end in OnLoginResponse, which
 * stores the answer before telling the listeners, so they can read it through the getters. A key
 * from the server is filed under the name of the latest login.
 */
#include "lobbyclient/MetaserverLoginHandler.h"

#include "lobbyclient/LobbyDeviceKeys.h"
#include "lobbyclient/LoginListener.h"
#include "metaserver/RequestLoginCommand.h"
#include "network/Session.h"
#include "rules/Settings.h"
#include "script/ObjectRef.h"

#include <algorithm>

CMetaserverLoginHandler::CMetaserverLoginHandler(CSession* session)
	: m_Session(session)
{
	if (session != nullptr)
		NewDynamicId();
}

bool CMetaserverLoginHandler::IsOfflinePreview(const std::string& name, const std::string& password)
{
	const std::string& preview = CSettings::GetInstance()->GetLobbyPreview();
	// An empty setting turns the preview off; without that check an empty name and password would
	// match it.
	return !preview.empty() && name == preview && password == preview;
}

void CMetaserverLoginHandler::AddListener(CLoginListener* listener)
{
	m_Listeners.push_back(listener);
}

void CMetaserverLoginHandler::RemoveListener(CLoginListener* listener)
{
	m_Listeners.erase(std::remove(m_Listeners.begin(), m_Listeners.end(), listener), m_Listeners.end());
}

void CMetaserverLoginHandler::Login(const std::string& name, const std::string& password)
{
	m_User = SLobbyUserRecord{name, password, 0};
	if (IsOfflinePreview(name, password))
	{
		OnLoginResponse(LOGIN_RESULT_OFFLINE, 0, 0, 0);
		return;
	}
	// Without a session nothing is posted and no listener hears of it.
	if (m_Session == nullptr)
		return;
	CObjectRef handler;
	handler.SetPair(GetPair());
	const std::string key = CLobbyDeviceKeys::Find(CSettings::GetInstance()->GetServerAddress(), name);
	m_Session->PostCommand(new CRequestLoginCommand(name, password, handler, key));
}

void CMetaserverLoginHandler::OnDeviceKey(const std::string& key)
{
	CLobbyDeviceKeys::Keep(CSettings::GetInstance()->GetServerAddress(), m_User.name, key);
}

void CMetaserverLoginHandler::OnLoginResponse(int result, uint32_t userId, int userType, int retrySeconds)
{
	m_User.userId = userId;
	m_UserType = userType;
	m_Result = result;
	m_RetrySeconds = retrySeconds;
	// The copy lets a listener add or remove itself during the call without upsetting the loop.
	const std::vector<CLoginListener*> listeners = m_Listeners;
	for (CLoginListener* listener : listeners)
		listener->OnLoginResult();
}
